#pragma once
// TopScoreAssigner: the assigner of the top-score table (TopScoreController).
//
//   "on_top_score_show" [...]  -> Show(the event's list)
//   "on_top_score_hide" [...]  -> Hide(the event's list)
//   "on_top_score_set" [data]  -> SetData(data)   (a parsed JSON value)
// Results: any result reaches the active state as [result name, element 0].

#include "bridge/AssignerBase.h"

namespace VantelBridge {

class TopScoreAssigner : public AssignerBase {
public:
    ENGINE_COMPONENT(TopScoreAssigner)

    void HandleOnGlobalEvent(const void* sender, Logic::LogicEventArgs& args) override;
    void HandleOnResult(const void* sender, Logic::LogicEventArgs& args) override;
};

}  // namespace VantelBridge
