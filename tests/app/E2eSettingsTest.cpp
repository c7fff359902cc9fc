// The settings screen's choices as a player makes them: by pointer on the
// screen's rows, seen at once where they show, kept through a restart of the
// program and through the resume of a stored game.

#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "E2eSupport.h"
#include "account/MainSettings.h"
#include "account/StoreKeys.h"
#include "engine/Audio.h"
#include "motion/KeyboardFocus.h"
#include "motion/SimpleSlider.h"
#include "views/BackgroundMusic.h"
#include "views/art/CardArtLibrary.h"
#include "app/game/GameScene.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "logic/TimingRandom.h"
#include "bridge/GameMainLogic.h"
#include "bridge/GameUnitAssigner.h"
#include "engine/Time.h"
#include "views/CardOrvia.h"
#include "views/FieldController.h"
#include "views/PlayerController.h"

namespace GameTesting {
namespace {

namespace N = VantelGame::Names;

class SettingsScreen : public E2eTest {
protected:
    void OpenSettings() {
        ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "no lobby; state " << State();
        Press(N::Lobby, "settings");
        ASSERT_TRUE(WaitForScreen("Settings", N::Settings)) << "state " << State();
    }
    void CloseSettings() {
        Press(N::Settings, "close");
        ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby)) << "state " << State();
    }

    static std::string CollectionOf(const Engine::GameObject& object) {
        auto* sprite = object.GetComponent<Engine::SpriteRenderer>();
        return sprite && sprite->collection() ? sprite->collection()->name() : std::string("<none>");
    }
    // The card collections of the pictures on the lobby's title fans and the chooser's tiles.
    std::vector<std::string> MenuCardCollections() const {
        std::vector<std::string> found;
        for (const char* screen : {N::Lobby, N::SelectGame})
            for (auto* sprite : Require(screen).GetComponentsInChildren<Engine::SpriteRenderer>(true))
                if (sprite->collection() && sprite->collection()->name() != "VANTEL_UI")
                    found.push_back(sprite->collection()->name());
        return found;
    }
    static bool AllAre(const std::vector<std::string>& names, const std::string& expected) {
        if (names.empty()) return false;
        for (const std::string& name : names)
            if (name != expected) return false;
        return true;
    }
    std::string FeltSprite() const {
        auto* felt = Require("Felt").GetComponent<Engine::SpriteRenderer>();
        return felt && felt->sprite() ? felt->sprite()->name : std::string("<none>");
    }
    // Which of a row's choices carry a shown mark.
    std::vector<std::string> Marked(const std::vector<std::string>& choices) const {
        std::vector<std::string> marked;
        for (const std::string& choice : choices) {
            Engine::GameObject* mark = ButtonOf(N::Settings, choice).FindChild("Chosen");
            if (mark && mark->GetComponent<Engine::SpriteRenderer>()->enabled) marked.push_back(choice);
        }
        return marked;
    }
    // Every card view of the player's hand and the table in the deck `collection`.
    void ExpectTableCardsIn(const std::string& collection, const std::string& when) {
        int seen = 0;
        for (int screenSeat = 0; screenSeat < 4; ++screenSeat)
            for (VantelViews::CardOrvia* card : Seat(screenSeat).Hand()) {
                ++seen;
                EXPECT_EQ(CollectionOf(card->gameObject()), collection) << when << ": card " << card->Id;
                EXPECT_EQ(card->PrefixNemeBone, VantelGameTheme(collection)) << when;
            }
        EXPECT_GT(seen, 0) << when << ": no cards in the hands";
    }
    static std::string VantelGameTheme(std::string collection) {
        for (char& c : collection) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return collection;
    }
};

const std::vector<std::string> Decks = {"deck_atlasnaya", "deck_rococo", "deck_eezsee", "deck_russian"};
const std::vector<std::string> Tables = {"felt_green", "felt_blue", "felt_wine", "felt_graphite"};

// A deck and a table colour chosen on the settings screen show at once on the
// screens that show cards and on the table, are stored through the board and
// background ids, and come back after a restart and in a resumed game.
TEST_F(SettingsScreen, TheChosenDeckAndTableColourShowAtOnceAndSurviveARestartAndAResume) {
    Start(CardMode::Click);
    OpenSettings();
    EXPECT_EQ(Marked(Decks), std::vector<std::string>{"deck_atlasnaya"}) << "nothing stored: the first deck";
    EXPECT_EQ(Marked(Tables), std::vector<std::string>{"felt_green"});
    EXPECT_TRUE(AllAre(MenuCardCollections(), "SATIN"));

    Press(N::Settings, "deck_eezsee");
    Press(N::Settings, "felt_wine");
    Frames(2);
    EXPECT_EQ(Marked(Decks), std::vector<std::string>{"deck_eezsee"});
    EXPECT_EQ(Marked(Tables), std::vector<std::string>{"felt_wine"});
    EXPECT_TRUE(AllAre(MenuCardCollections(), "EASESEE")) << "the lobby and the chooser show the chosen deck";
    EXPECT_EQ(FeltSprite(), "felt_wine");
    EXPECT_EQ(app->store().GetString(StoreKeys::ChooseGameBoard), "vantel.board.eezsee");
    EXPECT_EQ(app->store().GetString(StoreKeys::ChooseGameBg), "vantel.bg.wine");
    EXPECT_EQ(app->store().GetString(StoreKeys::ShowSelectCard), "easesee");
    Shot("40_settings_deck_and_table");
    CloseSettings();

    // A game dealt now uses the deck; play a few cards so that a deal is stored mid-way.
    ASSERT_TRUE(DealNewGame("seven"));
    ASSERT_TRUE(PlayUntilStoredMidDeal(4)) << "state " << State();
    ExpectTableCardsIn("EASESEE", "the dealt game");
    Shot("41_table_easesee_wine");

    Close();
    Restart();
    Launch();
    ASSERT_TRUE(WaitForScreen("Lobby", N::Lobby));
    EXPECT_TRUE(AllAre(MenuCardCollections(), "EASESEE")) << "after the restart";
    EXPECT_EQ(FeltSprite(), "felt_wine") << "after the restart";
    Press(N::Lobby, "settings");
    ASSERT_TRUE(WaitForScreen("Settings", N::Settings));
    EXPECT_EQ(Marked(Decks), std::vector<std::string>{"deck_eezsee"}) << "after the restart";
    EXPECT_EQ(Marked(Tables), std::vector<std::string>{"felt_wine"}) << "after the restart";
    CloseSettings();

    Press(N::Lobby, "new_game");
    ASSERT_TRUE(StepUntilState("Sync", 200)) << "no resume; state " << State();
    Frames(2);
    ExpectTableCardsIn("EASESEE", "the resumed game");
    EXPECT_EQ(FeltSprite(), "felt_wine") << "the resumed game";
}

// A sound device that writes down what it plays and at which volume.
class RecordingDevice : public Engine::AudioDevice {
public:
    struct Sound {
        const Engine::AudioClip* clip;
        float volume;
        bool playing;
    };
    std::map<int, Sound> channels;
    std::map<int, std::uint64_t> tokens;

    int Play(const Engine::AudioClip& clip, float volume, bool loop) override {
        const int channel = static_cast<int>(channels.size());
        channels[channel] = {&clip, volume, true};
        ++tokens[channel];
        return channel;
    }
    void Stop(int channel) override { channels.at(channel).playing = false; }
    void SetVolume(int channel, float volume) override { channels.at(channel).volume = volume; }
    bool IsPlaying(int channel) const override { return channels.count(channel) && channels.at(channel).playing; }
    std::uint64_t Token(int channel) const override { return tokens.count(channel) ? tokens.at(channel) : 0; }
    // The volumes `clip` was played at.
    std::vector<float> VolumesOf(const Engine::AudioClip* clip) const {
        std::vector<float> found;
        for (const auto& [channel, sound] : channels)
            if (sound.clip == clip) found.push_back(sound.volume);
        return found;
    }
};

class SettingsSound : public SettingsScreen {
protected:
    void SetUp() override {
        SettingsScreen::SetUp();
        Engine::AudioDevice::current = &device;
    }
    void TearDown() override {
        SettingsScreen::TearDown();  // the scene goes first, while the device still exists
        Engine::AudioDevice::current = nullptr;
    }
    VantelMotion::SimpleSlider& Slider(const std::string& name) const {
        return *ButtonOf(N::Settings, name).GetComponent<VantelMotion::SimpleSlider>();
    }
    // The screen point at `fraction` of a slider's track.
    Engine::Vector2 AlongTrack(const std::string& name, float fraction) const {
        const VantelMotion::SimpleSlider& slider = Slider(name);
        return ScreenOf(slider.gameObject().transform().TransformPoint({(fraction - 0.5f) * slider.width, 0, 0}));
    }
    float MusicChannelVolume() const {
        const auto* music = app->scene()->FindObjectOfType<VantelViews::BackgroundMusic>();
        const std::vector<float> volumes = device.VolumesOf(music->Source()->clip.get());
        return volumes.empty() ? -1.0f : volumes.back();
    }
    VantelMotion::KeyboardFocus& Focus() const {
        return *app->scene()->FindObjectOfType<VantelMotion::KeyboardFocus>();
    }
    std::string Focused() const {
        VantelMotion::ZoltSimpleButton* focused = Focus().Focused();
        return focused ? focused->gameObject().name : std::string("<nothing>");
    }

    RecordingDevice device;
};

// The two volumes are set on their sliders by a tap, by a drag and by the
// arrow keys when focused; the music already playing follows at once, the
// table's sounds play at theirs, and both are stored and come back after a restart.
TEST_F(SettingsSound, VolumesFollowTheSlidersByPointerAndKeysAndSurviveARestart) {
    Start(CardMode::Click);
    OpenSettings();
    if (!VantelAccount::MainSettings::Music()) Press(N::Settings, "music");
    Frames(2);
    ASSERT_TRUE(VantelAccount::MainSettings::Music());
    const float tune = app->scene()->FindObjectOfType<VantelViews::BackgroundMusic>()->volume;
    EXPECT_FLOAT_EQ(MusicChannelVolume(), tune) << "full volume when nothing is stored";

    TapAt(AlongTrack("volume_music", 0.3f));
    EXPECT_EQ(app->store().GetInt(StoreKeys::MusicVolume, -1), 30);
    EXPECT_NEAR(MusicChannelVolume(), tune * 0.3f, 1e-4f) << "the playing tune follows the slider";
    DragFromTo(AlongTrack("volume_sound", 0.9f), AlongTrack("volume_sound", 0.5f));
    EXPECT_EQ(app->store().GetInt(StoreKeys::SoundVolume, -1), 50);
    EXPECT_NEAR(Slider("volume_sound").Value(), 0.5f, 1e-4f);

    // Keys: Down from the music switch reaches the music slider; Right and Left step it by a tenth.
    while (Focused() != "music") {
        ASSERT_NE(Focused(), "volume_sound") << "the focus never reached the music switch";
        Key(Engine::Key::Up);
    }
    Key(Engine::Key::Down);
    ASSERT_EQ(Focused(), "volume_music");
    Key(Engine::Key::Right);
    EXPECT_EQ(app->store().GetInt(StoreKeys::MusicVolume, -1), 40);
    Key(Engine::Key::Left);
    Key(Engine::Key::Left);
    EXPECT_EQ(app->store().GetInt(StoreKeys::MusicVolume, -1), 20);
    EXPECT_EQ(Focused(), "volume_music") << "Left and Right do not move the focus off a slider";
    Key(Engine::Key::Down);
    EXPECT_EQ(Focused(), "volume_sound") << "Up and Down still do";
    Shot("42_settings_volumes");
    CloseSettings();

    // A deal: the deck's and the cards' sounds play at half their loudness.
    ASSERT_TRUE(DealNewGame("seven"));
    ASSERT_TRUE(StepUntilState("PlayerRun", 1200) || StepUntilState("RivalRun", 1200)) << "state " << State();
    const VantelArt::TableSoundSet& sounds = VantelArt::TableSounds();
    const std::vector<float> deck = device.VolumesOf(sounds.deck.get());
    const std::vector<float> cards = device.VolumesOf(sounds.cardAdd.get());
    ASSERT_FALSE(deck.empty()) << "the deck made no sound";
    ASSERT_FALSE(cards.empty()) << "no card arrived with a sound";
    const float deckBase = Require(N::Deck).GetComponentsInChildren<Engine::AudioSource>(true).front()->volume;
    EXPECT_NEAR(deck.back(), deckBase * 0.5f, 1e-4f);
    const float cardBase =
        Seat(0).gameObject().FindChild("SoundAddingCard")->GetComponent<Engine::AudioSource>()->volume;
    for (float volume : cards) EXPECT_NEAR(volume, cardBase * 0.5f, 1e-4f) << "a card's sound";

    Close();
    Restart();
    Launch();
    OpenSettings();
    EXPECT_EQ(VantelAccount::MainSettings::MusicVolume(), 20);
    EXPECT_EQ(VantelAccount::MainSettings::SoundVolume(), 50);
    EXPECT_NEAR(Slider("volume_music").Value(), 0.2f, 1e-4f) << "after the restart";
    EXPECT_NEAR(Slider("volume_sound").Value(), 0.5f, 1e-4f) << "after the restart";
}

// One stretch of a game played by the same taps on the player's cards: what
// it stored after every turn, where every card view ended up, and how many
// frames were drawn on the way.
struct Played {
    std::vector<std::string> stored;
    std::map<int, Engine::Vector3> cards;  // by card id: the hands' and the layout's views
    int frames = 0;
    int rivalTurnsSeen = 0;
};

class SettingsPace : public SettingsScreen {
protected:
    static constexpr int HumanMoves = 4;

    // From a fresh data folder: the robots' pace `pace` (0 normal, 1 fast, 2
    // instant), a "seven" game, the first playable card at each of the
    // player's turns until HumanMoves are made and the next turn has come.
    // `skip`: Space as the deal begins and a tap on the felt as every robot's
    // move begins.
    Played Play(int pace, bool skip) {
        Played played;
        Close();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Restart();
        app->store().SetInt(StoreKeys::RobotPace, pace);
        Start(CardMode::Click);
        Logic::SeedTiming(3);
        EXPECT_TRUE(WaitForScreen("Lobby", N::Lobby));
        Press(N::Lobby, "new_game");
        EXPECT_TRUE(WaitForScreen("SelectGame", N::SelectGame));
        Press(N::SelectGame, "seven");
        int moves = 0;
        bool dealSkipped = false;
        std::string rivalTurn;  // the stored round a robot's turn began with
        const Engine::Vector2 felt{900, 550};
        for (int frame = 0; frame < 20000; ++frame) {
            const std::string now = app->store().GetString(StoreKeys::SyncGame);
            if (!now.empty() && (played.stored.empty() || played.stored.back() != now)) played.stored.push_back(now);
            const std::string state = app->scene()->FindObjectOfType<VantelBridge::GameMainLogic>()->ActiveStateName();
            if (skip && !dealSkipped && state == "StartTournament") {
                dealSkipped = true;
                Key(Engine::Key::Space);
                played.frames += 4;
                continue;
            }
            if (state == "RivalRun" && now != rivalTurn) {
                // A robot's turn has begun (each is stored by the hub before it).
                rivalTurn = now;
                ++played.rivalTurnsSeen;
                if (skip) {
                    TapAt(felt);
                    played.frames += 4;
                    continue;
                }
            }
            if (state == "PlayerRun" && Seat(0).IsActivePlayer && !Seat(0).IsBusy) {
                if (moves == HumanMoves) break;
                std::vector<VantelViews::CardOrvia*> cards = PlayableCards();
                if (!cards.empty()) {
                    TapAt(ScreenOf(cards.front()->transform().position()));
                    played.frames += 4;
                    ++moves;
                    continue;
                }
            }
            app->Step();
            ++played.frames;
        }
        EXPECT_EQ(moves, HumanMoves) << "the game did not get that far; state " << State();
        Frames(40);  // whatever still moves comes to rest
        for (int screenSeat = 0; screenSeat < 4; ++screenSeat)
            for (VantelViews::CardOrvia* card : Seat(screenSeat).Hand())
                played.cards[card->Id] = card->transform().position();
        for (VantelViews::CardOrvia* card : Require(N::Field).GetComponent<VantelViews::FieldController>()->Cards())
            played.cards[card->Id] = card->transform().position();
        return played;
    }

    static void ExpectSameGame(const Played& expected, const Played& actual, const std::string& what) {
        // Every turn is stored; a frame that is not drawn is not looked at, so the
        // faster runs see some of the turns: the same ones, in the same order, to the same end.
        ASSERT_GT(expected.stored.size(), std::size_t(HumanMoves)) << what;
        ASSERT_FALSE(actual.stored.empty()) << what;
        EXPECT_EQ(actual.stored.back(), expected.stored.back()) << what << ": the game as it stands at the end";
        std::size_t next = 0;
        for (const std::string& turn : actual.stored) {
            while (next < expected.stored.size() && expected.stored[next] != turn) ++next;
            EXPECT_LT(next, expected.stored.size()) << what << ": a turn the normal pace never stored: " << turn;
        }
        ASSERT_EQ(actual.cards.size(), expected.cards.size()) << what;
        for (const auto& [id, at] : expected.cards) {
            const Engine::Vector3 other = actual.cards.at(id);
            EXPECT_NEAR(other.x, at.x, 1e-4f) << what << ": card " << id;
            EXPECT_NEAR(other.y, at.y, 1e-4f) << what << ": card " << id;
        }
    }
};

// The robots' pace changes how many frames a stretch of play takes, never
// the game: the same seed and taps store the same turns in the same order and
// leave every card where it lies at the normal pace.
TEST_F(SettingsPace, EveryPacePlaysTheSameGameOnlyFaster) {
    const Played normal = Play(0, false);
    const Played fast = Play(1, false);
    const Played instant = Play(2, false);
    RecordProperty("frames_normal", normal.frames);
    RecordProperty("frames_fast", fast.frames);
    RecordProperty("frames_instant", instant.frames);
    ExpectSameGame(normal, fast, "fast");
    ExpectSameGame(normal, instant, "instant");
    EXPECT_LT(fast.frames, normal.frames * 2 / 3) << "normal " << normal.frames << ", fast " << fast.frames;
    EXPECT_LT(instant.frames, fast.frames) << "fast " << fast.frames << ", instant " << instant.frames;
    EXPECT_GE(normal.rivalTurnsSeen, HumanMoves * 3) << "at the normal pace every robot's turn is seen";
    EXPECT_LT(instant.rivalTurnsSeen, normal.rivalTurnsSeen) << "at the instant pace robots' turns pass unseen";
}

// A tap during a robot's move and a key during the deal finish them at once:
// fewer frames, the same turns, every card where it would have landed.
TEST_F(SettingsPace, ATapOrAKeyFinishesAMoveOrTheDealWhereItWouldHaveEnded) {
    const Played waited = Play(0, false);
    const Played skipped = Play(0, true);
    RecordProperty("frames_waited", waited.frames);
    RecordProperty("frames_skipped", skipped.frames);
    ExpectSameGame(waited, skipped, "skipped");
    EXPECT_LT(skipped.frames, waited.frames * 2 / 3) << "waited " << waited.frames << ", skipped " << skipped.frames;
}

// The pace is chosen on the settings screen, stored, shown again after a
// restart, and a resumed game's robots play at it.
TEST_F(SettingsPace, ThePaceStepsOnTheSettingsScreenAndSurvivesARestartAndAResume) {
    Start(CardMode::Click);
    OpenSettings();
    const std::string expected[] = {"Speed: fast", "Speed: instant", "Speed: normal", "Speed: fast"};
    int stored = 0;
    for (const std::string& text : expected) {
        Press(N::Settings, "pace");
        Frames(2);
        stored = (stored + 1) % 3;
        EXPECT_EQ(ButtonOf(N::Settings, "pace").FindChild("label")->GetComponent<Engine::TextMesh>()->text, text);
        EXPECT_EQ(app->store().GetInt(StoreKeys::RobotPace, -1), stored);
    }
    CloseSettings();
    // A game stored in the middle of a deal, then the program closed.
    ASSERT_TRUE(DealNewGame("seven"));
    ASSERT_TRUE(PlayUntilStoredMidDeal(4)) << "state " << State();
    Close();
    Restart();
    Launch();
    OpenSettings();
    EXPECT_EQ(VantelAccount::MainSettings::RobotPace(), VantelAccount::MainSettings::Pace::Fast);
    EXPECT_EQ(ButtonOf(N::Settings, "pace").FindChild("label")->GetComponent<Engine::TextMesh>()->text, "Speed: fast");
    CloseSettings();
    // The resumed game's robots play at the stored pace.
    Press(N::Lobby, "new_game");
    ASSERT_TRUE(StepUntilState("Sync", 200)) << "no resume; state " << State();
    auto* entry = app->scene()->FindObjectOfType<VantelBridge::GameMainLogic>();
    // The player's turn may come first: play a card, then a robot's turn follows.
    ASSERT_TRUE(StepUntil(
        [&] {
            if (entry->ActiveStateName() == "RivalRun") return true;
            TapAPlayableCard();
            return false;
        },
        4000))
        << "state " << State();
    EXPECT_EQ(Engine::Time::StepsPerFrame(), VantelBridge::GameUnitAssigner::FastSteps);
    ASSERT_TRUE(StepUntil([&] { return entry->ActiveStateName() == "PlayerRun"; }, 4000)) << "state " << State();
    EXPECT_EQ(Engine::Time::StepsPerFrame(), 1) << "the player's own turn at the normal pace";
}

}  // namespace
}  // namespace GameTesting
