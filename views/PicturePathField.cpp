#include "views/PicturePathField.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "services/core/GameTexts.h"
#include "views/PictureDrop.h"
#include "views/SmallMessage.h"

namespace VantelViews {

namespace {
// The last `count` characters of a UTF-8 text, after "..." when some are left out.
std::string Tail(const std::string& text, std::size_t count) {
    std::size_t start = text.size(), kept = 0;
    while (start > 0 && kept < count) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) ++kept;
    }
    return start == 0 ? text : "..." + text.substr(start);
}
}  // namespace

void PicturePathField::Start() {
    links.ConnectClick(
        button, [this](VantelMotion::ZoltSimpleButton&, VantelMotion::SimpleButtonEventArgs&) { Edit(); },
        ScreenLinks::Describe(TypeName(), gameObject()), "button");
}

void PicturePathField::Update(float) {
    // At rest the field invites typing, or choosing where a picker chooses (the texts may
    // load after the scene starts).
    const std::string& rest = picker ? GameTexts::textPictureChoose : GameTexts::textPicturePath;
    if (!typing && field && field->text != rest) ShowText(rest);
}

void PicturePathField::OnDestroy() {
    // Left open it would keep taking the keys with nobody to read them.
    if (entry && !entry->done()) entry->Close(true);
    entry.reset();
}

void PicturePathField::ShowText(const std::string& text) {
    if (Engine::TextMesh* mesh = field.Get()) mesh->text = text;
}

void PicturePathField::Edit() {
    // The picker's file comes back as a drop, which PictureDrop stores and tells.
    if (picker) {
        if (!Engine::OpenPictureChooser()) Engine::Log::Warning("There is no file picker to choose a picture with");
        return;
    }
    if (watch != 0) StopRoutine(watch);
    entry = Engine::TextEntry::Open(lastPath);
    typing = true;
    watch = StartRoutine(Watch(entry));
}

Engine::Routine PicturePathField::Watch(std::shared_ptr<Engine::TextEntry> open) {
    for (;;) {
        if (open->done()) {
            watch = 0;
            typing = false;
            ShowText(GameTexts::textPicturePath);
            if (!open->cancelled()) {
                lastPath = open->text();
                PictureDrop::SetPicture(lastPath, message.Get());
            }
            co_return;
        }
        ShowText(Tail(open->text(), shownCharacters) + "|");
        co_await Engine::WaitForEndOfFrame{};
    }
}

}  // namespace VantelViews
