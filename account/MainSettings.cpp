/*
 * Holds the player's switches in static fields and moves them to and from the key/value store.
 * Load() fills the fields from the store and corrects what it finds, in memory alone. The setters
 * and switches here change the field first and then store the field's new value, so a volume is
 * stored already clamped. None of them calls Save(), so making a change durable is left to the
 * caller.
 */
#include "account/MainSettings.h"

#include "account/GameSaveData.h"
#include "account/StoreKeys.h"

#include <algorithm>

namespace VantelAccount {

void MainSettings::Load(const GameSaveData& saveData) {
    music = FromStored(saveData.Get(StoreKeys::Music, 1));
    cardMoves = FromStored(saveData.Get(StoreKeys::CardMoves, 1));
    cardClick = FromStored(saveData.Get(StoreKeys::CardClick, 1));
    cardDoubleClick = FromStored(saveData.Get(StoreKeys::CardDoubleClick, 1));
    // With none of the three keys stored each reads as 1, the sum is 3 and the click mode is
    // chosen; with all three stored as -1 the sum is 0 and the result is the same.
    if (static_cast<int>(cardMoves) + static_cast<int>(cardClick) + static_cast<int>(cardDoubleClick) != 1) {
        cardClick = true;
        cardMoves = false;
        cardDoubleClick = false;
    }
    level = VantelConsole::RobotLevelFromCode(saveData.Get(StoreKeys::RobotLevel, 0))
                .value_or(VantelConsole::RobotLevel::Relaxed);
    musicVolume = std::clamp(saveData.Get(StoreKeys::MusicVolume, 100), 0, 100);
    soundVolume = std::clamp(saveData.Get(StoreKeys::SoundVolume, 100), 0, 100);
    const int storedPace = saveData.Get(StoreKeys::RobotPace, 0);
    pace = storedPace == 1 ? Pace::Fast : storedPace == 2 ? Pace::Instant : Pace::Normal;
}

void MainSettings::SetMusicVolume(GameSaveData& saveData, int percent) {
    musicVolume = std::clamp(percent, 0, 100);
    saveData.Set(StoreKeys::MusicVolume, musicVolume);
}

void MainSettings::SetSoundVolume(GameSaveData& saveData, int percent) {
    soundVolume = std::clamp(percent, 0, 100);
    saveData.Set(StoreKeys::SoundVolume, soundVolume);
}

void MainSettings::SwitchPace(GameSaveData& saveData) {
    pace = pace == Pace::Normal ? Pace::Fast : pace == Pace::Fast ? Pace::Instant : Pace::Normal;
    saveData.Set(StoreKeys::RobotPace, static_cast<int>(pace));
}

const char* MainSettings::PaceName(Pace value) {
    switch (value) {
        case Pace::Fast: return "Fast";
        case Pace::Instant: return "Instant";
        default: return "Normal";
    }
}

void MainSettings::SwitchLevel(GameSaveData& saveData) {
    level = VantelConsole::NextRobotLevel(level);
    saveData.Set(StoreKeys::RobotLevel, VantelConsole::RobotLevelCode(level));
}

void MainSettings::SwitchCardMode(GameSaveData& saveData) {
    if (cardClick) {
        cardClick = false;
        cardDoubleClick = true;
        cardMoves = false;
    } else if (cardDoubleClick) {
        cardClick = false;
        cardDoubleClick = false;
        cardMoves = true;
    } else {
        // Also reached when no mode is on, as after Reset(), so that a switch ends with exactly
        // one mode on.
        cardClick = true;
        cardDoubleClick = false;
        cardMoves = false;
    }
    // All three keys are written because Load() judges them together: a 1 left under the previous
    // mode would make the sum 2 and bring back the click mode.
    saveData.Set(StoreKeys::CardMoves, ToStored(cardMoves));
    saveData.Set(StoreKeys::CardClick, ToStored(cardClick));
    saveData.Set(StoreKeys::CardDoubleClick, ToStored(cardDoubleClick));
}

void MainSettings::SwitchMusic(GameSaveData& saveData) {
    music = !music;
    saveData.Set(StoreKeys::Music, ToStored(music));
}

void MainSettings::Reset() {
    music = false;
    cardMoves = false;
    cardClick = false;
    cardDoubleClick = false;
    level = VantelConsole::RobotLevel::Relaxed;
    musicVolume = 100;
    soundVolume = 100;
    pace = Pace::Normal;
}

}  // namespace VantelAccount
