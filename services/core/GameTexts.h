#pragma once
// The game's named texts, process-wide. Each is filled with the translation
// whose id is the field's own name; an empty field counts as not yet filled.
// Once filled they keep their values for the life of the program.

#include <string>
#include <vector>

class GameTexts {
public:
    static inline std::string textPlayersName;  // robot name sets: sets split by ';', names by ','
    static inline std::string textPlayerWin;    // deal winner message, "{0}" = the winner's name, "{1}" = the bank
    static inline std::string textRules;        // the rules of the game
    static inline std::string textMusicOn;
    static inline std::string textMusicOff;
    static inline std::string textYouWin;   // credits table title after a won game
    static inline std::string textYouLoss;  // ... after a lost game
    static inline std::string textClick;    // card input mode labels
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
    // Texts that tell the player what happened, each with its own form for the player
    // ("You ...") so that both read well:
    static inline std::string textYouWinDeal;     // the player won the deal, "{1}" = the bank taken
    static inline std::string textPlayerWinGame;  // credits table title, "{0}" won the game with "{1}" credits
    static inline std::string textPassNotice;     // "{0}" (a robot) passes and pays "{1}"
    static inline std::string textPassNoticeYou;  // the player passes and pays "{1}", and why
    static inline std::string textAccountBack;    // "{0}" credits back into the account, which holds "{1}"
    static inline std::string textAccountDebt;    // a debt of "{0}" taken from the account, which holds "{1}"
    // The top-score table's notice: waiting for the table, no service to be had, no scores yet.
    static inline std::string textTopScoreLoading;
    static inline std::string textTopScoreUnreachable;
    static inline std::string textTopScoreEmpty;
    static inline std::string textLeaveWarning;  // what leaving the table costs, asked before it is done
    static inline std::string textLeaveConfirm;  // the leave button's text while it asks
    // The player's picture: set, or not set and why ("{0}" = the file's name, "{1}" the most
    // megabytes a picture may have); the old picture stays.
    static inline std::string textPictureSet;
    static inline std::string textPicturePath;    // the settings' path field at rest
    static inline std::string textPictureChoose;  // the same row where a file picker chooses
    static inline std::string textPictureNotFound;
    static inline std::string textPictureTooLarge;
    static inline std::string textPictureNotAPicture;
    static inline std::string textPictureNotSaved;
    static inline std::string textSaveProblem;  // the player's progress cannot be saved, "{0}" = why

    // Sets every field that is still empty to TextManager::GetString(its
    // name); fields that hold a value are left alone. This is the text
    // component's start step.
    static void FillFromTextManager();
    // Every field empty again (for tests).
    static void Clear();
    // `text` with every "{i}" replaced by values[i].
    static std::string Format(std::string text, const std::vector<std::string>& values);

    struct Field {
        const char* name;
        std::string* text;
    };
    // Every field with its name, in declaration order.
    static const Field* Fields(size_t& count);
};
