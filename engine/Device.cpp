/*
 * Chooses and creates the data folder, and keeps the one open text entry that the static Feed
 * calls act on. Open puts a new entry in a shared slot, and the Feed calls reach it through
 * Current, which empties the slot once the entry is closed, so later input is dropped. A caller's
 * own shared_ptr still gives the final status and text after that.
 */
#include "engine/Device.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace Engine {

namespace {
std::string& DataOverride() {
    static std::string s;
    return s;
}
std::string& AppName() {
    static std::string s = "vantel";
    return s;
}
std::shared_ptr<TextEntry>& OpenEntry() {
    static std::shared_ptr<TextEntry> e;
    return e;
}
std::string WithSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}
}  // namespace

std::string Device::DataFolder() {
    std::string folder;
    // A variable set to an empty string counts as unset. XDG_DATA_HOME=/d with the default name
    // gives "/d/vantel/".
    if (!DataOverride().empty())
        folder = DataOverride();
    else if (const char* env = std::getenv("VANTEL_DATA_DIR"); env && *env)
        folder = env;
    else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        folder = WithSlash(xdg) + AppName();
    else if (const char* home = std::getenv("HOME"); home && *home)
        folder = WithSlash(home) + ".local/share/" + AppName();
    else
        folder = "./" + AppName() + "-data";
    std::error_code ec;
    // A failure is only logged and the path is returned all the same.
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::Error("data folder '" + folder + "' cannot be created: " + ec.message());
    return WithSlash(folder);
}

void Device::SetDataFolder(const std::string& folder) { DataOverride() = folder; }
void Device::SetAppName(const std::string& name) { AppName() = name.empty() ? "vantel" : name; }

// ---- TextEntry

std::shared_ptr<TextEntry> TextEntry::Open(const std::string& initialText) {
    // The previous holder may still be polling its entry, so it must see an end; one already Done
    // keeps that status.
    if (auto& old = OpenEntry(); old && old->state == Status::Visible) old->state = Status::Cancelled;
    auto e = std::make_shared<TextEntry>();
    e->value = initialText;
    OpenEntry() = e;
    return e;
}

std::shared_ptr<TextEntry> TextEntry::Current() {
    auto& e = OpenEntry();
    if (e && e->state != Status::Visible) e.reset();
    return e;
}

void TextEntry::Close(bool cancel) {
    if (state != Status::Visible) return;
    state = cancel ? Status::Cancelled : Status::Done;
}

void TextEntry::FeedText(const std::string& utf8) {
    if (auto e = Current()) e->value += utf8;
}

void TextEntry::FeedBackspace() {
    auto e = Current();
    if (!e || e->value.empty()) return;
    // Remove one whole UTF-8 character (continuation bytes are 10xxxxxx).
    std::size_t n = e->value.size();
    // For "aé" (61 C3 A9) n steps from 3 to 2 (A9, a continuation) and 1 (C3, stop), and erase(1)
    // leaves "a".
    do {
        --n;
    } while (n > 0 && (static_cast<unsigned char>(e->value[n]) & 0xC0) == 0x80);
    e->value.erase(n);
}

void TextEntry::FeedReturn() {
    if (auto e = Current()) e->Close(false);
}

void TextEntry::FeedEscape() {
    if (auto e = Current()) e->Close(true);
}

}  // namespace Engine
