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
    if (ArgText(args, 0) != ScoreMessages::ResponseOk) return;
    DoGlobalEvent("on_top_score_set", {ArgObjectOrNull<nlohmann::json>(args, 1)});
}

void TopScore::OnExit(const Args& args) { DoGlobalEvent("on_top_score_hide"); }

} // namespace Logic::Vantel
