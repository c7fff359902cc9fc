/*
 * Turns the first file dropped in a frame into the player's picture and tells the player how it
 * went. Update passes the path to SetPicture, which has StorePicture do the work, logs a failure
 * and shows the wording chosen by Text. Start subscribes to the message box's result, so that the
 * box hides when it reports one.
 */
#include "views/PictureDrop.h"

#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "motion/StaticHelpers.h"
#include "services/core/GameTexts.h"
#include "views/Avatars.h"
#include "views/SmallMessage.h"

namespace VantelViews {

namespace {
// A file name short enough for the message box: a long one keeps its start and its end.
std::string ShortName(const std::string& name) {
    // Up to 23 characters stay whole, since 10 + 3 + 10 would save nothing; a name of 24 becomes
    // 23.
    constexpr std::size_t kKeep = 10;
    std::vector<std::size_t> starts;  // of the UTF-8 characters
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a cut never splits a
    // character.
    for (std::size_t i = 0; i < name.size(); ++i)
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (starts.size() <= 2 * kKeep + 3) return name;
    return name.substr(0, starts[kKeep]) + "..." + name.substr(starts[starts.size() - kKeep]);
}
}  // namespace

std::string PictureDrop::Text(const VantelMotion::StaticHelpers::PictureOutcome& outcome) {
    using Problem = VantelMotion::StaticHelpers::PictureProblem;
    const std::string file = ShortName(outcome.file);
    switch (outcome.problem) {
        case Problem::None: return GameTexts::textPictureSet;
        case Problem::NotFound: return GameTexts::Format(GameTexts::textPictureNotFound, {file});
        case Problem::TooLarge:
            // The shift by 20 turns bytes into whole mebibytes for the text.
            return GameTexts::Format(GameTexts::textPictureTooLarge,
                                     {file, std::to_string(VantelMotion::StaticHelpers::kMaxPictureBytes >> 20)});
        case Problem::NotAPicture: return GameTexts::Format(GameTexts::textPictureNotAPicture, {file});
        case Problem::NotSaved: return GameTexts::textPictureNotSaved;
    }
    return GameTexts::textPictureNotSaved;
}

bool PictureDrop::SetPicture(const std::string& path, SmallMessage* box) {
    const VantelMotion::StaticHelpers::PictureOutcome outcome =
        VantelMotion::StaticHelpers::StorePicture(path, Avatars::FileName);
    if (!outcome.ok()) Engine::Log::Warning("The picture was not set: " + outcome.detail);
    if (box != nullptr) box->Show({Text(outcome)});
    return outcome.ok();
}

void PictureDrop::Start() {
    if (SmallMessage* box = message.Get()) {
        // The handler reads message again when it runs instead of holding the raw pointer, and
        // does nothing if the reference is empty by then.
        closed = box->ConnectOnResult([this](const void*, Logic::LogicEventArgs&) {
            if (SmallMessage* shownBox = message.Get()) shownBox->Hide({});
        });
    }
}

void PictureDrop::Update(float) {
    const std::vector<std::string>& dropped = Engine::Input::DroppedFiles();
    if (!dropped.empty()) SetPicture(dropped.front(), message.Get());
}

}  // namespace VantelViews
