#pragma once
// The two places that show progress charts.
//
// GameOverProgress: on the credits table, every seat's credits deal by deal in the game just
// played, starting from the credits each seat sat down with.
//   Show([game progress, [seat names]])  draws `chart`; a seat without a name is left out
//
// RecordsProgress: a panel of the records screen (in the statistics' place), the account's
// credits after each of the last games and the share of deals the player won in each variant
// over those games. Jumps in and out of view (SimpleMovement).
//   Show([progress history])  draws both charts, then jumps into view
//   Hide(args)                jumps out of view
// Result: a click of buttonClose raises "button" ["progress_close"].
//
// The scene sets: chart (GameOverProgress); accountChart, shareChart, variants (code and the
// language id of its name, one bar each), buttonClose, positionHide / positionShow
// (RecordsProgress).

#include <string>
#include <vector>

#include "bridge/GameComponent.h"
#include "engine/Object.h"
#include "motion/SimpleMovement.h"
#include "motion/ZoltSimpleButton.h"
#include "views/ProgressChart.h"
#include "views/ScreenLinks.h"

namespace VantelViews {

class GameOverProgress : public VantelBridge::GameComponent {
public:
    ENGINE_COMPONENT(GameOverProgress)

    Engine::Ref<ProgressChart> chart;

    void Show(const Logic::Args& args) override;
    void Hide(const Logic::Args& args) override;

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }
};

class RecordsProgress : public VantelMotion::SimpleMovement {
public:
    ENGINE_COMPONENT(RecordsProgress)

    struct Variant {
        int code = 0;
        std::string nameId;
    };

    RecordsProgress() = default;
    // A clone keeps the scene's links, not the subscription.
    RecordsProgress(const RecordsProgress& other)
        : VantelMotion::SimpleMovement(other),
          accountChart(other.accountChart),
          shareChart(other.shareChart),
          variants(other.variants),
          buttonClose(other.buttonClose) {}

    Engine::Ref<ProgressChart> accountChart;
    Engine::Ref<ProgressChart> shareChart;
    std::vector<Variant> variants;
    Engine::Ref<VantelMotion::ZoltSimpleButton> buttonClose;

    void Start() override;
    void Show(const Logic::Args& args) override;
    void Hide(const Logic::Args& args) override;

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    ScreenLinks links;
};

}  // namespace VantelViews
