#pragma once
// StatisticPlayer: the records screen's panel of the player's own numbers, per game variant
// and in total. Jumps into and out of view (SimpleMovement); the records screen shows it with
// the account and reports any of its results as its close button.
//
//   Show([account])  credits := the account's CreditTotal (0 when negative); for each variant
//                    column and for the total: games, wins, losses := nGameWin + nGameLoss,
//                    nGameWin, nGameLoss (of that variant; summed over the account's variants
//                    for the total), rate := wins / games as a whole percentage ("70%"; "0%"
//                    without games), rounded half up; then jumps into view. Element 0 must be
//                    a PlayerAccount; a variant the account does not hold shows zeros.
//                    Each LevelRow := "<wins>/<games> · <rate>" of the games played
//                    against robots of its level, summed over the variants shown.
//   Hide(args)       jumps out of view
//   ShowVerified(verified)  the `unverified` mark beside the credits: shown while false
//                    (the score server's total of the player differs from the account),
//                    hidden while true; hidden until first told
// Result: a click of buttonClose raises "close" (no arguments).
//
// The scene sets: positionHide / positionShow (markers; the panel starts hidden), buttonClose,
// the text meshes credits (and the mark unverified) and totalGames, totalWin, totalLose, coeficient (the total column),
// one VariantColumn per game code shown, and one LevelRow per robot level shown.

#include <string>
#include <vector>

#include "engine/Object.h"
#include "model/RobotLevel.h"
#include "engine/TextMesh.h"
#include "motion/SimpleMovement.h"
#include "motion/ZoltSimpleButton.h"
#include "views/ScreenLinks.h"

namespace VantelViews {

class StatisticPlayer : public VantelMotion::SimpleMovement {
public:
    ENGINE_COMPONENT(StatisticPlayer)

    Engine::Ref<VantelMotion::ZoltSimpleButton> buttonClose;
    Engine::Ref<Engine::TextMesh> credits;
    Engine::Ref<Engine::TextMesh> unverified;
    Engine::Ref<Engine::TextMesh> totalGames;
    Engine::Ref<Engine::TextMesh> totalWin;
    Engine::Ref<Engine::TextMesh> totalLose;
    Engine::Ref<Engine::TextMesh> coeficient;

    // One variant's figures.
    struct VariantColumn {
        int codeGame = 0;
        Engine::Ref<Engine::TextMesh> games, wins, losses, rate;
    };
    std::vector<VariantColumn> variants;

    // One robot level's games, over the variants of `variants`.
    struct LevelRow {
        VantelConsole::RobotLevel level = VantelConsole::RobotLevel::Relaxed;
        Engine::Ref<Engine::TextMesh> figures;
    };
    std::vector<LevelRow> levels;

    void Start() override;
    void Show(const Logic::Args& args) override;
    void ShowVerified(bool verified);

    // wins / games as a whole percentage, rounded half up ("0%" for no games).
    static std::string FormatRate(long long wins, long long games);

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    ScreenLinks links;
};

}  // namespace VantelViews
