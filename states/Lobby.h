#pragma once
// "lobby": the main menu. A choice closes the foreground curtain with a
// result name; the switch happens when the curtain returns it.

#include "logic/VantelOrviaLogicAdvanced.h"

#include <string>

namespace Logic::Vantel {

class Lobby : public VantelOrviaLogicAdvanced {
public:
    void OnEnter(const Args& args) override;
    // args[1]: "new_game", "rules", "records", "options", "settings", "exit",
    // "escape" (the back key). Other names, "multiplayer" among them (there
    // is no network game), are ignored.
    void Button(const Args& args) override;
    // args[0]: the curtain's result ("end_curtain_new_game", ...).
    void End(const Args& args) override;
    void OnExit(const Args& args) override;

    void NewGame();
    void Rules();
    void Records();
    void Settings();
    // Stores the account under "account_data", then asks the program to end.
    void ApplicationQuit();

    float TimeCurtain() const { return timeCurtain; }
    const std::string& SelectTheme() const { return selectTheme; }

private:
    float timeCurtain = 0.5f;
    std::string selectTheme;
    std::string selectBoard;  // the card design last announced
};

}  // namespace Logic::Vantel
