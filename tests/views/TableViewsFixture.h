#pragma once
// A small table for the view tests: the real engine offscreen with a fixed frame time, a camera
// looking at the origin, a card template made like the game's, seats, a deck and a layout built
// on demand, and a recorder of view results.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/MainSettings.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/Time.h"
#include "logic/Args.h"
#include "model/Card.h"
#include "motion/SmoothMovement.h"
#include "motion/ZoltSimpleButton.h"
#include "views/BankController.h"
#include "views/CardOrvia.h"
#include "views/DeckController.h"
#include "views/Digital.h"
#include "views/FieldController.h"
#include "views/PlayerController.h"
#include "views/TimerController.h"
#include "views/art/CardArt.h"
#include "views/art/CardArtLibrary.h"
#include "tests/support/SceneTest.h"

namespace TableViewsTesting {

// A power of two, so sums of frame times are exact and every animation ends on a known frame.
inline constexpr float FrameTime = 0.0625f;

// Every result a component raises, with the game time it was raised at.
struct ResultLog {
    struct Entry {
        std::string name;
        Logic::Args args;
        double time;
        const void* sender;
    };
    std::vector<Entry> entries;
    std::vector<Logic::DLogicEvent::Subscription> subscriptions;

    void Listen(VantelBridge::IGameComponent& component) {
        subscriptions.push_back(component.ConnectOnResult([this](const void* sender, Logic::LogicEventArgs& record) {
            entries.push_back({record.EventName(), record.Args(), Engine::Time::TimeSinceStart(), sender});
        }));
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : entries) n += e.name == name ? 1 : 0;
        return n;
    }
    const Entry* Last(const std::string& name) const {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
};

class TableViewsTest : public TestSupport::SceneTest {
protected:
    void SetUp() override {
        OpenCameraScene(FrameTime);
        app->Step();  // one frame, so the frame time is the fixed one from here on
        VantelAccount::MainSettings::Reset();
        VantelAccount::MainSettings::SetCardClick(true);
        VantelArt::InstallCardArt();
    }

    void TearDown() override {
        app.reset();
        VantelAccount::MainSettings::Reset();
    }

    void Frames(int n) { app->StepFrames(n); }
    static double Now() { return Engine::Time::TimeSinceStart(); }

    // The card template: sprite of the theme's pictures, a flat collider of the picture's size,
    // a mover, a button and the card view. Switched off, as the game keeps it.
    VantelViews::CardOrvia& MakeTemplate(const std::string& theme = "satin") {
        Engine::GameObject* object = nullptr;
        {
            Engine::Scene::BuildScope build(Scene());
            object = &Scene().CreateObject("CardTemplate");
            object->transform().localPosition = {0, -20, 0};
            auto& sprite = object->AddComponent<Engine::SpriteRenderer>();
            sprite.SetCollection(VantelArt::CollectionName(theme));
            sprite.SetSprite(VantelArt::BackName(theme));
            object->AddComponent<Engine::BoxCollider>();
            object->AddComponent<VantelMotion::SmoothMovement>();
            object->AddComponent<VantelMotion::ZoltSimpleButton>();
            object->AddComponent<VantelViews::CardOrvia>();
        }
        object->SetActive(false);
        return *object->GetComponent<VantelViews::CardOrvia>();
    }

    // One card view made from the template, active and awake, face down.
    VantelViews::CardOrvia& MakeCard(VantelViews::CardOrvia& prototype, Engine::Vector3 world = {}) {
        Engine::GameObject& copy = Scene().Instantiate(prototype.gameObject());
        copy.SetActive(true);
        copy.transform().SetPosition(world);
        VantelViews::CardOrvia* view = copy.GetComponent<VantelViews::CardOrvia>();
        view->Show({Logic::Value("back")});
        return *view;
    }

    struct SeatParts {
        VantelViews::PlayerController* seat;
        Engine::GameObject* object;
    };

    // A seat at `position` whose hand runs from a to b (local to the seat).
    VantelViews::PlayerController& MakeSeat(VantelViews::CardOrvia& prototype, int id, bool openCard,
                                            Engine::Vector3 position, Engine::Vector3 a = {-5, 0, 0},
                                            Engine::Vector3 b = {5, 0, 0}, Engine::Vector3 direction = {1, 1, 0}) {
        Engine::GameObject* object = nullptr;
        {
            Engine::Scene::BuildScope build(Scene());
            object = &Scene().CreateObject("Seat" + std::to_string(id));
            object->transform().localPosition = position;
            Engine::GameObject& markerA = Scene().CreateObject("A", object);
            markerA.transform().localPosition = a;
            Engine::GameObject& markerB = Scene().CreateObject("B", object);
            markerB.transform().localPosition = b;
            Engine::GameObject& highlight = Scene().CreateObject("Highlight", object);
            auto& highlightSprite = highlight.AddComponent<Engine::SpriteRenderer>();
            highlightSprite.SetCollection("SATIN");
            highlightSprite.SetSprite("satin_back");
            Engine::GameObject& name = Scene().CreateObject("Name", object);
            auto& nameMesh = name.AddComponent<Engine::TextMesh>();
            Engine::GameObject& credits = Scene().CreateObject("Credits", object);
            credits.AddComponent<Engine::TextMesh>();
            auto& digital = credits.AddComponent<VantelViews::Digital>();
            auto& seat = object->AddComponent<VantelViews::PlayerController>();
            seat.cardPrototype = &prototype;
            seat.namePlayer = &nameMesh;
            seat.meshCredits = &digital;
            seat.selectSprite = &highlightSprite;
            seat.id = id;
            seat.openCard = openCard;
            seat.positionA = &markerA;
            seat.positionB = &markerB;
            seat.directionVector = direction;
        }
        return *object->GetComponent<VantelViews::PlayerController>();
    }

    // The screen point over a world point, for scripted presses.
    static Engine::Vector2 ScreenOf(Engine::Vector3 world) { return Engine::Camera::Main()->WorldToScreenPoint(world); }

    // Puts `count` cards of suit 0 into a seat's hand at once (as a restored hand), ids 0..count-1.
    std::vector<VantelConsole::CardPtr> FillHand(VantelViews::PlayerController& seat, VantelViews::CardOrvia& prototype,
                                                 int count, int suit = 0) {
        std::vector<VantelConsole::CardPtr> cards;
        std::vector<Logic::CardViewRef> views;
        for (int i = 0; i < count; ++i) {
            cards.push_back(VantelConsole::Card::Create(suit * 13 + i % 13, suit, i % 13));
            views.push_back(MakeCard(prototype, {0, -3, 0}).Ref());
        }
        seat.PlayerCardSync(seat.id, cards, views);
        return cards;
    }
};

// Close enough for positions written through float transforms.
inline ::testing::AssertionResult Near(Engine::Vector3 actual, Engine::Vector3 expected, float eps = 1e-4f) {
    if (std::fabs(actual.x - expected.x) <= eps && std::fabs(actual.y - expected.y) <= eps &&
        std::fabs(actual.z - expected.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace TableViewsTesting
