#pragma once
// StatisticPlayer: the records screen's panel of the player's own numbers, summed over every
// game variant. Jumps into and out of view (SimpleMovement); the records screen shows it with
// the account and reports any of its results as its close button.
//
//   Show([account])  credits := the account's CreditTotal (0 when negative); games, wins, losses
//                    := the sums of nGameWin + nGameLoss, nGameWin, nGameLoss over the account's
//                    statistics; coeficient := wins / games with two decimals ("0.70"; "0.00"
//                    without games), rounded half up; then jumps into view. Element 0 must be a
//                    PlayerAccount.
//   Hide(args)       jumps out of view
// Result: a click of buttonClose raises "close" (no arguments).
//
// The scene sets: positionHide / positionShow (markers; the panel starts hidden), buttonClose,
// and the text meshes credits, totalGames, totalWin, totalLose, coeficient.

#include <string>

#include "engine/Object.h"
#include "engine/TextMesh.h"
#include "motion/SimpleMovement.h"
#include "motion/ZoltSimpleButton.h"
#include "views/ScreenLinks.h"

class StatisticPlayer : public SimpleMovement {
public:
    ENGINE_COMPONENT(StatisticPlayer)

    Engine::Ref<ZoltSimpleButton> buttonClose;
    Engine::Ref<Engine::TextMesh> credits;
    Engine::Ref<Engine::TextMesh> totalGames;
    Engine::Ref<Engine::TextMesh> totalWin;
    Engine::Ref<Engine::TextMesh> totalLose;
    Engine::Ref<Engine::TextMesh> coeficient;

    void Start() override;
    void Show(const Logic::Args& args) override;

    // wins / games with two decimals, rounded half up ("0.00" for no games).
    static std::string FormatRatio(long long wins, long long games);

    static const OperationTable& Operations();
    const OperationTable& ReachableOperations() const override { return Operations(); }

private:
    ScreenLinks links;
};
