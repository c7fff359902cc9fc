/*
 * Holds a picture either as a plain pixel array or as run-length coded rows, and draws shapes and
 * other images into it. Pack changes to runs where that saves enough; the drawing methods return
 * to plain pixels through Unpack before they write, while ReadRow, GetPixel and Scaled read both
 * forms without changing them. Shapes are clipped to the picture and tested at pixel centres, and
 * blending goes through Over.
 */
#include "engine/Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

Image::Image(int width, int height, Pixel fill) {
    // Checked before anything is allocated. The upper limit also keeps row lengths far below the
    // flag bit used in packed runs.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        throw std::invalid_argument("Image: size " + std::to_string(width) + "x" + std::to_string(height) +
                                    " is outside 1..8192");
    w = width;
    h = height;
    data.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill);
}

namespace {
// Top bit of a run's head word; the other bits hold its pixel count. With the bit set, that many
// colour words follow; without it, a single colour word follows and is repeated.
constexpr std::uint32_t kLiteral = 0x80000000u;
std::uint32_t Word(Pixel p) {
    return std::uint32_t(p.r) | (std::uint32_t(p.g) << 8) | (std::uint32_t(p.b) << 16) | (std::uint32_t(p.a) << 24);
}
Pixel FromWord(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}
}  // namespace

// Even the const form unpacks, so reading through it changes the storage and gives up the memory
// saving. A later Pack empties the vector that a caller may still refer to.
const std::vector<Pixel>& Image::pixels() const {
    Unpack();
    return data;
}

std::vector<Pixel>& Image::pixels() {
    Unpack();
    return data;
}

// The caller must pass a y inside the picture and room for w pixels; neither is checked.
void Image::ReadRow(int y, Pixel* out) const {
    if (!packed()) {
        const Pixel* row = data.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        std::copy(row, row + w, out);
        return;
    }
    // Runs never cross rows, so decoding can begin at the row's own start index and ends when x
    // reaches w.
    std::size_t i = rows[static_cast<std::size_t>(y)];
    int x = 0;
    while (x < w) {
        const std::uint32_t head = runs[i++];
        const int n = static_cast<int>(head & ~kLiteral);
        if (head & kLiteral) {
            for (int k = 0; k < n; ++k) out[x + k] = FromWord(runs[i + static_cast<std::size_t>(k)]);
            i += static_cast<std::size_t>(n);
        } else {
            std::fill(out + x, out + x + n, FromWord(runs[i++]));
        }
        x += n;
    }
}

bool Image::Pack() {
    if (packed() || empty()) return packed();
    std::vector<std::uint32_t> newRows(static_cast<std::size_t>(h));
    std::vector<std::uint32_t> newRuns;
    const std::size_t limit = data.size() / 2;  // pack only when it halves the memory
    for (int y = 0; y < h; ++y) {
        // Stored per row so that ReadRow and GetPixel need not decode the rows above.
        newRows[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(newRuns.size());
        const Pixel* row = data.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        int x = 0;
        while (x < w) {
            int n = 1;
            while (x + n < w && row[x + n] == row[x]) ++n;
            // A pair costs two words either way, so it is left for a literal run, where it needs
            // no head of its own. A run that reaches the row's end is coded as a repeat at any
            // length.
            if (n >= 3 || x + n == w) {
                newRuns.push_back(static_cast<std::uint32_t>(n));
                newRuns.push_back(Word(row[x]));
                x += n;
                continue;
            }
            // Distinct pixels up to the next run of three equal ones.
            int m = 0;
            while (x + m < w && !(x + m + 2 < w && row[x + m] == row[x + m + 1] && row[x + m] == row[x + m + 2])) ++m;
            newRuns.push_back(kLiteral | static_cast<std::uint32_t>(m));
            for (int k = 0; k < m; ++k) newRuns.push_back(Word(row[x + k]));
            x += m;
        }
        // Tested after each row to stop early on pictures that pack badly; the members are still
        // untouched, so the image stays plain.
        if (newRuns.size() + newRows.size() > limit) return false;
    }
    newRuns.shrink_to_fit();
    rows = std::move(newRows);
    runs = std::move(newRuns);
    // Swapping with an empty vector releases the memory, which clear() would not have to do.
    std::vector<Pixel>().swap(data);
    return true;
}

void Image::Unpack() const {
    if (!packed()) return;
    std::vector<Pixel> plain(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // The rows are decoded into a separate array because ReadRow still needs the packed data; that
    // is released only afterwards.
    for (int y = 0; y < h; ++y) ReadRow(y, plain.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w));
    data = std::move(plain);
    std::vector<std::uint32_t>().swap(rows);
    std::vector<std::uint32_t>().swap(runs);
}

std::size_t Image::MemoryBytes() const {
    return packed() ? (rows.size() + runs.size()) * sizeof(std::uint32_t) : data.size() * sizeof(Pixel);
}

Pixel Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return {};
    if (!packed()) return data[static_cast<std::size_t>(y) * w + x];
    std::size_t i = rows[static_cast<std::size_t>(y)];
    int at = 0;
    // Needs no end test: the runs of a row add up to w, and x is below w.
    for (;;) {
        const std::uint32_t head = runs[i++];
        const int n = static_cast<int>(head & ~kLiteral);
        // A literal run is indexed by the distance into it, a repeat uses its one colour. If a
        // literal starts at column 4, x = 5 reads its second word.
        if (x < at + n) return FromWord(runs[(head & kLiteral) ? i + static_cast<std::size_t>(x - at) : i]);
        i += (head & kLiteral) ? static_cast<std::size_t>(n) : 1;
        at += n;
    }
}

void Image::SetPixel(int x, int y, Pixel p) {
    // Tested before Unpack, so a write outside the picture leaves a packed image packed.
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    Unpack();
    data[static_cast<std::size_t>(y) * w + x] = p;
}

namespace {
// Places src over dst with colours not premultiplied by alpha; coverage scales the source alpha
// for soft edges.
Pixel Over(Pixel dst, Pixel src, float coverage = 1.f) {
    const float sa = (src.a / 255.f) * coverage;
    if (sa <= 0) return dst;
    const float da = dst.a / 255.f;
    const float oa = sa + da * (1 - sa);
    if (oa <= 0) return {};
    auto ch = [&](std::uint8_t s, std::uint8_t d) {
        // Colours are weighted by their share of the alpha and divided by the total, so a
        // transparent dst does not darken the source. Opaque red at coverage 0.5 over opaque blue
        // gives red 128, blue 128 and alpha 255.
        const float v = (s * sa + d * da * (1 - sa)) / oa;
        return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.f, 255.f));
    };
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b),
            static_cast<std::uint8_t>(std::clamp(oa * 255.f + 0.5f, 0.f, 255.f))};
}
}  // namespace

void Image::BlendPixel(int x, int y, Pixel p) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    Unpack();
    Pixel& d = data[static_cast<std::size_t>(y) * w + x];
    d = Over(d, p);
}

void Image::Fill(Pixel p) {
    Unpack();
    std::fill(data.begin(), data.end(), p);
}

void Image::FillRect(int x, int y, int width, int height, Pixel p, bool blend) {
    Unpack();
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    // Clipping leaves an empty range for a rectangle wholly outside, so the loops do nothing.
    const int x1 = std::min(w, x + width), y1 = std::min(h, y + height);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
            Pixel& d = data[static_cast<std::size_t>(yy) * w + xx];
            // Without blend the pixel is replaced, alpha included, which allows clearing an area
            // to transparent.
            d = blend ? Over(d, p) : p;
        }
}

void Image::FillRoundedRect(int x, int y, int width, int height, int radius, Pixel p) {
    Unpack();
    // Limited to half the shorter side, so the inner rectangle that the clamps below use cannot
    // turn inside out.
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(w, x + width), y1 = std::min(h, y + height);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
            // Distance from the pixel centre to the inner rectangle.
            const float px = xx + 0.5f, py = yy + 0.5f;
            const float cx = std::clamp(px, static_cast<float>(x + radius), static_cast<float>(x + width - radius));
            const float cy = std::clamp(py, static_cast<float>(y + radius), static_cast<float>(y + height - radius));
            const float dist = std::hypot(px - cx, py - cy);
            // The edge fades over one pixel: with radius 4, a distance of 3.5 gives 1, 4 gives 0.5
            // and 4.5 gives 0. Pixels along the straight sides are at most radius - 0.5 away, so
            // those sides stay sharp.
            const float coverage = std::clamp(radius + 0.5f - dist, 0.f, 1.f);
            if (coverage <= 0) continue;
            Pixel& d = data[static_cast<std::size_t>(yy) * w + xx];
            // With radius 0 the inner rectangle is the whole one and the formula gives 0.5
            // throughout, so full coverage is used instead.
            d = Over(d, p, radius == 0 ? 1.f : coverage);
        }
}

void Image::FillCircle(float cx, float cy, float radius, Pixel p) {
    Unpack();
    // The extra pixel on each side leaves room for the soft rim, which reaches half a pixel beyond
    // the radius.
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - radius - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - radius - 1)));
    const int x1 = std::min(w, static_cast<int>(std::ceil(cx + radius + 1)));
    const int y1 = std::min(h, static_cast<int>(std::ceil(cy + radius + 1)));
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
            const float dist = std::hypot(xx + 0.5f - cx, yy + 0.5f - cy);
            const float coverage = std::clamp(radius + 0.5f - dist, 0.f, 1.f);
            if (coverage <= 0) continue;
            Pixel& d = data[static_cast<std::size_t>(yy) * w + xx];
            d = Over(d, p, coverage);
        }
}

void Image::FillTriangle(Vector2 a, Vector2 b, Vector2 c, Pixel p) {
    Unpack();
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int x1 = std::min(w, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y1 = std::min(h, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    auto edge = [](Vector2 u, Vector2 v, float px, float py) {
        return (v.x - u.x) * (py - u.y) - (v.y - u.y) * (px - u.x);
    };
    // Twice the signed area; its sign depends on the winding of the corners.
    const float area = edge(a, b, c.x, c.y);
    // Corners on one line enclose nothing, and the divisions below need a nonzero area.
    if (area == 0) return;
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
            const float px = xx + 0.5f, py = yy + 0.5f;
            // Dividing by the signed area makes inside values positive for either winding. For
            // (0,0), (4,0), (0,4) the area is 16 and the centre (0.5, 0.5) gives 0.125, 0.75 and
            // 0.125.
            const float e0 = edge(a, b, px, py) / area, e1 = edge(b, c, px, py) / area, e2 = edge(c, a, px, py) / area;
            // Centres exactly on an edge count as inside. There is no partial coverage, so slanted
            // edges are stepped.
            if (e0 < 0 || e1 < 0 || e2 < 0) continue;
            Pixel& d = data[static_cast<std::size_t>(yy) * w + xx];
            d = Over(d, p);
        }
}

void Image::Blit(const Image& src, int x, int y) {
    Unpack();
    // A row buffer lets a packed source be read without unpacking it, and keeps the source row
    // intact while pixels are written when both images are the same.
    std::vector<Pixel> row(static_cast<std::size_t>(src.w));
    for (int sy = 0; sy < src.h; ++sy) {
        const int dy = y + sy;
        // Rows outside the target are skipped before they are decoded.
        if (dy < 0 || dy >= h) continue;
        src.ReadRow(sy, row.data());  // `src` may be this image
        for (int sx = 0; sx < src.w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= w) continue;
            Pixel& d = data[static_cast<std::size_t>(dy) * w + dx];
            d = Over(d, row[static_cast<std::size_t>(sx)]);
        }
    }
}

Image Image::Scaled(int width, int height) const {
    // The constructor rejects sizes out of range, so the divisions below never meet a zero.
    Image out(width, height);
    if (empty()) return out;
    std::vector<Pixel> row(static_cast<std::size_t>(w));
    for (int yy = 0; yy < height; ++yy) {
        // Takes the nearest source pixel, rounding down, without mixing neighbours: from 4 columns
        // to 2 it picks 0 and 2, and from 4 to 8 it uses each twice. As yy stays below height, the
        // source row stays below h.
        ReadRow(yy * h / height, row.data());
        for (int xx = 0; xx < width; ++xx)
            out.data[static_cast<std::size_t>(yy) * width + xx] = row[static_cast<std::size_t>(xx * w / width)];
    }
    return out;
}

}  // namespace Engine
