#include "states/TopScore.h"

#include "services/core/ScoreMessages.h"
#include "logic/EventNames.h"

#include <nlohmann/json.hpp>

namespace Logic::Vantel {

void TopScore::OnEnter(const Args& args) {
    DoGlobalEvent(ScoreMessages::OnRpcGetTop);
    DoGlobalEvent(Events::OnTopScoreShow);
}

void TopScore::Button(const Args& args) {
    const std::string name = ArgText(args, 1);
    if (name == "close" || name == "escape") SetActiveLogic("records", {"top_score"});
}

void TopScore::Response(const Args& args) {
    // No table to be had (no service, or it cannot be reached): the table says so.
    if (ArgText(args, 0) == Answers::ResponseFail && ArgText(args, 1) == "get_top") {
        DoGlobalEvent(Events::OnTopScoreSet, {std::make_shared<nlohmann::json>()});  // a JSON null
        return;
    }
    if (ArgText(args, 0) != ScoreMessages::ResponseOk) return;
    DoGlobalEvent(Events::OnTopScoreSet, {ArgObjectOrNull<nlohmann::json>(args, 1)});
}

void TopScore::OnExit(const Args& args) { DoGlobalEvent(Events::OnTopScoreHide); }

}  // namespace Logic::Vantel
