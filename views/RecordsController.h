#pragma once
// RecordsController: the records screen. Jumps into and out of view (SimpleMovement) and owns two
// sub-panels, the player's statistics (StatisticPlayer) and the name editor (PlayerNameEditor).
// Served by RecordsAssigner, which passes on only the results "button" and "end_records_name".
//
//   Show([name, account])   Account := element 1 when it is a PlayerAccount (none otherwise);
//                           jumps into view
//   Hide(args)              jumps out of view, then hides the statistics panel and the editor
//   LocalStatistic(enable)  true: hides the editor and shows the statistics panel with [Account];
//                           false: hides the statistics panel
//   ShowNameEdit(name)      hides the statistics panel and shows the editor with [name]
// (The two sub-panels stand in one place: only one of them is shown at a time.)
//   HideNameEdit()          hides the editor
//   ShowVerified(verified)  the statistics panel marks the credits "unverified" while false
// Results:
//   "button" [name]            a click of one of `buttons` (its scene object name, unchanged)
//   "button" ["statistics_close"]  any result of the statistics panel (its close button): the
//                              panel closes and the records screen stays
//   "end_records_name" [name]  the editor closed with "done"; its other results are dropped
//
// The scene sets: positionHide / positionShow (markers; the screen starts hidden), buttons,
// nameEditor, statisticPlayer (both on objects of their own, usually children of the screen).

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "motion/SimpleMovement.h"
#include "motion/ZoltSimpleButton.h"
#include "views/ScreenLinks.h"

namespace VantelAccount {
class PlayerAccount;
}

namespace VantelViews {

class PlayerNameEditor;
class StatisticPlayer;

class RecordsController : public VantelMotion::SimpleMovement {
public:
    ENGINE_COMPONENT(RecordsController)

    // The button name the statistics panel's close reaches the records state with.
    static constexpr const char* StatisticsClose = "statistics_close";

    std::vector<Engine::Ref<VantelMotion::ZoltSimpleButton>> buttons;
    Engine::Ref<PlayerNameEditor> nameEditor;
    Engine::Ref<StatisticPlayer> statisticPlayer;
    // Set by Show; read by LocalStatistic.
    std::shared_ptr<VantelAccount::PlayerAccount> Account;

    void Start() override;
    void Show(const Logic::Args& args) override;
    void Hide(const Logic::Args& args) override;
    void LocalStatistic(bool enable);
    void ShowNameEdit(const std::string& name);
    void HideNameEdit();
    void ShowVerified(bool verified);

    static const VantelBridge::OperationTable& Operations();
    const VantelBridge::OperationTable& ReachableOperations() const override { return Operations(); }

private:
    PlayerNameEditor& Editor() const;
    StatisticPlayer& Statistics() const;

    ScreenLinks links;
};

}  // namespace VantelViews
