#include "states/Records.h"

#include "account/StoreKeys.h"
#include "model/GameReplay.h"
#include "services/core/ScoreMessages.h"
#include "logic/EventNames.h"
#include "states/ProgressKeeping.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Logic::Vantel {

void Records::OnEnter(const Args& args) {
    progressShown = false;
    // The credits shown are those the next game is played from: the top-up the game
    // selection gives is given here already, so the figure does not change on its own.
    Account()->TopUp();
    const std::string name = SaveData().Get(StoreKeys::MyName, std::string());
    DoGlobalEvent(Events::OnRecordsShow, {name, Account()});
    if (!args.empty()) {
        DoGlobalEvent(Events::OnRecordsLocal, {true});
        return;
    }
    // The server's total of the player, to tell whether it matches the account.
    DoGlobalEvent(ScoreMessages::OnRpcGetPlayer);
    DoGlobalEvent(Events::OnCurtainBackSet, {0.5f, 1.5f});
    DoGlobalEvent(Events::OnCurtainForeSet, {0.0f, 0.5f});
    if (name.empty()) {
        DoGlobalEvent(Events::OnRecordsEditShow, {name});
    } else {
        DoGlobalEvent(Events::OnRecordsLocal, {true});
    }
}

void Records::Button(const Args& args) {
    if (!ArgIs<std::string>(args, 1)) return;
    const std::string& name = ArgString(args, 1);
    // The progress charts share the place of the statistics and the name editor: one at a time.
    if (name == "progress") {
        progressShown = true;
        DoGlobalEvent(Events::OnRecordsLocal, {false});
        DoGlobalEvent(Events::OnRecordsEditHide);
        DoGlobalEvent(Events::OnRecordsProgressShow, {ProgressKeeping::History(SaveData())});
        return;
    }
    if (progressShown) {
        progressShown = false;
        DoGlobalEvent(Events::OnRecordsProgressHide);
    }
    if (name == "escape" || name == "close") {
        DoGlobalEvent(Events::OnCurtainForeSet, {1.0f, 0.5f, Answers::EndCurtainBack});
    } else if (name == "global") {
        GetTop();
    } else if (name == "local") {
        DoGlobalEvent(Events::OnRecordsLocal, {true});
    } else if (name == "name") {
        // The name can be changed at any time: the editor opens with the stored name.
        DoGlobalEvent(Events::OnRecordsEditShow, {SaveData().Get(StoreKeys::MyName, std::string())});
    } else if (name == "statistics_close") {
        // The statistics panel closes; the records screen stays.
        DoGlobalEvent(Events::OnRecordsLocal, {false});
    }
}

void Records::End(const Args& args) {
    const std::string result = ArgText(args, 0);
    if (result == Answers::EndCurtainBack) {
        DoGlobalEvent(Events::OnRecordsHide);
        SetActiveLogic("lobby");
    } else if (result == Answers::EndRecordsName) {
        CheckName(ArgString(args, 1));
    }
}

void Records::Response(const Args& args) {
    const std::string kind = ArgText(args, 0);
    if (kind == ScoreMessages::ResponsePlayer || kind == Answers::ResponseGame) ShowVerified(args);
    if (kind == ScoreMessages::ResponseOk) {
        auto reply = ArgObjectOrNull<nlohmann::json>(args, 1);
        if (reply && reply->is_object()) {
            auto cmd = reply->find(ScoreMessages::Cmd);
            if (cmd != reply->end() && cmd->is_string() && cmd->get<std::string>() == ScoreMessages::SetUsername) {
                auto username = reply->find(ScoreMessages::Username);
                if (username == reply->end() || !username->is_string()) {
                    throw InvalidCastError("Score service confirmed a name without a text \"username\": " +
                                           reply->dump());
                }
                const std::string confirmed = username->get<std::string>();
                SaveData().Set(StoreKeys::MyName, confirmed);
                SaveData().Set(StoreKeys::UsernameSave, confirmed);
                DoGlobalEvent(Events::OnRecordsEditHide);
                DoGlobalEvent(Events::OnRecordsLocal, {true});
            }
        }
    }
    if (args.size() > 1 && args[1].ToText() == ScoreMessages::InitOk) {
        DoGlobalEvent(Events::OnRecordsEditHide);
        DoGlobalEvent(Events::OnRecordsLocal, {true});
    }
}

void Records::ShowVerified(const Args& args) {
    // The player's figures, or an accepted game's: both carry the server's total.
    const auto reply = ArgObjectOrNull<nlohmann::json>(args, 1);
    if (!reply || !reply->is_object()) return;
    const auto credits = reply->find(ScoreMessages::Credits);
    if (credits == reply->end() || !credits->is_number_integer()) return;
    const long long total = credits->get<long long>();
    // The account shown is topped up as the game selection would top it up;
    // the server's total counts as the same figure then.
    const long long shown = std::max<long long>(total, VantelConsole::GameAccountRules::TopUpTo);
    DoGlobalEvent(Events::OnRecordsVerified, {shown == Account()->CreditTotal()});
}

void Records::GetTop() {
    DoGlobalEvent(Events::OnRecordsLocal, {false});
    DoGlobalEvent(Events::OnRecordsGettop);
    SetActiveLogic("top_score");
}

void Records::CheckName(const std::string& name) {
    SaveData().Set(StoreKeys::MyName, name);
    DoGlobalEvent(ScoreMessages::OnSocket, {ScoreMessages::HardBit, true});
    DoGlobalEvent(ScoreMessages::OnSocket, {ScoreMessages::Init});
    DoGlobalEvent(Events::OnRecordLoading, {true});
    DoGlobalEvent(ScoreMessages::OnRpcSetName, {name});
}

}  // namespace Logic::Vantel
