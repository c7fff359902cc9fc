// Text through SDL2_ttf with DejaVu Sans.
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/Log.h"
#include "engine/sdl/SdlGlue.h"

namespace Engine {

namespace {
struct Fonts {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::map<std::pair<int, bool>, TTF_Font*> open;
    bool failedOnce = false;
    ~Fonts() { Close(); }
    void Close() {
        for (auto& [key, f] : open)
            if (f) TTF_CloseFont(f);
        open.clear();
        if (TTF_WasInit()) TTF_Quit();
    }
};
Fonts& State() {
    static Fonts f;
    return f;
}

// The font at a pixel size, or nullptr (logged once) when it cannot be opened.
TTF_Font* Get(int size, bool bold) {
    Fonts& s = State();
    size = std::clamp(size, 1, 512);
    auto key = std::make_pair(size, bold);
    if (auto it = s.open.find(key); it != s.open.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (!s.failedOnce) Log::Error(std::string("text: the font library cannot start: ") + TTF_GetError());
        s.failedOnce = true;
        return nullptr;
    }
    const std::string& path = bold && !s.bold.empty() ? s.bold : s.regular;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f && !s.failedOnce) {
        Log::Error("text: cannot open font '" + path + "': " + TTF_GetError());
        s.failedOnce = true;
    }
    s.open[key] = f;
    return f;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n') out.emplace_back();
        else if (c != '\r') out.back() += c;
    }
    return out;
}
}  // namespace

void Font::SetPath(const std::string& regular, const std::string& bold) {
    Fonts& s = State();
    for (auto& [key, f] : s.open)
        if (f) TTF_CloseFont(f);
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
        return {0.55f * pixelSize * static_cast<float>(longest), 1.17f * pixelSize * static_cast<float>(lines.size())};
    }
    int width = 0;
    for (const auto& l : lines) {
        int w = 0, h = 0;
        if (!l.empty() && TTF_SizeUTF8(f, l.c_str(), &w, &h) == 0) width = std::max(width, w);
    }
    const float scale = pixelSize / static_cast<float>(std::clamp(static_cast<int>(pixelSize + 0.5f), 1, 512));
    return {static_cast<float>(width) * scale, static_cast<float>(TTF_FontLineSkip(f) * static_cast<int>(lines.size())) * scale};
}

SDL_Surface* Sdl::RenderTextSurface(const std::string& text, int pixelSize, bool bold, TextAlignment alignment) {
    if (text.empty()) return nullptr;
    TTF_Font* f = Get(pixelSize, bold);
    if (!f) return nullptr;
    const auto lines = Lines(text);
    const int skip = TTF_FontLineSkip(f);
    std::vector<SDL_Surface*> rendered;
    int width = 1;
    for (const auto& l : lines) {
        SDL_Surface* s = l.empty() ? nullptr : TTF_RenderUTF8_Blended(f, l.c_str(), SDL_Color{255, 255, 255, 255});
        if (s) width = std::max(width, s->w);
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
            if (alignment == TextAlignment::Center) x = (width - s->w) / 2;
            else if (alignment == TextAlignment::Right) x = width - s->w;
            SDL_Rect dst{x, static_cast<int>(i) * skip, s->w, s->h};
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, nullptr, out, &dst);
        }
        SDL_FreeSurface(s);
    }
    return out;
}

Image Font::Render(const std::string& text, float pixelSize, Color color, bool bold, TextAlignment alignment) {
    if (text.empty()) return Image(1, 1);
    SDL_Surface* s = Sdl::RenderTextSurface(text, static_cast<int>(pixelSize + 0.5f), bold, alignment);
    if (!s) throw std::runtime_error("Font::Render: no font to draw '" + text + "' with");
    Image img = Sdl::SurfaceToImage(s);
    SDL_FreeSurface(s);
    const Pixel tint = Pixel::From(color);
    for (Pixel& p : img.pixels()) {
        // The glyph coverage is in alpha (the colour is white): tint it.
        p = Pixel{tint.r, tint.g, tint.b, static_cast<std::uint8_t>((p.a * tint.a + 127) / 255)};
    }
    return img;
}

void Sdl::ShutdownFonts() { State().Close(); }

}  // namespace Engine
