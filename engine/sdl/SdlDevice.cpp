// What the device tells: system language, screen sleep, text input.
#include <cctype>

#include "engine/Device.h"
#include "engine/sdl/SdlGlue.h"

namespace Engine {

namespace {
bool neverSleep = false;
}

std::string Device::SystemLanguage() {
    std::string lang;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) lang = locales[0].language;
        SDL_free(locales);
    }
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lang.size() < 2 || lang.size() > 3 || lang == "c") return "en";
    return lang;
}

void Screen::SetNeverSleep(bool value) {
    neverSleep = value;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (value) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }
}

bool Screen::NeverSleep() { return neverSleep; }

void Sdl::SyncTextInput(bool videoAvailable) {
    if (!videoAvailable) return;
    const bool want = TextEntry::Current() != nullptr;
    if (want && !SDL_IsTextInputActive()) SDL_StartTextInput();
    else if (!want && SDL_IsTextInputActive()) SDL_StopTextInput();
}

}  // namespace Engine
