#include "views/PictureDrop.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "motion/StaticHelpers.h"
#include "services/core/GameTexts.h"
#include "views/Avatars.h"
#include "views/SmallMessage.h"

std::string PictureDrop::Text(const StaticHelpers::PictureOutcome& outcome) {
    using Problem = StaticHelpers::PictureProblem;
    switch (outcome.problem) {
        case Problem::None: return GameTexts::textPictureSet;
        case Problem::NotFound: return GameTexts::Format(GameTexts::textPictureNotFound, {outcome.file});
        case Problem::TooLarge:
            return GameTexts::Format(GameTexts::textPictureTooLarge,
                                     {outcome.file, std::to_string(StaticHelpers::kMaxPictureBytes >> 20)});
        case Problem::NotAPicture: return GameTexts::Format(GameTexts::textPictureNotAPicture, {outcome.file});
        case Problem::NotSaved: return GameTexts::textPictureNotSaved;
    }
    return GameTexts::textPictureNotSaved;
}

bool PictureDrop::SetPicture(const std::string& path, SmallMessage* box) {
    const StaticHelpers::PictureOutcome outcome = StaticHelpers::StorePicture(path, Avatars::FileName);
    if (!outcome.ok()) Engine::Log::Warning("The picture was not set: " + outcome.detail);
    if (box != nullptr) box->Show({Text(outcome)});
    return outcome.ok();
}

void PictureDrop::Start() {
    if (SmallMessage* box = message.Get()) {
        closed = box->ConnectOnResult([this](const void*, Logic::LogicEventArgs&) {
            if (SmallMessage* shownBox = message.Get()) shownBox->Hide({});
        });
    }
}

void PictureDrop::Update(float) {
    const std::vector<std::string>& dropped = Engine::Input::DroppedFiles();
    if (!dropped.empty()) SetPicture(dropped.front(), message.Get());
}
