#include "states/TopScore.h"

#include "services/core/ScoreMessages.h"

#include <nlohmann/json.hpp>

namespace Logic::Vantel {

void TopScore::OnEnter(const Args& args) {
    DoGlobalEvent(ScoreMessages::OnRpcGetTop);
    DoGlobalEvent("on_top_score_show");
}

void TopScore::Button(const Args& args) {
    const std::string name = ArgText(args, 1);
    if (name == "close" || name == "escape") SetActiveLogic("records", {"top_score"});
}

void TopScore::Response(const Args& args) {
    // No table to be had (no service, or it cannot be reached): the table says so.
    if (ArgText(args, 0) == "response_fail" && ArgText(args, 1) == "get_top") {
        DoGlobalEvent("on_top_score_set", {std::make_shared<nlohmann::json>()});  // a JSON null
        return;
    }
    if (ArgText(args, 0) != ScoreMessages::ResponseOk) return;
    DoGlobalEvent("on_top_score_set", {ArgObjectOrNull<nlohmann::json>(args, 1)});
}

void TopScore::OnExit(const Args& args) { DoGlobalEvent("on_top_score_hide"); }

} // namespace Logic::Vantel
