// The menu screens: the lobby's picture set by the shown language and its button names, the game
// selection, the settings texts, the account panel, the avatar picture from the data folder,
// the seat arrangement and the table cover. Reached through the real assigners.

#include <cstdlib>
#include <fstream>
#include <optional>
#include <tuple>

#include "bridge/AccountAssigner.h"
#include "bridge/GameplayAssigner.h"
#include "bridge/LobbyAssigner.h"
#include "bridge/ScreenPlayerAssigner.h"
#include "bridge/SelectGameAssigner.h"
#include "bridge/SettingsAssigner.h"
#include "bridge/UniversalAssigner.h"
#include "engine/Image.h"
#include "motion/SmoothMovement.h"
#include "services/core/TextManager.h"
#include "tests/views/ScreenViewsFixture.h"
#include "views/AccountController.h"
#include "views/Avatars.h"
#include "views/GameplayController.h"
#include "views/LobbyController.h"
#include "views/PlayerController.h"
#include "views/ScreenPlayerController.h"
#include "views/SelectGameController.h"
#include "views/SettingsController.h"

using namespace ScreenViewsTesting;

namespace {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
public:
    // Copies the old value before changing anything, because setenv and unsetenv may invalidate
    // the pointer getenv returned. A null value removes the variable for the object's lifetime.
    ScopedEnv(const char* name, const char* value) : key(name) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // A variable that did not exist before is removed again rather than left behind as an empty
    // one.
    ~ScopedEnv() {
        if (previous)
            ::setenv(key, previous->c_str(), 1);
        else
            ::unsetenv(key);
    }
    // Not copyable, since each copy would restore the variable in its own destructor, the first of
    // them too early.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* key;
    // Empty means the variable was not set at all, which is different from being set to an empty
    // string.
    std::optional<std::string> previous;
};

}  // namespace

// ---- lobby -----------------------------------------------------------------------------------

// The lobby's picture sets follow the language the texts are shown in, not the system's.
class LobbyLanguageTest : public ScreenViewsTest {
protected:
    // The loader that was installed before SetUp; TearDown moves it back in.
    TextManager::ResourceLoader previous;
    // Set by BuildLobby and owned by the scene. A second BuildLobby in the same test points them
    // at the newer lobby.
    Engine::TextMesh *vantelTitle = nullptr, *vantelCaption = nullptr, *ninesTitle = nullptr, *hiddenCaption = nullptr;

    // The base fixture comes first, as it starts the engine; the fake language files are then in
    // place before a test calls LoadLanguage.
    void SetUp() override {
        ScreenViewsTest::SetUp();
        previous = TextManager::SetResourceLoader([](const std::string& path) -> std::optional<std::string> {
            // Both languages get the same one-entry catalogue: the tests need the load to succeed
            // and never look at the texts themselves.
            if (path == "Languages/english.txt" || path == "Languages/russian.txt")
                return "msgid \"a\"\nmsgstr \"b\"\n";
            // Any other path counts as a missing resource.
            return std::nullopt;
        });
    }
    // The real loader goes back before the texts are reset, and the base TearDown, which destroys
    // the application, runs last.
    void TearDown() override {
        TextManager::SetResourceLoader(std::move(previous));
        TextManager::Reset();
        ScreenViewsTest::TearDown();
    }
    // Builds a lobby with one title per picture set. Build also runs a frame, so the view has
    // chosen its set by the time this returns; load the language before calling it.
    void BuildLobby() {
        Build([&] {
            Engine::GameObject& hidden = Object("LobbyHidden", {0, 30, 0});
            Engine::GameObject& shown = Object("LobbyShown", {0, 0, 0});
            Engine::GameObject& lobby = Object("Lobby");
            auto& view = lobby.AddComponent<VantelViews::LobbyController>();
            view.positionHide = &hidden;
            view.positionShow = &shown;
            Engine::GameObject& vantel = Object("VantelTitle", {}, &lobby);
            vantelTitle = &vantel.AddComponent<Engine::TextMesh>();
            vantelCaption = &Text("Caption", &vantel);  // below a picture of the set: off too
            hiddenCaption = &Text("Hidden", &vantel);   // drawn by neither language
            // Switched off before the view first runs, so the test can tell whether turning a set
            // on wrongly revives a part that the scene had disabled.
            hiddenCaption->enabled = false;
            Engine::GameObject& nines = Object("NinesTitle", {}, &lobby);
            ninesTitle = &nines.AddComponent<Engine::TextMesh>();
            // Only the title objects are listed. The captions are their children, so the view has
            // to reach below each listed object to switch the whole set.
            view.spritesVantel = {&vantel};
            view.spritesNines = {&nines};
            lobby.AddComponent<VantelBridge::LobbyAssigner>();
        });
    }
    // True expects the Vantel set on and the Nines set off, false the reverse. The hidden caption
    // must stay off in both cases.
    void ExpectDrawn(bool vantel) {
        EXPECT_EQ(vantelTitle->enabled, vantel);
        EXPECT_EQ(vantelCaption->enabled, vantel);
        EXPECT_EQ(ninesTitle->enabled, !vantel);
        EXPECT_FALSE(hiddenCaption->enabled);
    }
};

TEST_F(LobbyLanguageTest, ExactlyOnePictureSetIsDrawnAfterTheShownLanguage) {
    // In the first two rows the system and shown languages disagree: a Russian system showing
    // English must draw the Vantel set, an English system showing Russian the Nines set. The third
    // row has a system language that is neither of the two.
    for (const auto& [system, shown, vantel] :
         {std::tuple{"ru_RU.UTF-8", "english", true}, std::tuple{"en_US.UTF-8", "russian", false},
          std::tuple{"de_DE.UTF-8", "english", true}}) {
        SCOPED_TRACE(std::string(system) + ", shown " + shown);
        ScopedEnv lang("LANG", system);
        // LANGUAGE and LC_ALL take precedence over LANG where they are set, so they are removed to
        // let LANG alone describe the system language, whatever machine runs the test.
        ScopedEnv language("LANGUAGE", nullptr);
        ScopedEnv all("LC_ALL", nullptr);
        ASSERT_TRUE(TextManager::LoadLanguage(shown));
        // Each round adds a new lobby to the same scene; the checks follow the newest one through
        // the fixture's pointers.
        BuildLobby();
        ExpectDrawn(vantel);
    }
}

TEST_F(LobbyLanguageTest, ALanguageChosenLaterBringsTheOtherSetBackAtTheNextShow) {
    ASSERT_TRUE(TextManager::LoadLanguage("english"));
    BuildLobby();
    ExpectDrawn(true);
    ASSERT_TRUE(TextManager::LoadLanguage("russian"));
    // The lobby is already built here, so the picture set has to be chosen again on show and not
    // just once at the start. The arguments have no effect on the result.
    Raise("on_lobby_show", {"ignored", 3});
    ExpectDrawn(false);
    Raise("on_lobby_hide");
    // This time the language changes while the lobby is hidden, and the change is expected to
    // appear with the next show.
    ASSERT_TRUE(TextManager::LoadLanguage("english"));
    Raise("on_lobby_show", {"ignored", 3});
    ExpectDrawn(true);
}

TEST_F(ScreenViewsTest, LobbyReportsButtonNamesUnchangedAndJumpsInAndOut) {
    VantelViews::LobbyController* view = nullptr;
    Build([&] {
        Engine::GameObject& hidden = Object("LobbyHidden", {0, 30, 0});
        Engine::GameObject& shown = Object("LobbyShown", {0, 0, 0});
        Engine::GameObject& lobby = Object("Lobby", {0, 30, 0});
        view = &lobby.AddComponent<VantelViews::LobbyController>();
        view->positionHide = &hidden;
        view->positionShow = &shown;
        // The names differ only in case, so any case folding would make the two results equal. The
        // buttons are 1 unit wide and 4 apart, so a tap can't hit both.
        view->buttons = {&Button("new_game", {-2, 0, 0}, &lobby), &Button("New_Game", {2, 0, 0}, &lobby)};
        lobby.AddComponent<VantelBridge::LobbyAssigner>();
    });
    Raise("on_lobby_show", {"ignored", 3});
    EXPECT_TRUE(view->IsShow());
    // Raise runs a single frame, so a sliding panel would still be on its way here.
    EXPECT_EQ(view->transform().localPosition, (Engine::Vector3{0, 0, 0})) << "a jump, not a slide";
    Raise("on_game_menu_music", {false});  // reaches SwitchMusic, which shows nothing here

    // Tap takes the button's world position at the moment of the call. The buttons move with the
    // lobby, so it has to be shown first.
    Tap(*view->buttons[0]);
    Tap(*view->buttons[1]);
    // An assert and not an expect, because the lines below index into the list.
    ASSERT_EQ(Inputs().size(), 2u);
    EXPECT_EQ(Inputs()[0].args, (Logic::Args{"button", "new_game"}));
    EXPECT_EQ(Inputs()[1].args, (Logic::Args{"button", "New_Game"})) << "the lobby keeps the scene's case";

    Raise("on_lobby_hide");
    EXPECT_EQ(view->transform().localPosition, (Engine::Vector3{0, 30, 0}));
}

// ---- game selection --------------------------------------------------------------------------

TEST_F(ScreenViewsTest, SelectionScreenReportsItsButtons) {
    VantelViews::SelectGameController* view = nullptr;
    Build([&] {
        Engine::GameObject& hidden = Object("SelectHidden", {30, 0, 0});
        Engine::GameObject& shown = Object("SelectShown", {0, 0, 0});
        Engine::GameObject& screen = Object("Select", {30, 0, 0});
        view = &screen.AddComponent<VantelViews::SelectGameController>();
        view->positionHide = &hidden;
        view->positionShow = &shown;
        // One lower-case and one capitalised name show that this screen, too, passes names on as
        // the scene has them.
        view->buttons = {&Button("seven", {-2, 0, 0}, &screen), &Button("Nine", {2, 0, 0}, &screen)};
        screen.AddComponent<VantelBridge::SelectGameAssigner>();
    });
    // The panel starts at its hidden place, x = 30, and the buttons are its children, so they come
    // to x = -2 and 2 only once it is shown.
    Raise("on_select_show");
    Tap(*view->buttons[0]);
    Tap(*view->buttons[1]);
    ASSERT_EQ(Inputs().size(), 2u);
    EXPECT_EQ(Inputs()[0].args, (Logic::Args{"button", "seven"}));
    EXPECT_EQ(Inputs()[1].args, (Logic::Args{"button", "Nine"}));
    Raise("on_select_hide");
    EXPECT_FALSE(view->IsShow());
    EXPECT_EQ(view->transform().localPosition, (Engine::Vector3{30, 0, 0}));
}

// ---- settings --------------------------------------------------------------------------------

class SettingsTest : public ScreenViewsTest {
protected:
    // Leaves the panel built but hidden, so each test writes its settings first and then raises
    // the show event itself.
    void SetUp() override {
        ScreenViewsTest::SetUp();
        Build([this] {
            Engine::GameObject& hidden = Object("SettingsHidden", {0, -30, 0});
            Engine::GameObject& shown = Object("SettingsShown", {0, 0, 0});
            Engine::GameObject& panel = Object("Settings", {0, -30, 0});
            view = &panel.AddComponent<VantelViews::SettingsController>();
            view->positionHide = &hidden;
            view->positionShow = &shown;
            view->meshMusicState = &Text("MusicState", &panel, {0, 1, 0});
            view->meshMovesState = &Text("MovesState", &panel, {0, -1, 0});
            // One capitalised name and one already in lower case, so the lowering can be seen to
            // change the first and leave the second alone.
            view->buttons = {&Button("Music", {-2, 0, 0}, &panel), &Button("moves", {2, 0, 0}, &panel)};
            panel.AddComponent<VantelBridge::SettingsAssigner>();
        });
    }
    VantelViews::SettingsController* view = nullptr;
};

// One row of switch settings with the two texts they should give. The rows fill it by position, so
// the order of the four flags matters.
struct SettingsCase {
    bool music, moves, click, doubleClick;
    const char* musicText;
    const char* movesText;
};

// Adds the parameter to the settings fixture, so every row gets a freshly started engine and
// panel.
class SettingsTextTest : public SettingsTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsTextTest, ShowWritesTheSwitchesTexts) {
    const SettingsCase& c = GetParam();
    // All four switches are written in every row, so no result depends on the defaults that Reset
    // leaves.
    VantelAccount::MainSettings::SetMusic(c.music);
    VantelAccount::MainSettings::SetCardMoves(c.moves);
    VantelAccount::MainSettings::SetCardClick(c.click);
    VantelAccount::MainSettings::SetCardDoubleClick(c.doubleClick);
    // The texts are checked one frame after the event, without waiting for the panel to arrive:
    // they must be written when the show begins.
    Raise("on_settings_show");
    EXPECT_EQ(view->meshMusicState->text, c.musicText);
    EXPECT_EQ(view->meshMovesState->text, c.movesText);
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingsTextTest,
                         ::testing::Values(SettingsCase{false, false, true, false, "Music: off", "Play a card: tap"},
                                           SettingsCase{true, false, false, true, "Music: on",
                                                        "Play a card: double tap"},
                                           SettingsCase{true, true, false, false, "Music: on", "Play a card: drag"},
                                           // Dragging wins over a tap mode that is also on.
                                           SettingsCase{false, true, true, false, "Music: off", "Play a card: drag"}));

TEST_F(SettingsTest, ShowWhileShownRefreshesWithoutMovingAndRefreshEventRewritesTexts) {
    VantelAccount::MainSettings::SetCardClick(true);
    Raise("on_settings_show");
    // 20 frames of 0.0625 s are 1.25 s, enough for the panel to come to rest before its position
    // is compared exactly.
    Frames(20);
    ASSERT_EQ(view->transform().localPosition, (Engine::Vector3{0, 0, 0}));

    VantelAccount::MainSettings::SetMusic(true);
    // Changing a setting does not by itself touch the panel here; this event is what makes it read
    // the settings again.
    Raise("on_settings_refresh");
    EXPECT_EQ(view->meshMusicState->text, "Music: on");

    // The tap mode is switched off as well, so that double tap is the only mode left on.
    VantelAccount::MainSettings::SetCardClick(false);
    VantelAccount::MainSettings::SetCardDoubleClick(true);
    Raise("on_settings_show");
    EXPECT_EQ(view->meshMovesState->text, "Play a card: double tap");
    // Checked frame by frame: a slide started over from the hidden place could be back at the
    // origin by the end, and a single late check would miss it.
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        EXPECT_EQ(view->transform().localPosition, (Engine::Vector3{0, 0, 0}));
    }

    Tap(*view->buttons[0]);
    Tap(*view->buttons[1]);
    ASSERT_EQ(Inputs().size(), 2u);
    EXPECT_EQ(Inputs()[0].args, (Logic::Args{"button", "music"})) << "the settings panel lowers the case";
    EXPECT_EQ(Inputs()[1].args, (Logic::Args{"button", "moves"}));

    Raise("on_settings_hide");
    Frames(20);
    EXPECT_EQ(view->transform().localPosition, (Engine::Vector3{0, -30, 0}));
}

// ---- account panel ---------------------------------------------------------------------------

TEST_F(ScreenViewsTest, AccountPanelSlidesAlongItsPathAndNamesResultsAfterButtons) {
    VantelViews::AccountController* view = nullptr;
    Build([&] {
        Engine::GameObject& hidden = Object("AccountHidden", {-30, 0, 0});
        Engine::GameObject& shown = Object("AccountShown", {0, 0, 0});
        // Starts at neither end of the path, so the exact positions below can only come from the
        // slides.
        Engine::GameObject& panel = Object("Account", {5, 5, 0});
        panel.AddComponent<VantelMotion::SmoothMovement>();
        view = &panel.AddComponent<VantelViews::AccountController>();
        view->positionHide = &hidden;
        view->positionShow = &shown;
        view->buttons = {&Button("Close", {0, 0, 0}, &panel)};
        panel.AddComponent<VantelBridge::AccountAssigner>();
    });
    Raise("on_account_show");
    // 12 frames of 0.0625 s make 0.75 s, and Raise has already run one more.
    Frames(12);  // more than the 0.5 s slide
    EXPECT_EQ(view->transform().localPosition, (Engine::Vector3{0, 0, 0}));
    Tap(*view->buttons[0]);
    ASSERT_EQ(Inputs().size(), 1u);
    // The capital letter survives here, unlike in the settings panel.
    EXPECT_EQ(Inputs()[0].args, (Logic::Args{"button", "Close"}));
    Raise("on_account_hide");
    Frames(12);
    EXPECT_EQ(view->transform().localPosition, (Engine::Vector3{-30, 0, 0}));
}

// ---- avatar ----------------------------------------------------------------------------------

class AvatarTest : public ScreenViewsTest {
protected:
    void SetUp() override {
        ScreenViewsTest::SetUp();
        auto art = Engine::SpriteCollection::Create("AVATARTEST");
        // 100 pixels at scale 1.5 cover 1.5 units, so an unscaled picture of this size covers 1
        // unit.
        art->Add("default", Engine::Image(100, 100, Engine::Pixel{20, 20, 200, 255}));
        Build([this] {
            Engine::GameObject& object = Object("Avatar", {3, 2, 0});
            object.transform().localScale = {1.5f, 1.5f, 1};  // drawn at 1.5 x 1.5 units
            image = &object.AddComponent<Engine::SpriteRenderer>();
            image->SetCollection("AVATARTEST");
            image->SetSprite("default");
            view = &object.AddComponent<VantelViews::Avatars>();
            view->image = image;
            object.AddComponent<VantelBridge::UniversalAssigner>("on_avatar_show", "on_avatar_hide", "");
        });
        // Read after Build, when the collection's picture is in place. Comparing against it tells
        // whether a show replaced the picture.
        defaultSprite = image->sprite();
    }
    // Puts raw bytes in the place where the view looks for the player's picture, replacing what
    // was there. Binary mode keeps them unchanged.
    void WriteFile(const std::string& bytes) {
        std::ofstream out(tempFolder->Path() / "myava.jpg", std::ios::binary);
        out << bytes;
    }
    // The size in world units, with the object's scale included, so it shows what is seen whatever
    // the picture's pixel size.
    Engine::Vector3 Drawn() const { return image->GetBounds().size; }

    Engine::SpriteRenderer* image = nullptr;
    VantelViews::Avatars* view = nullptr;
    // Holding the shared pointer keeps the default sprite alive, so a newly loaded one can't reuse
    // its address and pass for it.
    std::shared_ptr<const Engine::Sprite> defaultSprite;
};

TEST_F(AvatarTest, WithoutAFileTheDefaultPictureStays) {
    // The view has measured the default size by the end of the frame that Build runs, before any
    // show.
    EXPECT_NEAR(view->sizeDefault.x, 1.5f, 1e-5f);
    EXPECT_NEAR(view->sizeDefault.y, 1.5f, 1e-5f);
    Raise("on_avatar_show");
    EXPECT_EQ(image->sprite(), defaultSprite);
    EXPECT_TRUE(image->enabled);
    EXPECT_NEAR(Drawn().x, 1.5f, 1e-5f);
    EXPECT_NEAR(Drawn().y, 1.5f, 1e-5f);
    Raise("on_avatar_hide");
    EXPECT_FALSE(image->enabled);
}

TEST_F(AvatarTest, APngPictureUnderTheJpgNameIsShownAtTheDefaultSize) {
    // Twice as wide as high, while the default area is square, so the two axes need different
    // scales, y twice that of x.
    Engine::Image picture(40, 20, Engine::Pixel{250, 10, 10, 255});
    // The content is PNG in spite of the file name, so the picture loads only if its format is
    // taken from the bytes and not the extension.
    picture.SavePng((tempFolder->Path() / "myava.jpg").string());
    Raise("on_avatar_show");
    ASSERT_NE(image->sprite(), defaultSprite);
    ASSERT_TRUE(image->sprite()->image);
    EXPECT_EQ(image->sprite()->image->width(), 40);
    EXPECT_EQ(image->sprite()->image->height(), 20);
    EXPECT_NEAR(Drawn().x, 1.5f, 1e-4f) << "stretched to the size the scene gave the picture";
    EXPECT_NEAR(Drawn().y, 1.5f, 1e-4f);
    EXPECT_EQ(image->transform().localScale.z, 1.0f) << "a flat picture keeps its depth scale";

    // Shown again: loaded again, and still at the default size (no growth from one show to the next).
    Raise("on_avatar_hide");
    Raise("on_avatar_show");
    EXPECT_NEAR(Drawn().x, 1.5f, 1e-4f);
    EXPECT_NEAR(Drawn().y, 1.5f, 1e-4f);
}

TEST_F(AvatarTest, AJpegPictureIsShownAtTheDefaultSize) {
    // VANTEL_SOURCE_DIR has to be defined by the build, as the sample is read from the source
    // tree.
    const std::filesystem::path source = std::filesystem::path(VANTEL_SOURCE_DIR) / "tests/engine/data/halves.jpg";
    std::filesystem::copy_file(source, tempFolder->Path() / "myava.jpg");
    // The expected size comes from loading the same sample directly, so no pixel numbers are fixed
    // here.
    const Engine::Image expected = Engine::Image::Load(source.string());
    Raise("on_avatar_show");
    ASSERT_NE(image->sprite(), defaultSprite);
    EXPECT_EQ(image->sprite()->image->width(), expected.width());
    EXPECT_EQ(image->sprite()->image->height(), expected.height());
    EXPECT_NEAR(Drawn().x, 1.5f, 1e-4f);
    EXPECT_NEAR(Drawn().y, 1.5f, 1e-4f);
}

TEST_F(AvatarTest, AnUnreadableFileKeepsTheDefaultPicture) {
    WriteFile("this is not a picture at all");
    Raise("on_avatar_show");
    EXPECT_EQ(image->sprite(), defaultSprite);
    // A failed load must also leave the picture switched on, not just unchanged.
    EXPECT_TRUE(image->enabled);
    EXPECT_NEAR(Drawn().x, 1.5f, 1e-5f);

    // A PNG cut short is no better.
    Engine::Image picture(30, 30, Engine::Pixel{0, 200, 0, 255});
    picture.SavePng((tempFolder->Path() / "whole.png").string());
    std::ifstream in(tempFolder->Path() / "whole.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first third still carries the PNG signature but not the end of the file, so this tests a
    // damaged picture, where the text above was no picture at all.
    WriteFile(bytes.substr(0, bytes.size() / 3));
    Raise("on_avatar_show");
    EXPECT_EQ(image->sprite(), defaultSprite);
}

// ---- seats and table cover -------------------------------------------------------------------

TEST_F(ScreenViewsTest, PlayersCountSetsSeatIdsAndActiveSeats) {
    std::vector<VantelViews::PlayerController*> seats;
    Build([&] {
        Engine::GameObject& table = Object("Seats");
        auto& view = table.AddComponent<VantelViews::ScreenPlayerController>();
        for (int i = 0; i < 4; ++i) {
            auto& seat = Object("Seat" + std::to_string(i), {}, &table).AddComponent<VantelViews::PlayerController>();
            // Seats start with their index as id. The checks below go by index, so they show which
            // id each place at the table received.
            seat.id = i;
            seats.push_back(&seat);
            view.players.push_back(&seat);
        }
        table.AddComponent<VantelBridge::ScreenPlayerAssigner>();
    });
    // The expected id and active state per seat, indexed by the seat's place in the list and not
    // by its id.
    struct Case {
        int count;
        std::vector<int> ids;
        std::vector<bool> active;
    };
    // With three or four players the middle seats swap ids, so the seat at index 1 gets id 2 and
    // the one at index 2 gets id 1. In every row the active seats are those whose id is below the
    // count: for 3, ids 0, 2 and 1 are on and id 3 is off.
    const std::vector<Case> cases = {
        {2, {0, 1, 2, 3}, {true, true, false, false}},
        {4, {0, 2, 1, 3}, {true, true, true, true}},
        {3, {0, 2, 1, 3}, {true, true, true, false}},
        {2, {0, 1, 2, 3}, {true, true, false, false}},  // back again
    };
    // All counts go through the same table in turn. Going from 4 to 3 shows that the swap is not
    // undone by a second event, and the last row that both ids and active seats return.
    for (const Case& c : cases) {
        Raise("on_players_count", {c.count});
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(seats[std::size_t(i)]->id, c.ids[std::size_t(i)]) << "count " << c.count << ", seat " << i;
            EXPECT_EQ(seats[std::size_t(i)]->gameObject().activeSelf(), c.active[std::size_t(i)])
                << "count " << c.count << ", seat " << i;
        }
    }
}

TEST_F(ScreenViewsTest, TheTableCoverIsOffWhileAGameRuns) {
    Engine::SpriteRenderer* cover = nullptr;
    VantelViews::GameplayController* view = nullptr;
    Build([&] {
        Engine::GameObject& table = Object("Gameplay");
        cover = &Object("Cover", {}, &table).AddComponent<Engine::SpriteRenderer>();
        view = &table.AddComponent<VantelViews::GameplayController>();
        view->foreground = cover;
        table.AddComponent<VantelBridge::GameplayAssigner>();
    });
    // The cover starts enabled or not as the renderer has it; what counts is that start turns it
    // off and end turns it on.
    Raise("on_game_start", {7});
    EXPECT_FALSE(cover->enabled);
    EXPECT_TRUE(view->IsShow());
    Raise("on_game_end");
    EXPECT_TRUE(cover->enabled);
    EXPECT_FALSE(view->IsShow());
    // Neither event may reach the probe state, which would have recorded it as an input.
    EXPECT_TRUE(Inputs().empty()) << "the play area forwards no results";
}
