/*
 * Ties each named text to its translation id through one table of names and pointers, which
 * filling, clearing and Fields all use. The ids come from the identifiers themselves, so renaming
 * a field also changes the id looked up in the language files. The language must be loaded before
 * the fill, because a lookup without one returns the id, and that then counts as a value.
 */
#include "services/core/GameTexts.h"

#include "services/core/TextManager.h"

#include <iterator>

// The identifier serves twice: textMove gives the name "textMove" and the address of
// GameTexts::textMove.
#define VANTEL_TEXT_FIELD(name) \
    GameTexts::Field { #name, &GameTexts::name }

namespace {
const GameTexts::Field fields[] = {
    VANTEL_TEXT_FIELD(textPlayersName),
    VANTEL_TEXT_FIELD(textPlayerWin),
    VANTEL_TEXT_FIELD(textRules),
    VANTEL_TEXT_FIELD(textMusicOn),
    VANTEL_TEXT_FIELD(textMusicOff),
    VANTEL_TEXT_FIELD(textYouWin),
    VANTEL_TEXT_FIELD(textYouLoss),
    VANTEL_TEXT_FIELD(textClick),
    VANTEL_TEXT_FIELD(textDoubleClick),
    VANTEL_TEXT_FIELD(textMove),
    VANTEL_TEXT_FIELD(textEstablishingConnection),
    VANTEL_TEXT_FIELD(textSearchonOpponent),
    VANTEL_TEXT_FIELD(textNoConnection),
    VANTEL_TEXT_FIELD(textDisconnect),
    VANTEL_TEXT_FIELD(textRivalInternetError),
    VANTEL_TEXT_FIELD(textBadInternet),
    VANTEL_TEXT_FIELD(textInternetError),
    VANTEL_TEXT_FIELD(textWinDisconnect),
    VANTEL_TEXT_FIELD(textDisconnectTimeout),
    VANTEL_TEXT_FIELD(textNotEnoughMoney),
    VANTEL_TEXT_FIELD(textTheOpponentRefusedRevenge),
    VANTEL_TEXT_FIELD(textWaitOpponent),
    VANTEL_TEXT_FIELD(textYouWinDeal),
    VANTEL_TEXT_FIELD(textPlayerWinGame),
    VANTEL_TEXT_FIELD(textPassNotice),
    VANTEL_TEXT_FIELD(textPassNoticeYou),
    VANTEL_TEXT_FIELD(textAccountBack),
    VANTEL_TEXT_FIELD(textAccountDebt),
    VANTEL_TEXT_FIELD(textTopScoreLoading),
    VANTEL_TEXT_FIELD(textTopScoreUnreachable),
    VANTEL_TEXT_FIELD(textTopScoreEmpty),
    VANTEL_TEXT_FIELD(textLeaveWarning),
    VANTEL_TEXT_FIELD(textLeaveConfirm),
    VANTEL_TEXT_FIELD(textPictureSet),
    VANTEL_TEXT_FIELD(textPicturePath),
    VANTEL_TEXT_FIELD(textPictureChoose),
    VANTEL_TEXT_FIELD(textPictureNotFound),
    VANTEL_TEXT_FIELD(textPictureTooLarge),
    VANTEL_TEXT_FIELD(textPictureNotAPicture),
    VANTEL_TEXT_FIELD(textPictureNotSaved),
    VANTEL_TEXT_FIELD(textSaveProblem),
};
}  // namespace

const GameTexts::Field* GameTexts::Fields(size_t& count) {
    count = std::size(fields);
    return fields;
}

void GameTexts::FillFromTextManager() {
    for (const Field& field : fields) {
        // An id without a translation comes back as itself, so the field then holds its own name
        // and later fills skip it until it is cleared.
        if (field.text->empty()) *field.text = TextManager::GetString(field.name);
    }
}

void GameTexts::Clear() {
    for (const Field& field : fields) field.text->clear();
}

std::string GameTexts::Format(std::string text, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search resumes behind the inserted value; otherwise a value containing its own mark
        // would be replaced forever. "{0} pays {1}" with "Ann" and "5" becomes "Ann pays 5", and a
        // mark without a value stays as written.
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size()))
            text.replace(at, mark.size(), values[i]);
    }
    return text;
}
