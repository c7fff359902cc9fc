/*
 * Paints number series into an image pixel by pixel, as lines or as bars, and sets text meshes
 * beside it. DrawLines first settles the step count, first step and value range, because PixelOf
 * reads them to place guides, points and labels alike; they stay set after the draw, so PixelOf
 * keeps answering for that picture. DrawBars lays out its rows itself. Both paint through Line,
 * where later strokes land on top of earlier ones, and both finish in Present, which stores the
 * image and shows it.
 */
#include "views/ProgressChart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"

namespace VantelViews {

namespace {

// Paints a round-ended line from a to b, `width` pixels wide, with a soft edge.
void Line(Engine::Image& image, Engine::Vector2 a, Engine::Vector2 b, float width, Engine::Pixel colour) {
    const float r = width * 0.5f;
    // Only the box around the line is visited, with a pixel to spare for the soft edge. It is
    // clipped to the image, so a line wholly outside it paints nothing.
    const int x0 = std::max(0, int(std::floor(std::min(a.x, b.x) - r - 1)));
    const int x1 = std::min(image.width() - 1, int(std::ceil(std::max(a.x, b.x) + r + 1)));
    const int y0 = std::max(0, int(std::floor(std::min(a.y, b.y) - r - 1)));
    const int y1 = std::min(image.height() - 1, int(std::ceil(std::max(a.y, b.y) + r + 1)));
    const float dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // t is the place along the line nearest to the pixel's centre. Clamping it to 0..1
            // gives the round ends; a line of no length keeps t at 0 instead of dividing by zero,
            // and so becomes a dot.
            float t = length2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / length2 : 0;
            t = std::clamp(t, 0.0f, 1.0f);
            const float ex = a.x + t * dx - px, ey = a.y + t * dy - py;
            // Cover falls from 1 to 0 across one pixel centred on the edge: at width 4 it is 1 at
            // distance 1.5, 0.5 at 2 and 0 at 2.5.
            const float cover = std::clamp(r + 0.5f - std::sqrt(ex * ex + ey * ey), 0.0f, 1.0f);
            if (cover <= 0) continue;
            Engine::Pixel p = colour;
            p.a = std::uint8_t(float(colour.a) * cover);
            if (cover >= 1) {
                image.SetPixel(x, y, colour);
            } else {
                image.BlendPixel(x, y, p);
            }
        }
}

std::string Whole(float value) { return std::to_string(int(std::lround(value))); }

}  // namespace

void ProgressChart::RoundRange(float lowValue, float highValue, float& outLow, float& outHigh) {
    if (highValue < lowValue) std::swap(lowValue, highValue);
    // A flat series has no span to take a logarithm of, so 50..50 is widened to 49..51.
    if (highValue - lowValue < 1) {
        lowValue -= 1;
        highValue += 1;
    }
    // Half the range as an even step: the smallest of 1, 2, 2.5 or 5 times a power of ten
    // whose two steps from the low end (rounded down to half a step) reach the high end.
    const float rough = (highValue - lowValue) / 2;
    // For -30..470 half the span is 250 and the power 100. Steps 100 and 200 are too small; 250
    // starts at -125 and reaches only 375; 500 starts at -250 and reaches 750, which is taken.
    float power = std::pow(10.0f, std::floor(std::log10(rough)));
    constexpr float factors[] = {1.0f, 2.0f, 2.5f, 5.0f};
    for (int tries = 0; tries < 64; ++tries) {
        const float step = power * factors[tries % 4];
        if (tries % 4 == 3) power *= 10;
        if (step < rough) continue;
        outLow = std::floor(lowValue / (step / 2)) * (step / 2);
        outHigh = outLow + 2 * step;
        if (outHigh >= highValue) return;
    }
    // Only for values beyond any game's credits.
    outLow = lowValue;
    outHigh = highValue;
}

Engine::Color ProgressChart::ColourOf(std::size_t index) const {
    if (colours.empty()) return {1, 1, 1, 1};
    return colours[index % colours.size()];
}

// The lower bound leaves at least two pixels of plot between the pads, however small the size.
int ProgressChart::Width() const { return std::max(2 * Pad + 2, int(std::lround(size.x * pixelsPerUnit))); }
int ProgressChart::Height() const { return std::max(2 * Pad + 2, int(std::lround(size.y * pixelsPerUnit))); }

Engine::Vector2 ProgressChart::PixelOf(float step, float value) const {
    const float w = float(Width() - 2 * Pad), h = float(Height() - 2 * Pad);
    // A single step has no distance to divide by and sits in the middle.
    const float x = steps > 1 ? (step - float(first)) / float(steps - 1) * w : w * 0.5f;
    // Needs high and low to differ. With a height of 300 and a range of -250..750, value 0 lies at
    // 8 + 0.75 * 284 = 221.
    const float y = (high - value) / (high - low) * h;
    return {float(Pad) + x, float(Pad) + y};
}

Engine::Vector3 ProgressChart::LocalOf(Engine::Vector2 pixel) const {
    // Moves the origin to the picture's middle and turns y upwards: at 100 pixels per unit, y 221
    // of 300 becomes -0.71.
    return {(pixel.x - float(Width()) * 0.5f) / pixelsPerUnit, (float(Height()) * 0.5f - pixel.y) / pixelsPerUnit, 0};
}

void ProgressChart::DrawLines(const std::vector<Series>& series, int firstStep) {
    Engine::Image drawn(Width(), Height());
    float lowest = 0, highest = 0;
    bool any = false;
    steps = 1;
    first = firstStep;
    for (const Series& s : series)
        for (float v : s.values) {
            // The first value seeds both bounds, so the starting zeros do not pull 0 into the
            // range of an all-positive series.
            lowest = any ? std::min(lowest, v) : v;
            highest = any ? std::max(highest, v) : v;
            any = true;
            // The longest series sets the horizontal scale; shorter ones stop before the right
            // edge.
            steps = std::max(steps, int(s.values.size()));
        }
    if (any) {
        RoundRange(lowest, highest, low, high);
        const Engine::Pixel guide = Engine::Pixel::From({1, 1, 1, 0.14f});
        const Engine::Pixel zero = Engine::Pixel::From({0.95f, 0.45f, 0.35f, 0.55f});
        for (int i = 0; i < 3; ++i) {
            const float y = PixelOf(float(first), high - float(i) * (high - low) / 2).y;
            Line(drawn, {float(Pad), y}, {float(Width() - Pad), y}, 1.5f, guide);
        }
        // Below zero a game ends: the zero line stands out when it is inside the range.
        if (low < 0 && high > 0) {
            // Painted after the guides and before the series, so it covers the former and the
            // curves cover it.
            const float y = PixelOf(float(first), 0).y;
            Line(drawn, {float(Pad), y}, {float(Width() - Pad), y}, 2.0f, zero);
        }
        const float lineWidth = std::max(2.0f, pixelsPerUnit * 0.045f);
        for (std::size_t i = 0; i < series.size(); ++i) {
            const Engine::Pixel colour = Engine::Pixel::From(ColourOf(i));
            const std::vector<float>& values = series[i].values;
            // Written as k + 1 < size because size - 1 would wrap round for an empty series. A
            // single value has no segment and shows only as its dot.
            for (std::size_t k = 0; k + 1 < values.size(); ++k)
                Line(drawn, PixelOf(float(first + int(k)), values[k]),
                     PixelOf(float(first + int(k) + 1), values[k + 1]), lineWidth, colour);
            // Dots only while there are few points: many would run into one another.
            const float dot = values.size() <= 30 ? lineWidth * 2.2f : lineWidth;
            for (std::size_t k = 0; k < values.size(); ++k) {
                const Engine::Vector2 at = PixelOf(float(first + int(k)), values[k]);
                Line(drawn, at, at, dot, colour);
            }
        }
    }
    // The numbers beside the plot: the range's top, middle and bottom; the first and last step.
    for (std::size_t i = 0; i < valueLabels.size(); ++i)
        if (Engine::TextMesh* mesh = valueLabels[i].Get()) {
            const float value = high - float(i) * (high - low) / 2;
            // Without data the text is blanked, so numbers from an earlier draw do not linger
            // beside an empty picture.
            mesh->text = any ? Whole(value) : "";
            Engine::Vector3& at = mesh->transform().localPosition;
            at.y = LocalOf(PixelOf(float(first), value)).y;
        }
    for (std::size_t i = 0; i < stepLabels.size(); ++i)
        if (Engine::TextMesh* mesh = stepLabels[i].Get()) {
            const int step = i == 0 ? first : first + steps - 1;
            // With one step, the second label would only repeat the first, so it stays blank.
            mesh->text = any && (i == 0 || steps > 1) ? std::to_string(step) : "";
            mesh->transform().localPosition.x = LocalOf(PixelOf(float(step), low)).x;
        }
    for (std::size_t i = 0; i < legend.size(); ++i)
        if (Engine::TextMesh* mesh = legend[i].Get()) {
            mesh->text = i < series.size() ? series[i].name : "";
            mesh->color = ColourOf(i);
        }
    Present(drawn, any);
}

void ProgressChart::DrawBars(const std::vector<Series>& series) {
    Engine::Image drawn(Width(), Height());
    steps = 1;
    first = 0;
    low = 0;
    high = 100;
    const float rowHeight = series.empty() ? 0 : float(Height() - 2 * Pad) / float(series.size());
    // The cap keeps bars from growing thick when there are few rows: with two series in 300
    // pixels, 60% of a row is 85, cut to 45 at 100 pixels per unit.
    const float barHeight = std::min(rowHeight * 0.6f, pixelsPerUnit * 0.45f);
    bool any = false;
    for (std::size_t i = 0; i < series.size(); ++i) {
        const bool has = !series[i].values.empty();
        any = any || has;
        const float share = has ? std::clamp(series[i].values.front(), 0.0f, 100.0f) : 0;
        const float y = float(Pad) + rowHeight * (float(i) + 0.5f);
        // Line's round ends reach half a bar height past its end points, so these are drawn in by
        // that much to stay within the pads.
        const float left = float(Pad) + barHeight * 0.5f, right = float(Width() - Pad) - barHeight * 0.5f;
        // The track shows what 100% would be; the bar the share.
        Line(drawn, {left, y}, {right, y}, barHeight, Engine::Pixel::From({1, 1, 1, 0.12f}));
        // A share of 0 is skipped, since a line of no length would still paint a full round dot.
        if (has && share > 0)
            Line(drawn, {left, y}, {left + (right - left) * share / 100, y}, barHeight,
                 Engine::Pixel::From(ColourOf(i)));
        if (i < barLabels.size())
            if (Engine::TextMesh* mesh = barLabels[i].Get()) {
                mesh->text = series[i].name + (has ? "  " + Whole(share) + "%" : "  -");
                mesh->transform().localPosition.y = LocalOf({0, y}).y;
            }
    }
    // Labels beyond the current series are emptied, or they would keep names from a longer earlier
    // draw.
    for (std::size_t i = series.size(); i < barLabels.size(); ++i)
        if (Engine::TextMesh* mesh = barLabels[i].Get()) mesh->text = "";
    Present(drawn, any);
}

void ProgressChart::Present(const Engine::Image& drawn, bool hasData) {
    picture = drawn;
    if (Engine::TextMesh* note = emptyNote.Get()) note->enabled = !hasData;
    Engine::SpriteRenderer* renderer = image.Get();
    if (renderer == nullptr) return;
    // The centred pivot matches LocalOf, which measures label positions from the picture's middle.
    renderer->SetSprite(Engine::Sprite::Create(drawn, pixelsPerUnit, {0.5f, 0.5f}, "progress_chart"));
}

}  // namespace VantelViews
