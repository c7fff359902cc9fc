// Text through SDL2_ttf with DejaVu Sans. The library is loaded when the
// first text is measured or drawn, so that start-up does not pay for it.
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/Log.h"
#include "engine/sdl/SdlGlue.h"

namespace Engine {

namespace {
// The SDL2_ttf functions we use, looked up in the library at run time.
struct TtfApi {
    void* library = nullptr;
    // Remembers the first attempt, so a machine without the library pays for one failed search and
    // not one for every text drawn.
    bool tried = false;
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_WasInit) WasInit = nullptr;
    decltype(&TTF_Quit) Quit = nullptr;
    decltype(&TTF_OpenFont) OpenFont = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_SizeUTF8) SizeUTF8 = nullptr;
    decltype(&TTF_FontLineSkip) FontLineSkip = nullptr;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;

    // Returns true at once when the library is already held, and false at once after a failed
    // attempt. Otherwise it is all or nothing: `library` stays set only if every function was
    // found, so the other code can take a non-null `library` to mean that every pointer here is
    // usable.
    bool Load() {
        if (library) return true;
        if (tried) return false;
        tried = true;
        library = Sdl::LoadLibrary({"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"});
        if (!library) return false;
        const bool ok = Sdl::Find(library, Init, "TTF_Init") && Sdl::Find(library, WasInit, "TTF_WasInit") &&
                        Sdl::Find(library, Quit, "TTF_Quit") && Sdl::Find(library, OpenFont, "TTF_OpenFont") &&
                        Sdl::Find(library, CloseFont, "TTF_CloseFont") &&
                        Sdl::Find(library, SizeUTF8, "TTF_SizeUTF8") &&
                        Sdl::Find(library, FontLineSkip, "TTF_FontLineSkip") &&
                        Sdl::Find(library, RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
        if (!ok) {
            Sdl::UnloadLibrary(library);
            library = nullptr;
        }
        return ok;
    }
};
TtfApi ttf;

struct Fonts {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Keyed by clamped pixel size and bold flag. A null value records a font that could not be
    // opened, so the file is not tried again until SetPath or Close empties the map.
    std::map<std::pair<int, bool>, TTF_Font*> open;
    // Shared by all the failures in Get, so only the first of them is logged until SetPath resets
    // it.
    bool failedOnce = false;
    ~Fonts() { Close(); }
    // Fonts must be closed before the library is quit, since TTF_Quit ends what they depend on. A
    // second call finds an empty map and WasInit at zero, so it does nothing more.
    void Close() {
        if (ttf.library) {
            for (auto& [key, f] : open)
                if (f) ttf.CloseFont(f);
            if (ttf.WasInit()) ttf.Quit();
        }
        open.clear();
        // The library stays loaded (see the sound library): fonts may be asked for again.
    }
};
Fonts& State() {
    static Fonts f;
    return f;
}

// The font at a pixel size, or nullptr (logged once) when it cannot be opened.
TTF_Font* Get(int size, bool bold) {
    Fonts& s = State();
    // Zero and negative sizes become 1, and 600 shares the cache entry of 512. Measure repeats
    // this range to work out its scale, so change both together.
    size = std::clamp(size, 1, 512);
    auto key = std::make_pair(size, bold);
    if (auto it = s.open.find(key); it != s.open.end()) return it->second;
    if (!ttf.Load()) {
        if (!s.failedOnce) Log::Error(std::string("text: the SDL2_ttf library cannot be loaded: ") + SDL_GetError());
        s.failedOnce = true;
        return nullptr;
    }
    // WasInit is zero on first use and again after Close, so asking for text after ShutdownFonts
    // starts the library anew.
    if (!ttf.WasInit() && ttf.Init() != 0) {
        if (!s.failedOnce) Log::Error(std::string("text: the font library cannot start: ") + SDL_GetError());
        s.failedOnce = true;
        return nullptr;
    }
    // With no bold path set, bold text uses the regular file, still cached under its own bold key.
    const std::string& path = bold && !s.bold.empty() ? s.bold : s.regular;
    TTF_Font* f = ttf.OpenFont(path.c_str(), size);
    if (!f && !s.failedOnce) {
        Log::Error("text: cannot open font '" + path + "': " + SDL_GetError());
        s.failedOnce = true;
    }
    s.open[key] = f;
    return f;
}

// Always returns at least one line, and a trailing newline adds an empty one: "a\r\nb\n" gives
// "a", "b" and "". Callers multiply the line count by the line skip to get the height.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n')
            out.emplace_back();
        else if (c != '\r')
            out.back() += c;
    }
    return out;
}
}  // namespace

// The cache key does not hold the path, so fonts from the old files have to go or Get would keep
// returning them. The new files are opened only when Get next needs them.
void Font::SetPath(const std::string& regular, const std::string& bold) {
    Fonts& s = State();
    for (auto& [key, f] : s.open)
        if (f) ttf.CloseFont(f);
    s.open.clear();
    s.failedOnce = false;
    s.regular = regular;
    s.bold = bold;
}

Vector2 Font::Measure(const std::string& text, float pixelSize, bool bold) {
    const auto lines = Lines(text);
    TTF_Font* f = Get(static_cast<int>(pixelSize + 0.5f), bold);
    if (!f) {  // no font: a rough estimate keeps layout code working
        std::size_t longest = 0;
        for (const auto& l : lines) longest = std::max(longest, l.size());
        // Counts bytes, not characters. For "ab\nabcd" at size 20 this gives 0.55 * 20 * 4 = 44
        // wide and 1.17 * 20 * 2 = 46.8 high.
        return {0.55f * pixelSize * static_cast<float>(longest), 1.17f * pixelSize * static_cast<float>(lines.size())};
    }
    int width = 0;
    for (const auto& l : lines) {
        int w = 0, h = 0;
        if (!l.empty() && ttf.SizeUTF8(f, l.c_str(), &w, &h) == 0) width = std::max(width, w);
    }
    // The font is opened at a whole size, so the result is stretched back to the size asked for:
    // 20.4 opens at 20 and scales by 1.02.
    const float scale = pixelSize / static_cast<float>(std::clamp(static_cast<int>(pixelSize + 0.5f), 1, 512));
    return {static_cast<float>(width) * scale,
            static_cast<float>(ttf.FontLineSkip(f) * static_cast<int>(lines.size())) * scale};
}

bool Sdl::MeasureTextSurface(const std::string& text, int pixelSize, bool bold, int& width, int& height) {
    if (text.empty()) return false;
    TTF_Font* f = Get(pixelSize, bold);
    if (!f) return false;
    const auto lines = Lines(text);
    // Starting at 1 keeps the width valid for text made only of newlines. When the function
    // returns false, neither output has been written.
    width = 1;
    for (const auto& l : lines) {
        int w = 0, h = 0;
        if (!l.empty() && ttf.SizeUTF8(f, l.c_str(), &w, &h) == 0) width = std::max(width, w);
    }
    height = std::max(1, ttf.FontLineSkip(f) * static_cast<int>(lines.size()));
    return true;
}

SDL_Surface* Sdl::RenderTextSurface(const std::string& text, int pixelSize, bool bold, TextAlignment alignment) {
    if (text.empty()) return nullptr;
    TTF_Font* f = Get(pixelSize, bold);
    if (!f) return nullptr;
    const auto lines = Lines(text);
    const int skip = ttf.FontLineSkip(f);
    std::vector<SDL_Surface*> rendered;
    int width = 1;
    for (const auto& l : lines) {
        SDL_Surface* s = l.empty() ? nullptr : ttf.RenderUTF8_Blended(f, l.c_str(), SDL_Color{255, 255, 255, 255});
        if (s) width = std::max(width, s->w);
        // Empty or failed lines are stored as null, so that the index still gives the row when the
        // lines are placed below.
        rendered.push_back(s);
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, std::max(1, skip * static_cast<int>(lines.size())), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (out) SDL_FillRect(out, nullptr, 0);
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* s = rendered[i];
        if (!s) continue;
        if (out) {
            int x = 0;
            if (alignment == TextAlignment::Center)
                x = (width - s->w) / 2;
            else if (alignment == TextAlignment::Right)
                x = width - s->w;
            SDL_Rect dst{x, static_cast<int>(i) * skip, s->w, s->h};
            // Copies colour and alpha unchanged. Blending onto the transparent background would
            // multiply the white by its coverage and darken the glyph edges.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, nullptr, out, &dst);
        }
        // Runs even when `out` could not be created, so the line surfaces are released either way.
        SDL_FreeSurface(s);
    }
    return out;
}

// Empty text gives a 1 by 1 image, but a missing surface throws, whereas Measure falls back to an
// estimate.
Image Font::Render(const std::string& text, float pixelSize, Color color, bool bold, TextAlignment alignment) {
    if (text.empty()) return Image(1, 1);
    SDL_Surface* s = Sdl::RenderTextSurface(text, static_cast<int>(pixelSize + 0.5f), bold, alignment);
    if (!s) throw std::runtime_error("Font::Render: no font to draw '" + text + "' with");
    Image img = Sdl::SurfaceToImage(s);
    SDL_FreeSurface(s);
    const Pixel tint = Pixel::From(color);
    // Adding 127 rounds the division to nearest: 150 * 200 = 30000 gives 118, where plain division
    // gives 117. Full coverage with an opaque colour stays 255.
    for (Pixel& p : img.pixels()) {
        // The glyph coverage is in alpha (the colour is white): tint it.
        p = Pixel{tint.r, tint.g, tint.b, static_cast<std::uint8_t>((p.a * tint.a + 127) / 255)};
    }
    return img;
}

void Sdl::ShutdownFonts() { State().Close(); }

}  // namespace Engine
