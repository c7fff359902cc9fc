#pragma once
// ProgressChart: a chart drawn by the game into a picture of its own, in the table's look:
// faint guide lines at three values, each series a line with a dot at every point, or a bar per
// series. The numbers beside it are text meshes the chart places and fills, so they stay sharp
// at every screen size; the captions are the scene's (language labels).
//
//   DrawLines(series, firstStep)  series[i].values at steps firstStep, firstStep + 1, ...; the
//                                 value range is rounded out to even numbers and always holds
//                                 every value
//   DrawBars(series)              one horizontal bar per series, its first value a share 0..100;
//                                 barLabels[i] (left of the bar, at its height) := its name and
//                                 "<share>%", or "-" without a value
//   PixelOf(step, value)          where a value lies in the last picture (its pixels, y down)
// Without a value to draw, the picture is empty and `emptyNote` is shown.
//
// The scene sets: image (the sprite renderer that shows the picture, at the chart's middle),
// size (world units), pixelsPerUnit, colours (one per series, in order), and optionally
// valueLabels (3, top to bottom), stepLabels (2: the first and the last step), legend (one per
// series: name and colour set here), barLabels (one per bar) and emptyNote.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"

namespace VantelViews {

class ProgressChart : public Engine::Component {
public:
    ENGINE_COMPONENT(ProgressChart)

    struct Series {
        std::string name;
        std::vector<float> values;
    };

    Engine::Ref<Engine::SpriteRenderer> image;
    Engine::Vector2 size{6, 3};
    float pixelsPerUnit = 100;
    std::vector<Engine::Color> colours;
    std::vector<Engine::Ref<Engine::TextMesh>> valueLabels;
    std::vector<Engine::Ref<Engine::TextMesh>> stepLabels;
    std::vector<Engine::Ref<Engine::TextMesh>> legend;
    std::vector<Engine::Ref<Engine::TextMesh>> barLabels;
    Engine::Ref<Engine::TextMesh> emptyNote;

    void DrawLines(const std::vector<Series>& series, int firstStep);
    void DrawBars(const std::vector<Series>& series);
    Engine::Vector2 PixelOf(float step, float value) const;

    // The last picture drawn (empty before the first).
    const Engine::Image& Picture() const { return picture; }
    // The colour of series `index`.
    Engine::Color ColourOf(std::size_t index) const;

    // A value range that holds [low, high], rounded out so that its ends and middle are even
    // numbers: half a step of 1, 2, 2.5 or 5 times a power of ten apart.
    static void RoundRange(float low, float high, float& outLow, float& outHigh);

private:
    void Present(const Engine::Image& drawn, bool hasData);
    // Local position of a picture pixel, relative to the chart's middle.
    Engine::Vector3 LocalOf(Engine::Vector2 pixel) const;
    int Width() const;
    int Height() const;

    Engine::Image picture;
    float low = 0, high = 1;
    int steps = 1, first = 0;
    static constexpr int Pad = 8;  // pixels kept free round the plot, so that dots at the edge are whole
};

}  // namespace VantelViews
