#include "account/MainSettings.h"

#include "account/GameSaveData.h"
#include "account/StoreKeys.h"

void MainSettings::Load(const Logic::Vantel::GameSaveData& saveData) {
    music = FromStored(saveData.Get(StoreKeys::Music, 1));
    cardMoves = FromStored(saveData.Get(StoreKeys::CardMoves, 1));
    cardClick = FromStored(saveData.Get(StoreKeys::CardClick, 1));
    cardDoubleClick = FromStored(saveData.Get(StoreKeys::CardDoubleClick, 1));
    if (static_cast<int>(cardMoves) + static_cast<int>(cardClick) + static_cast<int>(cardDoubleClick) != 1) {
        cardClick = true;
        cardMoves = false;
        cardDoubleClick = false;
    }
    level = VantelConsole::RobotLevelFromCode(saveData.Get(StoreKeys::RobotLevel, 0))
                .value_or(VantelConsole::RobotLevel::Relaxed);
}

void MainSettings::SwitchLevel(Logic::Vantel::GameSaveData& saveData) {
    level = VantelConsole::NextRobotLevel(level);
    saveData.Set(StoreKeys::RobotLevel, VantelConsole::RobotLevelCode(level));
}

void MainSettings::SwitchCardMode(Logic::Vantel::GameSaveData& saveData) {
    if (cardClick) {
        cardClick = false;
        cardDoubleClick = true;
        cardMoves = false;
    } else if (cardDoubleClick) {
        cardClick = false;
        cardDoubleClick = false;
        cardMoves = true;
    } else {
        cardClick = true;
        cardDoubleClick = false;
        cardMoves = false;
    }
    saveData.Set(StoreKeys::CardMoves, ToStored(cardMoves));
    saveData.Set(StoreKeys::CardClick, ToStored(cardClick));
    saveData.Set(StoreKeys::CardDoubleClick, ToStored(cardDoubleClick));
}

void MainSettings::SwitchMusic(Logic::Vantel::GameSaveData& saveData) {
    music = !music;
    saveData.Set(StoreKeys::Music, ToStored(music));
}

void MainSettings::Reset() {
    music = false;
    cardMoves = false;
    cardClick = false;
    cardDoubleClick = false;
    level = VantelConsole::RobotLevel::Relaxed;
}
