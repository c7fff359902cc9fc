#pragma once
// RulesColumns: lays a long text out in two columns on a landscape screen.
// It watches the text mesh `first` (the one the rules' SimpleTextMesh writes,
// with the text's own line breaks and no wrapping); whenever that text was
// changed by someone else, it wraps every paragraph to `columnWidth` world
// units by the font's measured widths and splits the lines into two columns
// at the paragraph break nearest to the middle: the first column stays in
// `first`, the second goes to `second`. `second` draws exactly while `first` does.
// When the taller column would be higher than `columnHeight`, both are laid
// out again at a smaller character size (down to `smallestScale` of the
// size `first` started with) so that a longer language still fits its panel.

#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/TextMesh.h"

class RulesColumns : public Engine::Component {
public:
    ENGINE_COMPONENT(RulesColumns)

    Engine::Ref<Engine::TextMesh> first;
    Engine::Ref<Engine::TextMesh> second;
    float columnWidth = 7.6f;
    float columnHeight = 0;      // world units; 0: no limit
    float smallestScale = 0.7f;  // of the starting character size

    void Update(float deltaTime) override;

    // The lines of `text` wrapped to `width` world units at a character size of `size`.
    static std::vector<std::string> WrapLines(const std::string& text, float size, float width);
    // Two columns of those lines, split at the blank line nearest to the middle.
    static std::pair<std::string, std::string> Columns(const std::vector<std::string>& lines);

private:
    std::string laidOut;     // what this component last wrote into `first`
    float startingSize = 0;  // `first`'s character size before any shrinking
};
