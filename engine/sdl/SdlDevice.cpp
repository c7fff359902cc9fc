// What the device tells: system language, screen sleep, text input.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/sdl/SdlGlue.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

namespace {
bool neverSleep = false;
}

std::vector<std::string> Device::PreferredLanguages() {
    std::vector<std::string> languages;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (const SDL_Locale* locale = locales; locale->language != nullptr; ++locale) {
            std::string lang = locale->language;
            for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lang.size() < 2 || lang.size() > 3 || lang == "c") continue;
            if (std::find(languages.begin(), languages.end(), lang) == languages.end()) languages.push_back(lang);
        }
        SDL_free(locales);
    }
    return languages;
}

std::string Device::SystemLanguage() {
    const std::vector<std::string> languages = PreferredLanguages();
    return languages.empty() ? "en" : languages.front();
}

void Screen::SetNeverSleep(bool value) {
    neverSleep = value;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (value)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
}

bool Screen::NeverSleep() { return neverSleep; }

void Sdl::SyncTextInput(bool videoAvailable) {
    if (!videoAvailable) return;
    const bool want = TextEntry::Current() != nullptr;
    if (want == SDL_IsTextInputActive()) return;
    if (want)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
#ifdef __EMSCRIPTEN__
    // A phone shows its keyboard only for a focused text field: the page
    // holds a hidden one and hands what is typed there to the text entry.
    EM_ASM(
        {
            if (Module.vantelTextInput) Module.vantelTextInput($0);
        },
        want ? 1 : 0);
#endif
}

#ifdef __EMSCRIPTEN__
// Text and editing keys typed into the page's hidden text field.
extern "C" EMSCRIPTEN_KEEPALIVE void vantel_web_text(const char* utf8) {
    if (Application* app = Application::Current(); app != nullptr && utf8 != nullptr) app->ScriptText(utf8);
}
// A stored text as the game holds it now (for the page's own checks: a
// browser test compares the stored round before and after a reload).
// The caller frees the result.
extern "C" EMSCRIPTEN_KEEPALIVE char* vantel_web_stored_text(const char* key) {
    Application* app = Application::Current();
    const std::string text = app != nullptr && key != nullptr ? app->store().GetString(key) : std::string();
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}
// A file the page's picture picker wrote into the program's file system, handed to
// the game as a drop on the window.
extern "C" EMSCRIPTEN_KEEPALIVE int vantel_web_file_drop(const char* path) {
    return path != nullptr && PushFileDrop(path) ? 1 : 0;
}
extern "C" EMSCRIPTEN_KEEPALIVE void vantel_web_key(int which) {
    Application* app = Application::Current();
    if (app == nullptr) return;
    const Key key = which == 0 ? Key::Backspace : Key::Return;
    app->ScriptKeyDown(key);
    app->ScriptKeyUp(key);
}
#endif

}  // namespace Engine
