#pragma once
// The device: screen size, system language, screen sleep, data folder, and
// a stand-in for the on-screen keyboard.

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Screen {
public:
    // The logical screen in pixels (the picture the game draws; a window of
    // another size shows it scaled to fit, keeping its aspect).
    static int Width();
    static int Height();
    // Never dim or lock the screen while the game runs (true), or allow it.
    static void SetNeverSleep(bool neverSleep);
    static bool NeverSleep();
};

class Device {
public:
    // The user's preferred language as an ISO 639 code ("en", "de", ...),
    // from the system's locale list; "en" when it tells nothing.
    static std::string SystemLanguage();
    // Every language of the system's locale list as ISO 639 codes, most
    // preferred first, each once; empty when the system tells nothing.
    static std::vector<std::string> PreferredLanguages();
    // The application's writable data folder, with a trailing '/'. In order:
    // the folder set by SetDataFolder (command line), $VANTEL_DATA_DIR,
    // $XDG_DATA_HOME/<app>/, ~/.local/share/<app>/. Created when absent.
    static std::string DataFolder();
    static void SetDataFolder(const std::string& folder);  // empty: back to default
    static void SetAppName(const std::string& name);       // default "vantel"
};

// Text entry in place of an on-screen keyboard, on the platform's text input.
// Open() starts it with an initial text; typed characters append, Backspace
// removes the last character, Return finishes (Done), Escape cancels
// (Cancelled). Only one entry is open at a time: opening a new one cancels
// the previous. The game polls it each frame.
class TextEntry {
public:
    enum class Status { Visible, Done, Cancelled };

    static std::shared_ptr<TextEntry> Open(const std::string& initialText);
    // The open entry, or nullptr.
    static std::shared_ptr<TextEntry> Current();

    Status status() const { return state; }
    bool done() const { return state != Status::Visible; }
    bool cancelled() const { return state == Status::Cancelled; }
    // The live text; writable (e.g. to filter what was typed).
    const std::string& text() const { return value; }
    void SetText(const std::string& t) { value = t; }
    // Closes it as Done or Cancelled from code.
    void Close(bool cancel);

    // Fed by the platform layer (or by tests).
    static void FeedText(const std::string& utf8);
    static void FeedBackspace();
    static void FeedReturn();
    static void FeedEscape();

private:
    Status state = Status::Visible;
    std::string value;
};

}  // namespace Engine
