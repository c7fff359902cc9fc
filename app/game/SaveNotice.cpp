/*
 * Compares the store's count of save problem episodes with the count already told, once a frame,
 * and shows or hides the box to match.
 */
#include "app/game/SaveNotice.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "services/core/GameTexts.h"
#include "views/SmallMessage.h"

std::string SaveNotice::Text(const std::string& reason) {
    return GameTexts::Format(GameTexts::textSaveProblem, {reason});
}

void SaveNotice::Start() {
    if (VantelViews::SmallMessage* box = message.Get()) {
        closed = box->ConnectOnResult([this](const void*, Logic::LogicEventArgs&) {
            if (VantelViews::SmallMessage* shownBox = message.Get()) shownBox->Hide({});
            // Keeps Update from hiding the box again. episodesTold stays as it is, so the same
            // episode does not reopen it.
            shown = false;
        });
    }
}

void SaveNotice::Update(float) {
    Engine::Application* app = Engine::Application::Current();
    VantelViews::SmallMessage* box = message.Get();
    if (app == nullptr || box == nullptr) return;
    const Engine::KeyValueStore& store = app->store();
    if (store.SaveProblemEpisodes() > episodesTold && !store.SaveProblem().empty()) {
        // Takes over the store's count instead of adding one: a rise from 1 to 3 between two
        // frames gives one message.
        episodesTold = store.SaveProblemEpisodes();
        const std::string text = Text(store.SaveProblem());
        box->Show({text});
        shown = true;
        Engine::Log::Warning("Told the player: " + text);
    } else if (shown && store.SaveProblem().empty()) {
        box->Hide({});
        shown = false;
    }
}
