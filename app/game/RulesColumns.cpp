/*
 * Wraps a text word by word against measured widths and shares the lines between two text meshes.
 * Update drives it: WrapLines makes the lines, Columns splits them, and both run again at each
 * smaller size while a column is too tall. Since first is both the source and the left column, it
 * is overwritten only after the last layout, and laidOut keeps the next frame from taking the
 * result for a new text.
 */
#include "app/game/RulesColumns.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

// Measured at a large pixel size and scaled: widths in world units for a character size.
float Width(const std::string& text, float size) {
    constexpr float reference = 64.0f;
    // Scales linearly: 320 measured at 64 is 5 times the size, so 2.5 at size 0.5.
    return Engine::Font::Measure(text, reference).x / reference * size;
}

std::string Trimmed(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

}  // namespace

std::vector<std::string> RulesColumns::WrapLines(const std::string& text, float size, float width) {
    std::vector<std::string> out;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        paragraph = Trimmed(paragraph);
        if (paragraph.empty()) {
            out.emplace_back();
            continue;
        }
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            const std::string candidate = line.empty() ? word : line + " " + word;
            // A word wider than the column gets a line of its own and is not cut.
            if (!line.empty() && Width(candidate, size) > width) {
                out.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        out.push_back(line);
    }
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

std::pair<std::string, std::string> RulesColumns::Columns(const std::vector<std::string>& lines) {
    // Rounds up: 9 lines give 5, and blanks are tried at 5, 6, 4, 7, 3 and so on; with none found,
    // left takes 5 lines and right 4.
    const std::size_t half = (lines.size() + 1) / 2;
    std::size_t split = half;
    // The blank line nearest to the middle, so that no paragraph is cut.
    for (std::size_t d = 0; d <= half; ++d) {
        if (half + d < lines.size() && lines[half + d].empty()) {
            split = half + d;
            break;
        }
        if (d <= half && half - d < lines.size() && lines[half - d].empty()) {
            split = half - d;
            break;
        }
    }
    std::string left, right;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == split && lines[i].empty()) continue;
        std::string& column = i < split ? left : right;
        // When the blank at split was skipped, the first right line still gets a break in front;
        // the loop at the end strips it.
        if (!column.empty() || (i != 0 && i != split)) column += '\n';
        column += lines[i];
    }
    while (!right.empty() && right.front() == '\n') right.erase(0, 1);
    return {left, right};
}

void RulesColumns::Update(float) {
    Engine::TextMesh* a = first.Get();
    Engine::TextMesh* b = second.Get();
    if (a == nullptr || b == nullptr) return;
    b->enabled = a->enabled;
    if (a->text == laidOut) return;
    if (startingSize <= 0) startingSize = a->characterSize;
    const auto height = [](const std::string& column, float size) {
        constexpr float reference = 64.0f;
        return Engine::Font::Measure(column, reference).y / reference * size;
    };
    // Starts from the original size each time, so a shorter text grows back.
    float size = startingSize;
    auto columns = Columns(WrapLines(a->text, size, columnWidth));
    // With smallestScale 0.7 at most 8 steps fit, down to about 0.72; a text still too tall is
    // shown at that size.
    while (columnHeight > 0 && size * 0.96f >= startingSize * smallestScale &&
           std::max(height(columns.first, size), height(columns.second, size)) > columnHeight) {
        size *= 0.96f;
        columns = Columns(WrapLines(a->text, size, columnWidth));
    }
    a->characterSize = b->characterSize = size;
    a->text = columns.first;
    b->text = columns.second;
    laidOut = columns.first;
}
