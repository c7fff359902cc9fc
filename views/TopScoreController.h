#pragma once
// TopScoreController: the global top-score table, filled from the score server's reply. Jumps
// into and out of view (SimpleMovement). Served by TopScoreAssigner.
//
//   Show(args)     ResetText(), then jumps into view
//   Hide(args)     jumps out of view
//   SetData(data)  fills the rows from the reply {"top": [entries], "player": entry}, each entry
//                  {"rank": int from 1, "username": text, "score": int}:
//                  - every entry of "top" (at most countItems of them) fills the row of its rank
//                    (row rank - 1; the order in the array does not matter): "<rank>. <name>" and
//                    the score. An entry whose rank has no row (outside 1..countItems) shows
//                    nothing.
//                  - the player's own rank p: when p > countItems, the row countItems - 2 shows
//                    "..." in both cells and the last row the player's rank, name and score;
//                    then the player's row (p - 1, or the last row) takes selectColor. A rank
//                    of 0, or no "player" entry, highlights nothing.
//                  A reply of another shape is a failure naming what was expected; rows already
//                  written stay.
//                  No reply at all (absent or JSON null: the service cannot be reached) leaves the rows
//                  empty and says so on meshNotice.
//   ResetText()    every row's cells := empty text, white
// Result: a click of buttonClose raises "button" ["close"].
//
// The scene sets: positionHide / positionShow (markers; the table starts hidden), buttonClose,
// meshNames and meshScore (one text mesh per row, top row first, at least countItems each);
// optionally countItems (at least 2) and selectColor.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TextMesh.h"
#include "motion/SimpleMovement.h"
#include "motion/ZoltSimpleButton.h"
#include "views/ScreenLinks.h"

namespace VantelViews {

class TopScoreController : public VantelMotion::SimpleMovement {
public:
    ENGINE_COMPONENT(TopScoreController)

    Engine::Ref<VantelMotion::ZoltSimpleButton> buttonClose;
    int countItems = 11;
    std::vector<Engine::Ref<Engine::TextMesh>> meshNames;
    std::vector<Engine::Ref<Engine::TextMesh>> meshScore;
    Engine::Color selectColor{1.0f, 0.84f, 0.25f, 1.0f};
    // Says what the table shows: loading (from Show until SetData), unreachable (SetData with
    // no reply), empty (a reply without rows); empty text while rows are shown. May be absent.
    Engine::Ref<Engine::TextMesh> meshNotice;

    void Start() override;
    void Show(const Logic::Args& args) override;
    void Hide(const Logic::Args& args) override;
    void SetData(std::shared_ptr<nlohmann::json> data);
    void ResetText();

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    struct Entry {
        long long rank;
        std::string username;
        long long score;
    };
    Entry ReadEntry(const nlohmann::json& entry, const std::string& where) const;
    void CheckRows() const;
    void WriteRow(int row, const std::string& name, const std::string& score);
    void ColorRow(int row, Engine::Color color);
    void Notice(const std::string& text);

    ScreenLinks links;
};

}  // namespace VantelViews
