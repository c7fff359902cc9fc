#pragma once
// "records": the player's own statistics and the name under which scores are
// published; opens the global table on request. Talks to the score service
// only through global events; its answers arrive as Response input.

#include "logic/VantelOrviaLogicAdvanced.h"

#include <string>

namespace Logic::Vantel {

class Records : public VantelOrviaLogicAdvanced {
public:
    // args empty: entered from the lobby; ("top_score"): back from the global table.
    void OnEnter(const Args& args) override;
    // "escape"/"close" close the curtain, "global" opens the global table,
    // "local" shows the own statistics, "progress" the progress charts in
    // their place (any other button takes the charts away again).
    void Button(const Args& args) override;
    // "end_curtain_back" -> lobby; ("end_records_name", name) -> CheckName.
    void End(const Args& args) override;
    // ("response_ok", json): a confirmed name; any answer whose second
    // element reads "init_ok": the connection is ready.
    void Response(const Args& args) override;

    void GetTop();
    // Stores the name at once and publishes it.
    void CheckName(const std::string& name);
    // ["response_player" or "response_game", reply]: the credits mark shows
    // whether the server's total of the player is the account's.
    void ShowVerified(const Args& args);

private:
    bool progressShown = false;
};

}  // namespace Logic::Vantel
