#pragma once
// The game's named texts, process-wide. Each is filled with the translation
// whose id is the field's own name; an empty field counts as not yet filled.
// Once filled they keep their values for the life of the program.

#include <string>

class GameTexts {
public:
    static inline std::string textPlayersName;  // robot name sets: sets split by ';', names by ','
    static inline std::string textPlayerWin;    // deal winner message, "{0}" = the winner's name
    static inline std::string textRules;        // the rules of the game
    static inline std::string textMusicOn;
    static inline std::string textMusicOff;
    static inline std::string textYouWin;       // credits table title after a won game
    static inline std::string textYouLoss;      // ... after a lost game
    static inline std::string textClick;        // card input mode labels
    static inline std::string textDoubleClick;
    static inline std::string textMove;
    static inline std::string textEstablishingConnection;
    static inline std::string textSearchonOpponent;
    static inline std::string textNoConnection;
    static inline std::string textDisconnect;
    static inline std::string textRivalInternetError;
    static inline std::string textBadInternet;
    static inline std::string textInternetError;
    static inline std::string textWinDisconnect;
    static inline std::string textDisconnectTimeout;
    static inline std::string textNotEnoughMoney;
    static inline std::string textTheOpponentRefusedRevenge;
    static inline std::string textWaitOpponent;

    // Sets every field that is still empty to TextManager::GetString(its
    // name); fields that hold a value are left alone. This is the text
    // component's start step.
    static void FillFromTextManager();
    // Every field empty again (for tests).
    static void Clear();

    struct Field {
        const char* name;
        std::string* text;
    };
    // All 22 fields with their names, in declaration order.
    static const Field* Fields(size_t& count);
};
