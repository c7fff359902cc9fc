/*
 * Keeps an unwrapped original text beside the wrapped one held by the text mesh. Text(value) and
 * Show with an argument store the original and pass it to SetText, which writes the result of Wrap
 * into the mesh. Access to the mesh goes through Mesh(), which throws if Awake found none.
 */
#include "motion/SimpleTextMesh.h"

#include <stdexcept>
#include <vector>

namespace VantelMotion {

namespace {

// Byte offsets of the code point starts of `word`, plus its size at the end.
std::vector<std::size_t> CodePointStarts(const std::string& word) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto byte = static_cast<unsigned char>(word[i]);
        if ((byte & 0xC0) != 0x80) starts.push_back(i);  // not a continuation byte
    }
    starts.push_back(word.size());
    return starts;
}

}  // namespace

// Greedy filling, one word at a time. With n = 5, "ab cdef g" gives "ab ", then a break because 2
// + 4 exceeds 5, then "cdef g " because 4 + 1 just fits.
std::string SimpleTextMesh::Wrap(const std::string& text, int n) {
    if (n < 1) n = 1;
    const std::size_t limit = static_cast<std::size_t>(n);
    std::string out;
    out.reserve(text.size() + text.size() / limit + 2);
    std::size_t lineCount = 0;

    std::size_t begin = 0;
    for (;;) {
        const std::size_t space = text.find(' ', begin);
        const std::size_t end = space == std::string::npos ? text.size() : space;
        std::string word = text.substr(begin, end - begin);

        std::vector<std::size_t> starts = CodePointStarts(word);
        std::size_t length = starts.size() - 1;
        // A word of exactly n characters is not cut. With n = 3, "abcdefg" becomes "abc", "def"
        // and a rest "g" that stays in `word`, and the next word may join that rest on its line.
        while (length > limit) {
            if (lineCount > 0) {
                out += '\n';
                lineCount = 0;
            }
            out.append(word, 0, starts[limit]);
            out += '\n';
            // The offsets in `starts` belong to the old word, so they are computed again after the
            // erase.
            word.erase(0, starts[limit]);
            starts = CodePointStarts(word);
            length = starts.size() - 1;
        }
        lineCount += length;
        if (lineCount > limit) {
            out += '\n';
            lineCount = length;
        }
        out += word;
        out += ' ';

        if (space == std::string::npos) break;
        begin = space + 1;
    }
    return out;
}

void SimpleTextMesh::Awake() { mesh = GetComponent<Engine::TextMesh>(); }

Engine::TextMesh& SimpleTextMesh::Mesh() const {
    Engine::TextMesh* m = mesh.Get();
    if (!m) throw std::runtime_error("SimpleTextMesh on '" + gameObject().name + "': the object has no text mesh");
    return *m;
}

const std::string& SimpleTextMesh::Text() {
    // Captured once, on the first read without a stored text; later changes made directly to the
    // mesh do not alter it.
    if (!textOriginal) textOriginal = Mesh().text;
    return *textOriginal;
}

void SimpleTextMesh::Text(const std::string& value) {
    textOriginal = value;
    SetText(value);
}

void SimpleTextMesh::SetText(const std::string& inputText) { Mesh().text = Wrap(inputText, countCharInLine); }

void SimpleTextMesh::Show(const Logic::Args& args) {
    if (!args.empty()) {
        const std::string& text = Logic::ArgString(args, 0);
        textOriginal = text;
        SetText(text);
    }
    Mesh().enabled = true;
    IsShow(true);
}

void SimpleTextMesh::Hide(const Logic::Args&) {
    Mesh().enabled = false;
    IsShow(false);
}

const VantelBridge::OperationTable& SimpleTextMesh::Operations() {
    static const VantelBridge::OperationTable table =
        VantelBridge::OperationTable::Of<SimpleTextMesh>("SimpleTextMesh", VantelBridge::GameComponent::Operations())
            .AddCollecting("Show", &SimpleTextMesh::Show)
            .AddCollecting("Hide", &SimpleTextMesh::Hide)
            .Add("SetText", &SimpleTextMesh::SetText);
    return table;
}

}  // namespace VantelMotion
