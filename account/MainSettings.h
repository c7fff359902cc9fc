#pragma once
// The process-wide switches the player sets: music, the card input mode
// (exactly one of move, click, double click after Load) and how the robots
// play, the volumes and the robots' pace. All false (the robots "Relaxed",
// the volumes full, the pace normal) until Load(). Stored booleans
// are the integers 1 (true) and -1 (false); a stored value above 0 reads as
// true, an absent key as true. Main thread only.

#include "model/RobotLevel.h"

namespace VantelAccount {

class GameSaveData;

class MainSettings {
public:
    static bool Music() { return music; }
    static void SetMusic(bool value) { music = value; }
    static bool CardMoves() { return cardMoves; }
    static void SetCardMoves(bool value) { cardMoves = value; }
    static bool CardClick() { return cardClick; }
    static void SetCardClick(bool value) { cardClick = value; }
    static bool CardDoubleClick() { return cardDoubleClick; }
    static void SetCardDoubleClick(bool value) { cardDoubleClick = value; }

    // The player's volumes, in percent of the game's own loudness (0..100, 100
    // when never stored): the music, and the table's sounds (cards, deck,
    // counters). The music switch still silences both.
    static int MusicVolume() { return musicVolume; }
    static int SoundVolume() { return soundVolume; }
    // Clamps to 0..100 and writes "music_volume" / "sound_volume".
    static void SetMusicVolume(GameSaveData& saveData, int percent);
    static void SetSoundVolume(GameSaveData& saveData, int percent);

    // How fast the robots play: their pause and their card's way to the table
    // pass at 1, 3 or as many game steps a drawn frame as it takes.
    enum class Pace { Normal = 0, Fast = 1, Instant = 2 };
    static Pace RobotPace() { return pace; }
    static void SetRobotPace(Pace value) { pace = value; }
    // Normal -> Fast -> Instant -> Normal; writes "robot_pace".
    static void SwitchPace(GameSaveData& saveData);
    // "Normal", "Fast", "Instant".
    static const char* PaceName(Pace value);

    // The robots' level for new games; a resumed game keeps its own.
    static VantelConsole::RobotLevel Level() { return level; }
    static void SetLevel(VantelConsole::RobotLevel value) { level = value; }

    // The stored boolean encoding.
    static int ToStored(bool value) { return value ? 1 : -1; }
    static bool FromStored(int value) { return value > 0; }

    // Reads the four switches (absent keys read as 1); when not exactly one
    // card mode is on, the click mode is chosen. The robots' level reads as
    // "Relaxed" when absent or unknown, a volume out of 0..100 as the nearest
    // end, an unknown pace as normal. Corrections are not written.
    static void Load(const GameSaveData& saveData);
    // click -> double click -> move -> click; writes all three card keys.
    static void SwitchCardMode(GameSaveData& saveData);
    // Relaxed -> Sharp -> Master -> Relaxed; writes "robot_level".
    static void SwitchLevel(GameSaveData& saveData);
    // Inverts Music and writes "music".
    static void SwitchMusic(GameSaveData& saveData);
    // All four false again, as before Load (for tests).
    static void Reset();

private:
    static inline bool music = false;
    static inline bool cardMoves = false;
    static inline bool cardClick = false;
    static inline bool cardDoubleClick = false;
    static inline VantelConsole::RobotLevel level = VantelConsole::RobotLevel::Relaxed;
    static inline int musicVolume = 100;
    static inline int soundVolume = 100;
    static inline Pace pace = Pace::Normal;
};

}  // namespace VantelAccount
