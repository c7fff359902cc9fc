#pragma once
// What every table state shares: the in-game menu (show, hide, continue,
// restart, music, leave the table) and the device's back key. The turn states
// and the deal state derive from it.

#include "logic/VantelOrviaLogicAdvanced.h"

#include <string>

namespace Logic::Vantel {

class BaseGameBlock : public VantelOrviaLogicAdvanced {
public:
    // The in-game menu is open; while it is set the deal does not continue
    // and a robot's turn does not hand over to the hub.
    bool IsWait() const { return isWait; }
    void IsWait(bool value) { isWait = value; }
    // A restart or a return to the lobby has been asked for from this state.
    bool IsRestart() const { return isRestart; }
    void IsRestart(bool value) { isRestart = value; }

    // ["button", "escape"]: the back key opens or closes the menu.
    void Button(const Args& args) override;
    // ["menu_button", name]: a button of the in-game menu.
    void Mod(const Args& args) override;
    // "end_exit", "end_music", "end_restart": the curtain has covered the table.
    void End(const Args& args) override;

    // Leaves the table for the lobby; the interrupted game is forgotten.
    virtual void GotoLoby();

    void ButtonMenu(const std::string& nameButton);
    void ShowMenu();
    void HideMenu();
    void Switcher();
    void SwitchMusic();
    void Restart();

    // How fast this state's waits pass on screen ("normal", "fast", "instant"):
    // a change is raised as "on_pace" at once, and again when the in-game menu closes;
    // while the menu is open the pace is normal. Only waits shorten: the
    // game's events keep their order.
    void Pace(const std::string& pace);
    const std::string& Pace() const { return pace; }
    // The pace of the robots' moves the player chose.
    static const char* RobotPace();

protected:
    BaseGameBlock() = default;
    // Asks for a full-screen advertisement (the ad service spaces them out).
    static void RequestInterstitial();

private:
    bool isWait = false;
    bool isRestart = false;
    std::string pace = "normal";
};

}  // namespace Logic::Vantel
