// The settings screen's choices as a player makes them: by pointer on the
// screen's rows, seen at once where they show, kept through a restart of the
// program and through the resume of a stored game.

#include <cctype>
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
#include "views/CardOrvia.h"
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
            for (CardOrvia* card : Seat(screenSeat).Hand()) {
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
    Press(N::Lobby, "new_game");
    ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame));
    Press(N::SelectGame, "seven");
    ASSERT_TRUE(StepUntil(
        [&] {
            const std::string now = app->store().GetString(StoreKeys::SyncGame);
            if (MidDeal(now) && ReadSavedRound(now)->Field().CountRun() >= 4) return true;
            if (State() == "PlayerRun" && Seat(0).IsActivePlayer && !Seat(0).IsBusy) {
                std::vector<CardOrvia*> cards = PlayableCards();
                if (!cards.empty()) TapAt(ScreenOf(cards.front()->transform().position()));
            }
            return false;
        },
        6000))
        << "state " << State();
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
    SimpleSlider& Slider(const std::string& name) const {
        return *ButtonOf(N::Settings, name).GetComponent<SimpleSlider>();
    }
    // The screen point at `fraction` of a slider's track.
    Engine::Vector2 AlongTrack(const std::string& name, float fraction) const {
        const SimpleSlider& slider = Slider(name);
        return ScreenOf(slider.gameObject().transform().TransformPoint({(fraction - 0.5f) * slider.width, 0, 0}));
    }
    float MusicChannelVolume() const {
        const auto* music = app->scene()->FindObjectOfType<BackgroundMusic>();
        const std::vector<float> volumes = device.VolumesOf(music->Source()->clip.get());
        return volumes.empty() ? -1.0f : volumes.back();
    }
    KeyboardFocus& Focus() const { return *app->scene()->FindObjectOfType<KeyboardFocus>(); }
    std::string Focused() const {
        ZoltSimpleButton* focused = Focus().Focused();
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
    if (!MainSettings::Music()) Press(N::Settings, "music");
    Frames(2);
    ASSERT_TRUE(MainSettings::Music());
    const float tune = app->scene()->FindObjectOfType<BackgroundMusic>()->volume;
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
    Press(N::Lobby, "new_game");
    ASSERT_TRUE(WaitForScreen("SelectGame", N::SelectGame));
    Press(N::SelectGame, "seven");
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
    EXPECT_EQ(MainSettings::MusicVolume(), 20);
    EXPECT_EQ(MainSettings::SoundVolume(), 50);
    EXPECT_NEAR(Slider("volume_music").Value(), 0.2f, 1e-4f) << "after the restart";
    EXPECT_NEAR(Slider("volume_sound").Value(), 0.5f, 1e-4f) << "after the restart";
}

}  // namespace
}  // namespace GameTesting
