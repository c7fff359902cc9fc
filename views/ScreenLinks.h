#pragma once
// What the screens and overlays share: the subscriptions a screen holds on its
// buttons and sub-panels, and the names by which pressed buttons are reported.
//
// ScreenLinks ends every subscription when its screen is destroyed, so a button
// that outlives its screen never calls into it. A copy (a screen cloned from a
// template) starts with none: the clone subscribes again in its own start step.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "logic/DLogicEvent.h"
#include "motion/SimpleButtonEventArgs.h"
#include "motion/ZoltSimpleButton.h"

namespace VantelViews {

class ScreenLinks {
public:
    using ButtonHandler = VantelMotion::ButtonEvent<VantelMotion::ZoltSimpleButton>::Callback;

    ScreenLinks() = default;
    ScreenLinks(const ScreenLinks&) {}
    ScreenLinks& operator=(const ScreenLinks&) = delete;

    // Subscribes `handler` to the enabled click of every button in `list`.
    // A button that is not set (or gone) is skipped with a warning naming
    // `owner` and its place in the list.
    void ConnectClicks(const std::vector<Engine::Ref<VantelMotion::ZoltSimpleButton>>& list,
                       const ButtonHandler& handler, std::string_view owner) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            VantelMotion::ZoltSimpleButton* button = list[i].Get();
            if (button == nullptr) {
                Engine::Log::Warning(std::string(owner) + ": button " + std::to_string(i) +
                                     " of its list is not set in the scene; it reports nothing");
                continue;
            }
            buttons.push_back(button->OnClickEnable.Connect(handler));
        }
    }
    // The same for one button; nothing when it is not set.
    void ConnectClick(const Engine::Ref<VantelMotion::ZoltSimpleButton>& button, const ButtonHandler& handler,
                      std::string_view owner, std::string_view field) {
        if (VantelMotion::ZoltSimpleButton* b = button.Get()) {
            buttons.push_back(b->OnClickEnable.Connect(handler));
            return;
        }
        Engine::Log::Warning(std::string(owner) + ": " + std::string(field) +
                             " is not set in the scene; it reports nothing");
    }
    void Keep(Logic::DLogicEvent::Subscription subscription) { results.push_back(std::move(subscription)); }
    // Ends every subscription.
    void Clear() {
        buttons.clear();
        results.clear();
    }
    std::size_t Count() const { return buttons.size() + results.size(); }

    // The name a button is known by: its scene object's name.
    static std::string NameOf(const VantelMotion::ZoltSimpleButton& button) { return button.gameObject().name; }
    // ASCII letters lowered; everything else kept as it is.
    static std::string Lower(std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return text;
    }
    // "<Type> on '<object>'", for messages.
    static std::string Describe(std::string_view type, const Engine::GameObject& object) {
        return std::string(type) + " on '" + object.name + "'";
    }

private:
    std::vector<VantelMotion::ButtonEvent<VantelMotion::ZoltSimpleButton>::Subscription> buttons;
    std::vector<Logic::DLogicEvent::Subscription> results;
};

}  // namespace VantelViews
