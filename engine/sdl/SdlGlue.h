#pragma once
// Private SDL glue shared by the files of engine/sdl. Nothing outside
// engine/sdl includes this header.

#include <SDL.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/Image.h"
#include "engine/TextMesh.h"

namespace Engine {
class Scene;
class Camera;
}  // namespace Engine

namespace Engine::Sdl {

// The first of these shared libraries that loads, or nullptr. The optional
// SDL companions (image, text, sound) are opened at first use this way, so
// that start-up only loads what the first frame needs.
// A build that links the companions in (the browser's) gives a handle that
// finds their functions in a table of the linked-in ones instead.
void* LoadLibrary(std::initializer_list<const char*> names);
void UnloadLibrary(void* library);
void* LookUp(void* library, const char* name);
template <class F>
bool Find(void* library, F& function, const char* name) {
    function = reinterpret_cast<F>(LookUp(library, name));
    return function != nullptr;
}

// A new ARGB8888 surface holding a copy of the image (caller frees it).
SDL_Surface* ImageToSurface(const Image& image);
// The surface's pixels as an image (any format; converted).
Image SurfaceToImage(SDL_Surface* surface);

// White text on a transparent ARGB8888 surface (caller frees it), lines
// aligned within the block; nullptr when the text is empty or there is no
// font. `lineSkip` receives the line height in pixels.
SDL_Surface* RenderTextSurface(const std::string& text, int pixelSize, bool bold, TextAlignment alignment);
// The size RenderTextSurface gives the block (without rendering it); false
// when the text is empty or there is no font.
bool MeasureTextSurface(const std::string& text, int pixelSize, bool bold, int& width, int& height);
// Closes every open font (and the TTF library).
void ShutdownFonts();
// Lets the text input follow the open TextEntry (window mode).
void SyncTextInput(bool videoAvailable);

// The drawing pass: sprites and text meshes of a scene, through its main
// camera, into a letterboxed viewport of the output.
class Drawer {
public:
    Drawer(SDL_Renderer* renderer, int logicalWidth, int logicalHeight);
    ~Drawer();
    Drawer(const Drawer&) = delete;
    Drawer& operator=(const Drawer&) = delete;

    // The renderer's output size changed (window resize).
    void SetOutputSize(int width, int height);
    // The logical screen's size changed (a window the screen follows); call
    // SetOutputSize after it.
    void SetLogicalSize(int width, int height);
    // A fingerprint of everything a draw would show; equal fingerprints draw
    // equal pictures.
    std::uint64_t Fingerprint(Scene* scene);
    // Draws the scene (collected by the last Fingerprint call when `reuse`).
    // Layered, only what changed since the last draw is painted again unless
    // `whole` asks for all of it.
    void Draw(Scene* scene, bool reuse, bool whole = false);
    // Layered drawing: for an output that keeps its picture between draws
    // (the software renderer's); off by default.
    void SetLayered(bool on);
    bool Layered() const;
    // Large pictures kept in tiles (on by default); off, each is one texture.
    void SetTiled(bool on);
    // Output pixels the last draw painted.
    std::uint64_t LastPaintedPixels() const;
    // Logical screen point of an output pixel.
    void OutputToLogical(float ox, float oy, float& lx, float& ly) const;
    SDL_Rect Viewport() const { return viewport; }
    std::size_t CachedTextures() const;
    // Bytes of pixels in the textures kept (prepared, slow-path and text).
    std::size_t TextureBytes() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
    SDL_Rect viewport{};
};

// Creates the SDL_mixer device and installs it as AudioDevice::current;
// returns false (silent) when there is no sound device.
bool OpenAudio();
void CloseAudio();

}  // namespace Engine::Sdl
