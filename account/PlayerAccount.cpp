/*
 * Turns the account string into credits and counter records and back, and finds or creates the
 * records in between. Variant records and robot level records live in two separate vectors, told
 * apart by their code, and are searched from front to back. Reading goes through local values
 * first and touches the fields once the text has been accepted. Writing puts the head first, then
 * the variant records, then the level records that have counted something.
 */
#include "account/PlayerAccount.h"

#include "model/ModelErrors.h"
#include "model/TextParse.h"
#include "model/TextWriter.h"

#include <charconv>
#include <limits>
#include <stdexcept>

namespace VantelAccount {

namespace {

// The one way this file itself reports malformed text, so that callers can catch a single
// exception type; it does not return, which lets callers go on without an else.
[[noreturn]] void Fail(const std::string& why) {
    throw VantelConsole::FormatError("Error: Invalid account string: " + why);
}

struct Head {
    int total = 0;
    int tournament = 0;
    int resets = 0;
};

// Splits at '_' alone and leaves pieces after the third unread. The braces evaluate from left to
// right, so with several bad pieces the first one is reported.
Head ReadHead(std::string_view text) {
    const std::vector<std::string_view> pieces = VantelConsole::Split(text, '_');
    if (pieces.size() < 3) {
        Fail("the head " + VantelConsole::QuoteForError(text) + " has " + std::to_string(pieces.size()) +
             " pieces, 3 expected");
    }
    return Head{VantelConsole::ParseInt32(pieces[0], "CreditTotal"),
                VantelConsole::ParseInt32(pieces[1], "CreditTournament"),
                VantelConsole::ParseInt32(pieces[2], "NumberResetCredits")};
}

}  // namespace

PlayerAccount::AccountStatistics::AccountStatistics(int codeGame) : CodeGame(codeGame) {}

PlayerAccount::AccountStatistics::AccountStatistics(std::string_view data) { Parse(data); }

std::string PlayerAccount::AccountStatistics::NameGame() const { return "Game " + std::to_string(CodeGame); }

// Splitting at both separators makes the code just the first piece: "207:1_0_3_2_4" gives 207, 1,
// 0, 3, 2 and 4, the last being the hints. Which separator stands where is not checked.
void PlayerAccount::AccountStatistics::Parse(std::string_view parsestring) {
    const std::vector<std::string_view> pieces = VantelConsole::SplitAny(parsestring, "_:");
    if (pieces.size() < 5) {
        Fail("the record " + VantelConsole::QuoteForError(parsestring) + " has " + std::to_string(pieces.size()) +
             " pieces, 5 expected");
    }
    const int code = VantelConsole::ParseInt32(pieces[0], "CodeGame");
    const int gameWin = VantelConsole::ParseInt32(pieces[1], "nGameWin");
    const int gameLoss = VantelConsole::ParseInt32(pieces[2], "nGameLoss");
    const int tournamentWin = VantelConsole::ParseInt32(pieces[3], "nTournamentWin");
    const int tournamentLoss = VantelConsole::ParseInt32(pieces[4], "nTournamentLoss");
    const int hints = pieces.size() > 5 ? VantelConsole::ParseInt32(pieces[5], "nHints") : 0;
    // The fields are assigned only after the last piece has been read, so a failure halfway leaves
    // the old counters whole.
    CodeGame = code;
    nGameWin = gameWin;
    nGameLoss = gameLoss;
    nTournamentWin = tournamentWin;
    nTournamentLoss = tournamentLoss;
    nHints = hints;
}

// CodeGame does not count here: a record that has a code but no counts is still empty, and
// ToData() of the account relies on that.
bool PlayerAccount::AccountStatistics::Empty() const {
    return nGameWin == 0 && nGameLoss == 0 && nTournamentWin == 0 && nTournamentLoss == 0 && nHints == 0;
}

std::string PlayerAccount::AccountStatistics::ToData() const {
    std::string text;
    AppendData(text);
    return text;
}

void PlayerAccount::AccountStatistics::AppendData(std::string& text) const {
    VantelConsole::TextWriter writer(64);
    WriteData(writer);
    text += writer.Take();
}

void PlayerAccount::AccountStatistics::WriteData(VantelConsole::TextWriter& text) const {
    text.Int(CodeGame);
    text.Char(':');
    text.Int(nGameWin);
    text.Char('_');
    text.Int(nGameLoss);
    text.Char('_');
    text.Int(nTournamentWin);
    text.Char('_');
    text.Int(nTournamentLoss);
    // Left out at 0, which Parse() reads back as 0 from the missing sixth piece, so the value
    // survives the round trip either way.
    if (nHints != 0) {
        text.Char('_');
        text.Int(nHints);
    }
}

std::string PlayerAccount::AccountStatistics::ToString() const {
    return "[AccountStatistics: NameGame=" + NameGame() + ", CodeGame=" + std::to_string(CodeGame) +
           ", GameWin=" + std::to_string(nGameWin) + ", GameLoss=" + std::to_string(nGameLoss) +
           ", TournamentWin=" + std::to_string(nTournamentWin) + ", TournamentLoss=" + std::to_string(nTournamentLoss) +
           "]";
}

// Goes through SetItem(), so a code listed twice ends as one record instead of two that Parse()
// would refuse when the string is read back.
PlayerAccount::PlayerAccount(const std::vector<int>& codeGames) {
    for (int code : codeGames) {
        SetItem(code, AccountStatistics(code));
    }
}

PlayerAccount::PlayerAccount(std::string_view data) { Parse(data); }

// Searches the variant records only; a level code such as 207 is found through LevelItem() or
// LevelRecord().
PlayerAccount::AccountStatistics& PlayerAccount::Item(int code) {
    for (AccountStatistics& record : statistics) {
        if (record.CodeGame == code) {
            return record;
        }
    }
    throw std::out_of_range("Error: the account has no statistics for game code " + std::to_string(code));
}

const PlayerAccount::AccountStatistics& PlayerAccount::Item(int code) const {
    // Casting const away is harmless here, as the other overload only searches and changes
    // nothing; it keeps the search and its error in one place.
    return const_cast<PlayerAccount*>(this)->Item(code);
}

// For variant 7 at "Sharp" the code looked for is 100 x (1 + 1) + 7 = 207.
PlayerAccount::AccountStatistics& PlayerAccount::LevelItem(int code, VantelConsole::RobotLevel level) {
    const int levelCode = LevelCode(code, level);
    for (AccountStatistics& record : levelStatistics) {
        if (record.CodeGame == levelCode) {
            return record;
        }
    }
    // Growing the vector can move its records, so a reference from an earlier call must not be
    // used after this one.
    levelStatistics.emplace_back(levelCode);
    return levelStatistics.back();
}

// Returns a copy, so changing it does not change the account; use LevelItem() to count something.
PlayerAccount::AccountStatistics PlayerAccount::LevelRecord(int code, VantelConsole::RobotLevel level) const {
    const int levelCode = LevelCode(code, level);
    for (const AccountStatistics& record : levelStatistics) {
        if (record.CodeGame == levelCode) {
            return record;
        }
    }
    return AccountStatistics(levelCode);
}

bool PlayerAccount::HasItem(int code) const {
    for (const AccountStatistics& record : statistics) {
        if (record.CodeGame == code) {
            return true;
        }
    }
    return false;
}

void PlayerAccount::SetItem(int code, AccountStatistics record) {
    // `record` is the method's own copy, so the caller's record keeps its code. Setting it here
    // keeps the record findable under `code`.
    record.CodeGame = code;
    for (AccountStatistics& existing : statistics) {
        if (existing.CodeGame == code) {
            existing = record;
            return;
        }
    }
    statistics.push_back(record);
}

void PlayerAccount::Parse(std::string_view stringParse) {
    const std::vector<std::string_view> pieces = VantelConsole::Split(stringParse, '|');
    const Head head = ReadHead(pieces[0]);
    // New records are gathered in locals, so that a bad record late in the string leaves the
    // account as it was.
    std::vector<AccountStatistics> records;
    std::vector<AccountStatistics> levelRecords;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        AccountStatistics record(pieces[i]);
        for (const auto* list : {&records, &levelRecords, &statistics, &levelStatistics}) {
            for (const AccountStatistics& earlier : *list) {
                if (earlier.CodeGame == record.CodeGame) {
                    Fail("two records for game code " + std::to_string(record.CodeGame));
                }
            }
        }
        (record.CodeGame >= 100 ? levelRecords : records).push_back(record);
    }
    // Reached only when the head and all records have been read and no code came up twice.
    creditTotal = head.total;
    creditTournament = head.tournament;
    numberResetCredits = head.resets;
    statistics.insert(statistics.end(), records.begin(), records.end());
    levelStatistics.insert(levelStatistics.end(), levelRecords.begin(), levelRecords.end());
}

// Expects the head alone: in a whole account string such as "1250_500_0|7:1_0_3_2" the third piece
// at '_' would be "0|7:1", which is not an integer.
void PlayerAccount::ParseCurrent(std::string_view stringParse) {
    const Head head = ReadHead(stringParse);
    creditTotal = head.total;
    creditTournament = head.tournament;
    numberResetCredits = head.resets;
}

std::string PlayerAccount::ToData() const {
    // Sized for the longest text: an int takes up to 11 characters, so the head needs 3 x 11 + 2 =
    // 35, and a record with its '|', six numbers and five separators needs 1 + 66 + 5 = 72.
    VantelConsole::TextWriter text(36 + 72 * (statistics.size() + levelStatistics.size()));
    text.Int(creditTotal);
    text.Char('_');
    text.Int(creditTournament);
    text.Char('_');
    text.Int(numberResetCredits);
    for (const AccountStatistics& record : statistics) {
        text.Char('|');
        record.WriteData(text);
    }
    for (const AccountStatistics& record : levelStatistics) {
        // LevelItem() creates records at 0 just by being asked; skipping them keeps such a lookup
        // from changing the string. Variant records are written even at 0, so Item() still finds
        // them after reading back.
        if (!record.Empty()) {
            text.Char('|');
            record.WriteData(text);
        }
    }
    return text.Take();
}

int PlayerAccount::StartGame() {
    // Computed in long long because an int near its lower limit would overflow, which is
    // undefined; the result is then held at that limit. The total may go below 0: 300 becomes
    // -200, and topping up is left to TopUp().
    const long long total = static_cast<long long>(creditTotal) - CreditGames;
    creditTotal = total < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min() : static_cast<int>(total);
    // Replaces the credits of the game before; what was left there is not added to the total here.
    creditTournament = CreditGames;
    return CreditGames;
}

std::string PlayerAccount::ToString() const {
    return "[PlayerAccount: CreditTotal=" + std::to_string(creditTotal) +
           ", CreditTournament=" + std::to_string(creditTournament) +
           ", NumberResetCredits=" + std::to_string(numberResetCredits) + "]";
}

}  // namespace VantelAccount
