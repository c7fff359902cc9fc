/*
 * Turns a click into an open text entry, mirrors what is typed into the name field frame by frame,
 * and raises the outcome when the entry closes. The click handler starts WaitKeyboard, a coroutine
 * that polls one entry until it is done. `watch` holds the id of that poll and returns to 0 when
 * the poll ends, so a further click knows whether there is one to stop.
 */
#include "views/PlayerNameEditor.h"

#include "engine/Log.h"

namespace VantelViews {

void PlayerNameEditor::Start() {
    Initialization();
    links.ConnectClick(
        buttonNameEdit,
        [this](VantelMotion::ZoltSimpleButton&, VantelMotion::SimpleButtonEventArgs&) { HandleOnClickEnable(); },
        ScreenLinks::Describe(TypeName(), gameObject()), "buttonNameEdit");
}

void PlayerNameEditor::OnDestroy() {
    // Nobody would watch it any more; left open it would keep taking the keys.
    if (touchScreenKeyboard && !touchScreenKeyboard->done()) touchScreenKeyboard->Close(true);
    touchScreenKeyboard.reset();
}

void PlayerNameEditor::Show(const Logic::Args& args) {
    VantelMotion::SimpleMovement::Show(args);
    Engine::Log::Info("Show: PlayerName");
    if (!args.empty() && Logic::Is<std::string>(args[0])) SetFieldText(Logic::As<std::string>(args[0]));
}

void PlayerNameEditor::Hide(const Logic::Args& args) { VantelMotion::SimpleMovement::Hide(args); }

std::string PlayerNameEditor::FieldText() const {
    const Engine::TextMesh* mesh = meshEdit.Get();
    return mesh ? mesh->text : std::string();
}

void PlayerNameEditor::SetFieldText(const std::string& text) {
    if (Engine::TextMesh* mesh = meshEdit.Get()) mesh->text = text;
}

void PlayerNameEditor::HandleOnClickEnable() {
    // The old poll is stopped before the new entry opens; still running, it would see its entry
    // close and raise a result for it.
    if (watch != 0) {
        StopRoutine(watch);
        watch = 0;
    }
    touchScreenKeyboard = Engine::TextEntry::Open(FieldText());
    watch = StartRoutine(WaitKeyboard(touchScreenKeyboard));
}

// The pointer is taken by value, so the coroutine keeps its own entry alive even after
// touchScreenKeyboard points to another.
Engine::Routine PlayerNameEditor::WaitKeyboard(std::shared_ptr<Engine::TextEntry> keyboard) {
    for (;;) {
        if (keyboard->done()) {
            // Cleared before the result is raised: a listener that opens a new entry at once
            // stores a new id, which clearing afterwards would wipe out.
            watch = 0;
            std::string text = keyboard->text();
            if (FilterEnable) text = Filter(text);
            RaiseResult(keyboard->cancelled() ? "cancel" : "done", {text});
            co_return;
        }
        if (FilterEnable) {
            // Both sides receive the same filtered text, so they stay equal until the next key.
            // Typing "-" after "Ab" sets both back to "Ab".
            if (FieldText() != keyboard->text()) {
                const std::string filtered = Filter(keyboard->text());
                keyboard->SetText(filtered);
                SetFieldText(filtered);
            }
        } else {
            SetFieldText(keyboard->text());
        }
        co_await Engine::WaitForEndOfFrame{};
    }
}

namespace {
// Byte length of the UTF-8 character starting at `text[i]`; a malformed byte counts as one.
std::size_t CharacterLength(const std::string& text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    // A character cut off by the end of the string counts as one byte, which also keeps the loop
    // below inside the text.
    if (i + length > text.size()) return 1;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return length;
}

bool AsciiLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
}  // namespace

std::string PlayerNameEditor::Filter(const std::string& input) {
    std::string out;
    std::size_t i = 0;
    // "Zoë-Anne 2024" gives "ZoAnne202": ë, the hyphen and the space use up three of the twelve
    // places, and the final 4 is never examined.
    for (int examined = 0; examined < MaxNameLength && i < input.size(); ++examined) {
        const std::size_t length = CharacterLength(input, i);
        if (length == 1 && AsciiLetterOrDigit(input[i])) out.push_back(input[i]);
        i += length;
    }
    return out;
}

const VantelBridge::OperationTable& PlayerNameEditor::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<PlayerNameEditor>("PlayerNameEditor",
                                                           VantelMotion::SimpleMovement::Operations())
            .AddCollecting("Show", &PlayerNameEditor::Show)
            .AddCollecting("Hide", &PlayerNameEditor::Hide);
    return table;
}

}  // namespace VantelViews
