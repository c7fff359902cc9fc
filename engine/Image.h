#pragma once
// Image: RGBA pixels in memory (8 bits per channel, straight alpha, rows top
// to bottom). Game code draws card art and other pictures into images and
// turns them into sprites; decoding and PNG writing go through the platform.
//
// An image can be packed (Pack): its rows kept as runs of equal pixels, which
// makes flat art (panels, buttons, card faces) many times smaller. A packed
// image reads the same through every const operation; pixels() unpacks it
// (the reference stays valid), and so does any change to it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace Engine {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Pixel&) const = default;
    static constexpr Pixel From(Color c) {
        auto q = [](float v) { return static_cast<std::uint8_t>((v < 0 ? 0 : v > 1 ? 1 : v) * 255.f + 0.5f); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
};

class Image {
public:
    Image() = default;
    // A transparent image; throws std::invalid_argument for sizes <= 0 or > 8192.
    Image(int width, int height, Pixel fill = {});

    int width() const { return w; }
    int height() const { return h; }
    bool empty() const { return w == 0 || h == 0; }
    // Every pixel, row after row. Unpacks a packed image.
    const std::vector<Pixel>& pixels() const;
    std::vector<Pixel>& pixels();
    // Copies row y (0 <= y < height) into out[0 .. width); cheap on a packed image.
    void ReadRow(int y, Pixel* out) const;

    // Keeps the pixels run-length packed when that takes at most half the
    // memory (otherwise leaves them as they are). Returns whether it packed.
    bool Pack();
    bool packed() const { return !rows.empty(); }
    // Bytes the pixels take now.
    std::size_t MemoryBytes() const;

    // Out-of-range reads give a transparent pixel; writes are clipped.
    Pixel GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Pixel p);
    // Alpha-blends p over the pixel (source-over).
    void BlendPixel(int x, int y, Pixel p);

    void Fill(Pixel p);
    void FillRect(int x, int y, int width, int height, Pixel p, bool blend = false);
    // A filled rectangle with rounded corners (anti-aliased edge), blended.
    void FillRoundedRect(int x, int y, int width, int height, int radius, Pixel p);
    // A filled circle (anti-aliased edge), blended.
    void FillCircle(float cx, float cy, float radius, Pixel p);
    // A filled triangle, blended.
    void FillTriangle(Vector2 a, Vector2 b, Vector2 c, Pixel p);
    // Draws `src` with its top-left at (x, y), alpha-blended.
    void Blit(const Image& src, int x, int y);
    // A nearest-neighbour resized copy.
    Image Scaled(int width, int height) const;

    // Decodes JPEG or PNG bytes (via the platform's decoder). Throws
    // std::runtime_error with the decoder's message on failure.
    static Image Decode(const std::vector<std::uint8_t>& bytes);
    // Reads and decodes a file; throws std::runtime_error when it cannot.
    static Image Load(const std::string& path);
    // Writes a PNG file; throws std::runtime_error when it cannot.
    void SavePng(const std::string& path) const;

private:
    // Makes a packed image plain again (the value does not change).
    void Unpack() const;

    int w = 0, h = 0;
    // Plain pixels, or empty while packed. Mutable: unpacking on a read does
    // not change the image's value.
    mutable std::vector<Pixel> data;
    // Packed: for each row, the index in `runs` of its first run; a run is a
    // word (bit 31 set: that many distinct pixels follow; clear: the next
    // pixel repeats that many times) followed by its pixels, one word each.
    mutable std::vector<std::uint32_t> rows;
    mutable std::vector<std::uint32_t> runs;
};

}  // namespace Engine
