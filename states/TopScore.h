#pragma once
// "top_score": the global top-score table, asked for on entry and filled from
// the score service's answer.

#include "logic/VantelOrviaLogicAdvanced.h"

namespace Logic::Vantel {

class TopScore : public VantelOrviaLogicAdvanced {
public:
    void OnEnter(const Args& args) override;
    // "close" -> back to "records" with ("top_score"). The back key is not handled here.
    void Button(const Args& args) override;
    // ("response_ok", json): the table's content.
    void Response(const Args& args) override;
    void OnExit(const Args& args) override;
};

}  // namespace Logic::Vantel
