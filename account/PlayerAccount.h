#pragma once
// The human player's account: credits owned between games, credits carried
// in the game being played, and win/loss counters per variant (game code 7
// for "seven", 9 for "nine") and per robot level within each variant.
// Stored as one text line, the account string:
//   <CreditTotal>_<CreditTournament>_<NumberResetCredits>{|<code>:<gw>_<gl>_<tw>_<tl>[_<hints>]}
//   e.g. "1250_500_0|7:1_0_3_2|9:0_0_0_0|207:1_0_3_2_4"
// The records of one level carry the code 100 x (level + 1) + variant code
// (107 and 109 "Relaxed", 207 and 209 "Sharp", 307 and 309 "Master"), come
// after the variant records and are written once they count anything; the
// hints value is written only when it is not 0. So an account that never
// played above "Relaxed" nor asked for a hint keeps the variant records
// alone, as every earlier account string.
// Main thread only.

#include "model/RobotLevel.h"
#include "model/TextWriter.h"

#include <string>
#include <string_view>
#include <vector>

namespace VantelAccount {

class PlayerAccount {
public:
    static constexpr int CreditDefault = 500;  // the game selection tops CreditTotal up to this
    static constexpr int CreditGames = 500;    // a game's stake, and every seat's start credits
    static constexpr int Bet = 50;             // the ante of a deal and the price of a pass

    // One variant's counters: a plain record, fields read and written directly.
    class AccountStatistics {
    public:
        explicit AccountStatistics(int codeGame);  // counters 0
        // Reads "<code>:<gw>_<gl>_<tw>_<tl>". Throws FormatError.
        explicit AccountStatistics(std::string_view data);

        int CodeGame = 0;
        int nGameWin = 0;         // games ended with the human holding the most credits
        int nGameLoss = 0;        // games ended otherwise
        int nTournamentWin = 0;   // deals the human won
        int nTournamentLoss = 0;  // deals another seat won
        int nHints = 0;           // hints asked for during this variant's games

        // "Game <CodeGame>"; derived, never stored.
        std::string NameGame() const;
        // Reads pieces 0..4 split at '_' and ':', and piece 5 (hints) when
        // there is one (further pieces ignored). Throws FormatError with the
        // record unchanged.
        void Parse(std::string_view parsestring);
        // "<code>:<gw>_<gl>_<tw>_<tl>", then "_<hints>" when hints is not 0.
        std::string ToData() const;
        // Nothing counted yet.
        bool Empty() const;
        // Appends ToData() to `text`.
        void AppendData(std::string& text) const;
        void WriteData(VantelConsole::TextWriter& text) const;
        // "[AccountStatistics: NameGame=.., CodeGame=.., GameWin=.., GameLoss=..,
        //  TournamentWin=.., TournamentLoss=..]"
        std::string ToString() const;
    };

    // A new account with one record per code, in order; credits 0.
    explicit PlayerAccount(const std::vector<int>& codeGames);
    // Reads an account string. Throws FormatError.
    explicit PlayerAccount(std::string_view data);

    int CreditTotal() const { return creditTotal; }
    void SetCreditTotal(int value) { creditTotal = value; }
    int CreditTournament() const { return creditTournament; }
    void SetCreditTournament(int value) { creditTournament = value; }
    int NumberResetCredits() const { return numberResetCredits; }
    void SetNumberResetCredits(int value) { numberResetCredits = value; }

    // The variant records in insertion order. Valid until a record is added.
    const std::vector<AccountStatistics>& Statistics() const { return statistics; }
    // The record of variant `code` at robot level `level` (created at 0 when
    // absent). The reference is valid until a level record is added.
    AccountStatistics& LevelItem(int code, VantelConsole::RobotLevel level);
    // The same, without creating it: a record at 0 when absent.
    AccountStatistics LevelRecord(int code, VantelConsole::RobotLevel level) const;
    // The code under which the level records of variant `code` are stored.
    static int LevelCode(int code, VantelConsole::RobotLevel level) {
        return 100 * (VantelConsole::RobotLevelCode(level) + 1) + code;
    }
    // The record of `code`. Throws std::out_of_range when there is none.
    // The reference is valid until a record is added.
    AccountStatistics& Item(int code);
    const AccountStatistics& Item(int code) const;
    // Stores `record` under `code` (its CodeGame becomes `code`), replacing a
    // record there or appending a new one.
    void SetItem(int code, AccountStatistics record);
    bool HasItem(int code) const;

    // Replaces credits and records from an account string; on a malformed
    // string throws FormatError and changes nothing. Two records with one
    // code, fewer than three head pieces or five record pieces, a piece that
    // is not a 32-bit integer: all malformed.
    void Parse(std::string_view stringParse);
    // Reads the head "<total>_<tournament>_<resets>" into the three credit
    // fields (further pieces ignored). Throws FormatError, changing nothing.
    void ParseCurrent(std::string_view stringParse);
    // The account string.
    std::string ToData() const;
    // Pays the stake of a new game: CreditTotal - 500, CreditTournament 500.
    // Returns 500.
    int StartGame();
    // Below CreditDefault the account is topped up to it, so that the player can always play.
    void TopUp() {
        if (creditTotal < CreditDefault) creditTotal = CreditDefault;
    }
    // "[PlayerAccount: CreditTotal=.., CreditTournament=.., NumberResetCredits=..]"
    std::string ToString() const;

private:
    std::vector<AccountStatistics> statistics;
    std::vector<AccountStatistics> levelStatistics;  // codes 100 and above
    int creditTotal = 0;
    int creditTournament = 0;
    int numberResetCredits = 0;
};

}  // namespace VantelAccount
