// The German and the Russian texts, longer than the English ones, on every
// screen at every screen shape from 4:3 to 20:9: the lobby, the game choice, the rules,
// the settings, the records with the name editor and the statistics, the top
// players, the table with its hint, notices, game menu and leave question, the
// deal's message and the credits table at the game's end. Every text drawn
// that reaches the screen lies wholly on it, inside the button it labels and
// inside the panel it stands on. A screenshot of each screen in each of the
// two languages goes to screens/.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "E2eSupport.h"
#include "account/StoreKeys.h"
#include "app/game/GameScene.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "motion/ZoltSimpleButton.h"
#include "views/CardOrvia.h"
#include "views/PlayerController.h"
#include "views/TopScoreController.h"

namespace GameTesting {
namespace {

namespace N = VantelGame::Names;

struct ScreenShape {
    int width, height;
};

struct Case {
    const char* language;
    const char* newGame;  // the lobby's first button in that language
    ScreenShape shape;
};

struct Rect {
    float x0, y0, x1, y1;  // screen pixels
    bool Within(const Rect& o) const {
        constexpr float slack = 1.0f;
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
    bool Holds(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    bool Meets(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class LanguageLayout : public E2eTest, public ::testing::WithParamInterface<Case> {
protected:
    Rect OnScreen(const Engine::Bounds& b) const {
        Engine::Camera* camera = Engine::Camera::Main();
        const Engine::Vector2 a = camera->WorldToScreenPoint({b.min().x, b.max().y, 0});
        const Engine::Vector2 c = camera->WorldToScreenPoint({b.max().x, b.min().y, 0});
        return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
    }

    static std::string PathOf(const Engine::GameObject& object) {
        std::string path = object.name;
        for (const Engine::GameObject* p = object.parent(); p != nullptr; p = p->parent()) path = p->name + "/" + path;
        return path;
    }

    // The button face a text labels: the sprite of the button object it sits on.
    static const Engine::SpriteRenderer* ButtonFace(const Engine::TextMesh& text) {
        const Engine::GameObject* parent = text.gameObject().parent();
        if (parent == nullptr || parent->GetComponent<VantelMotion::ZoltSimpleButton>() == nullptr) return nullptr;
        const auto* face = parent->GetComponent<Engine::SpriteRenderer>();
        return face != nullptr && face->enabled ? face : nullptr;
    }

    // The panel picture ("Panel") of the nearest screen or box above the text.
    static const Engine::SpriteRenderer* PanelOf(const Engine::TextMesh& text) {
        for (const Engine::GameObject* p = text.gameObject().parent(); p != nullptr; p = p->parent())
            if (const Engine::GameObject* panel = p->FindChild("Panel"))
                if (const auto* picture = panel->GetComponent<Engine::SpriteRenderer>();
                    picture != nullptr && picture->enabled)
                    return picture;
        return nullptr;
    }

    // Every text drawn now that reaches the screen: on the screen, inside the
    // button it labels, and inside the panel it stands on (a text whose middle
    // lies on that panel). Texts wholly off screen belong to hidden screens.
    void ExpectTextsFit(const std::string& where) {
        const int w = Engine::Screen::Width(), h = Engine::Screen::Height();
        const Rect screen{0, 0, float(w), float(h)};
        int checked = 0;
        for (const Engine::TextMesh* text : app->scene()->FindObjectsOfType<Engine::TextMesh>()) {
            if (!text->enabled || text->text.empty() || text->color.a <= 0) continue;
            const Rect r = OnScreen(text->GetBounds());
            if (!r.Meets(screen)) continue;
            ++checked;
            const std::string what = where + ": " + PathOf(text->gameObject()) + " \"" + text->text + "\"";
            EXPECT_TRUE(r.Within(screen)) << what << " runs off the " << w << "x" << h << " screen";
            if (const Engine::SpriteRenderer* face = ButtonFace(*text)) {
                EXPECT_TRUE(r.Within(OnScreen(face->GetBounds()))) << what << " runs past its button";
            } else if (const Engine::SpriteRenderer* panel = PanelOf(*text)) {
                const Rect box = OnScreen(panel->GetBounds());
                if (box.Holds((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2)) {
                    EXPECT_TRUE(r.Within(box)) << what << " runs past its panel";
                }
            }
        }
        EXPECT_GT(checked, 0) << where << ": no text on screen";
    }

    std::string Suffix() const {
        return "_" + std::to_string(GetParam().shape.width) + "x" + std::to_string(GetParam().shape.height);
    }

    void Screen(const std::string& name) {
        ExpectTextsFit(name);
        Shot(std::string("50_") + GetParam().language + "_" + name + Suffix());
    }

    void Visit(const std::string& button, const std::string& state, const std::string& panel, const std::string& name) {
        Press(N::Lobby, button);
        ASSERT_TRUE(WaitForScreen(state, panel)) << "state " << State();
        Screen(name);
    }
    void BackToLobby() {
        Key(Engine::BackKey);
        ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
    }

    // Plays the player's cards by tap until the game is over, looking at the
    // texts at every turn of the player's, at the deal's message and at the
    // credits table.
    void PlayToTheEnd() {
        bool messageSeen = false;
        const bool over = StepUntil(
            [&] {
                const std::string state = State();
                if (state == "PlayerRun") {
                    VantelViews::PlayerController& me = Seat(0);
                    if (!me.IsActivePlayer || me.IsBusy) return false;
                    const std::vector<VantelViews::CardOrvia*> cards = PlayableCards();
                    if (cards.empty()) return false;
                    ExpectTextsFit("table, the player's turn");
                    const std::size_t before = me.Hand().size();
                    TapAt(ScreenOf(cards.front()->transform().position()));
                    StepUntil([&] { return Seat(0).Hand().size() == before - 1; }, 30);
                } else if (state == "TournamentOver" && PanelShown(N::MessageBox)) {
                    if (!messageSeen) Screen("deal_over");
                    messageSeen = true;
                    ExpectTextsFit("deal over");
                    Press(N::MessageBox, N::MessageClose);
                    StepUntil([&] { return State() != "TournamentOver"; }, 200);
                } else if (state == "GameOver" && PanelShown(N::Credits)) {
                    Frames(30);  // the counters finish counting
                    Screen("game_over");
                    return true;
                }
                return false;
            },
            120000);
        EXPECT_TRUE(over) << "the game did not reach its credits table; state " << State();
        EXPECT_TRUE(messageSeen);
    }
};

TEST_P(LanguageLayout, EveryScreenFitsItsTexts) {
    RestartAtSize(GetParam().shape.width, GetParam().shape.height);
    app->store().SetString(StoreKeys::Language, GetParam().language);
    Start(CardMode::Click, /*tutorial=*/true);
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
    ASSERT_EQ(
        app->scene()->Find(N::Lobby)->FindChild("new_game")->FindChild("label")->GetComponent<Engine::TextMesh>()->text,
        GetParam().newGame);
    Screen("lobby");

    Visit("rules", "Rules", N::Rules, "rules");
    BackToLobby();
    Visit("new_game", "SelectGame", N::SelectGame, "select_game");
    BackToLobby();
    Visit("settings", "Settings", N::Settings, "settings");
    BackToLobby();
    Visit("records", "Records", N::Records, "records_name_editor");
    BackToLobby();
    app->store().SetString(StoreKeys::MyName, "Anneliese");
    Visit("records", "Records", N::Records, "records");
    Press(N::Records, "global");
    ASSERT_TRUE(WaitForScreen("TopScore", N::TopScore)) << "state " << State();
    Screen("top_score");
    Key(Engine::BackKey);
    ASSERT_TRUE(WaitForScreen("Records", N::Records)) << "state " << State();
    BackToLobby();

    Press(N::Lobby, "new_game");
    ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame)) << "state " << State();
    Press(N::SelectGame, "seven");
    ASSERT_TRUE(StepUntil([&] { return State() == "PlayerRun" && Seat(0).IsActivePlayer && !Seat(0).IsBusy; }, 3000))
        << "state " << State();
    Frames(40);
    Screen("table");
    Press(Require(N::MenuButton));
    ASSERT_TRUE(StepUntil([&] { return PanelShown(N::GameMenu); }, 300)) << "no game menu";
    Frames(10);
    Screen("game_menu");
    Press(N::GameMenu, "exit");  // asks first
    Frames(10);
    Screen("leave_question");
    Press(N::GameMenu, "close");
    ASSERT_TRUE(StepUntil([&] { return !PanelShown(N::GameMenu); }, 300));
    PlayToTheEnd();
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const auto& [language, newGame] : {std::pair{"german", "Neues Spiel"}, std::pair{"russian", "Новая игра"}})
        for (ScreenShape shape : {ScreenShape{1280, 720}, ScreenShape{1920, 1080}, ScreenShape{1440, 1080},
                                  ScreenShape{2400, 1080}, ScreenShape{800, 600}, ScreenShape{1280, 576}})
            cases.push_back({language, newGame, shape});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, LanguageLayout, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.language) + "_" + std::to_string(param.param.shape.width) +
                                    "x" + std::to_string(param.param.shape.height);
                         });

}  // namespace
}  // namespace GameTesting
