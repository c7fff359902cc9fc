// Image decoding and PNG writing through SDL2_image, and conversions between
// our images and SDL surfaces. SDL2_image (with its codec libraries) is
// loaded at the first decode or save, so that start-up does not pay for it.
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/sdl/SdlGlue.h"

namespace Engine {

namespace {
// The SDL2_image functions we use, looked up in the library at run time;
// IMG_Init once, IMG_Quit at exit.
struct ImageLibrary {
    // Null when the library could not be opened or a function was missing from it; a non-null
    // value means that all four pointers below can be called.
    void* library = nullptr;
    decltype(&IMG_Init) Init = nullptr;
    decltype(&IMG_Quit) Quit = nullptr;
    decltype(&IMG_Load_RW) Load_RW = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;
    ImageLibrary() {
        library = Sdl::LoadLibrary({"libSDL2_image-2.0.so.0", "libSDL2_image.so"});
        if (!library) return;
        // The search stops at the first missing name, and the handle is then dropped, so a
        // half-filled set of pointers never counts as loaded.
        if (!Sdl::Find(library, Init, "IMG_Init") || !Sdl::Find(library, Quit, "IMG_Quit") ||
            !Sdl::Find(library, Load_RW, "IMG_Load_RW") || !Sdl::Find(library, SavePNG, "IMG_SavePNG")) {
            Sdl::UnloadLibrary(library);
            library = nullptr;
            return;
        }
        Init(IMG_INIT_JPG | IMG_INIT_PNG);
    }
    ~ImageLibrary() {
        if (library) Quit();  // the library itself stays loaded until exit
    }
};
ImageLibrary& Library() {
    // Built on the first call only. A failed load is kept too: later calls throw at once without
    // trying again.
    static ImageLibrary lib;
    if (!lib.library)
        throw std::runtime_error(std::string("the SDL2_image library cannot be loaded: ") + SDL_GetError());
    return lib;
}
}  // namespace

// The caller owns the returned surface and must release it with SDL_FreeSurface.
SDL_Surface* Sdl::ImageToSurface(const Image& image) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) throw std::runtime_error(std::string("cannot create a surface: ") + SDL_GetError());
    std::vector<Pixel> line(static_cast<std::size_t>(image.width()));
    for (int y = 0; y < image.height(); ++y) {
        image.ReadRow(y, line.data());  // packed images are read row by row, never unpacked whole
        // The pitch is in bytes and may be larger than width * 4, so the row is found on a byte
        // pointer before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < image.width(); ++x) {
            const Pixel& p = line[static_cast<std::size_t>(x)];
            // ARGB8888 names positions within the 32-bit value, not in memory, so the shifts hold
            // on either byte order: a=255, r=16, g=32, b=48 gives 0xFF102030.
            row[x] = (std::uint32_t(p.a) << 24) | (std::uint32_t(p.r) << 16) | (std::uint32_t(p.g) << 8) | p.b;
        }
    }
    return s;
}

// The given surface stays the caller's; only the converted copy is freed here.
Image Sdl::SurfaceToImage(SDL_Surface* surface) {
    // Converting first lets the single loop below serve every source format, including palettes
    // and pixels without alpha.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!conv) throw std::runtime_error(std::string("cannot convert a surface: ") + SDL_GetError());
    Image img(conv->w, conv->h);
    auto& px = img.pixels();
    for (int y = 0; y < conv->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(conv->pixels) + y * conv->pitch);
        for (int x = 0; x < conv->w; ++x) {
            const std::uint32_t v = row[x];
            // Image rows follow each other without padding, unlike surface rows: at width 100,
            // pixel x=5, y=2 goes to index 205. The casts keep the low byte, so 0xFF102030 >> 16
            // gives red 0x10.
            px[static_cast<std::size_t>(y) * conv->w + x] =
                Pixel{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                      static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 24)};
        }
    }
    SDL_FreeSurface(conv);
    return img;
}

Image Image::Decode(const std::vector<std::uint8_t>& bytes) {
    ImageLibrary& lib = Library();
    if (bytes.empty()) throw std::runtime_error("image decoding failed: no data");
    // The stream reads the vector's memory in place, so the bytes must stay put until Load_RW
    // returns.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw std::runtime_error(std::string("image decoding failed: ") + SDL_GetError());
    // The 1 makes SDL2_image close the stream whether or not decoding succeeds, so no path below
    // closes it.
    SDL_Surface* s = lib.Load_RW(rw, 1);
    if (!s) throw std::runtime_error(std::string("image decoding failed: ") + SDL_GetError());
    // Both limits are inclusive. Checking before the conversion bounds each further 32-bit copy to
    // 8192 * 8192 * 4 bytes, which is 256 MiB.
    if (s->w <= 0 || s->h <= 0 || s->w > 8192 || s->h > 8192) {
        SDL_FreeSurface(s);
        throw std::runtime_error("image decoding failed: picture size outside 1..8192");
    }
    // The conversion can throw, and the decoded surface is still owned here, so it is freed on
    // both ways out.
    try {
        Image img = Sdl::SurfaceToImage(s);
        SDL_FreeSurface(s);
        return img;
    } catch (...) {
        SDL_FreeSurface(s);
        throw;
    }
}

Image Image::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read image file '" + path + "'");
    // Stream buffer iterators keep every byte, whitespace included. An empty file passes the open
    // check and is refused by Decode.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes);
}

void Image::SavePng(const std::string& path) const {
    ImageLibrary& lib = Library();
    if (empty()) throw std::runtime_error("cannot save an empty image to '" + path + "'");
    SDL_Surface* s = Sdl::ImageToSurface(*this);
    const int rc = lib.SavePNG(s, path.c_str());
    // Freed before the result is tested, so that a failed write releases the surface as well.
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error("cannot write PNG '" + path + "': " + SDL_GetError());
}

}  // namespace Engine
