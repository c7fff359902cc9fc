#pragma once
// SimpleTextMesh: shows a long text on a text mesh broken into lines of at
// most countCharInLine word characters, since the text mesh does not wrap.
//
//   Show(args)  with a first element (a text): that text is kept as the
//               original and shown wrapped; an empty list shows the present
//               text again. Then the text mesh draws.
//   Hide(args)  the text mesh stops drawing.
//   Text        the original text (the text mesh's present text until one
//               was set); writing it wraps and shows it.
//
// Wrapping (Wrap): the text is split at every space (only the space; other
// white space stays inside words; consecutive spaces give empty words). Only
// word characters count towards a line, so a line holds up to n word
// characters plus the single spaces between them; every word is followed by
// one space, also the last. A word longer than n is cut into pieces of n on
// lines of their own. Characters are counted as UTF-8 code points and words
// are cut only between code points, so a translated text is never broken
// inside a letter.

#include <optional>
#include <string>

#include "bridge/GameComponent.h"
#include "bridge/OperationTable.h"
#include "engine/Object.h"
#include "engine/TextMesh.h"

namespace VantelMotion {

class SimpleTextMesh : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(SimpleTextMesh)

    int countCharInLine = 50;
    // The text mesh on the same object, found when the component is created.
    Engine::Ref<Engine::TextMesh> mesh;

    void Awake() override;

    const std::string& Text();
    void Text(const std::string& value);

    void Show(const Logic::Args& args) override;
    void Hide(const Logic::Args& args) override;
    // Wraps `inputText` and puts the result into the text mesh.
    void SetText(const std::string& inputText);

    // The wrapped form of `text` for lines of `n` word characters. An `n`
    // below 1 is taken as 1 (a line always holds at least one character).
    static std::string Wrap(const std::string& text, int n);

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    Engine::TextMesh& Mesh() const;
    std::optional<std::string> textOriginal;
};

}  // namespace VantelMotion
