// The background tune: it follows the music switch frame by frame through a recording sound
// device, stays harmless with no device at all, and the clip itself loops quietly and cleanly.

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Audio.h"
#include "tests/views/TableViewsFixture.h"
#include "views/BackgroundMusic.h"

using namespace TableViewsTesting;

namespace {

// A sound device that only writes down what it is asked to play.
class RecordingDevice : public Engine::AudioDevice {
public:
    struct Sound {
        const Engine::AudioClip* clip;
        float volume;
        bool loop;
        bool playing;
    };
    // Entries stay after a stop, with playing set to false, so a test can still inspect a sound
    // that has ended. References into the map also stay valid when later sounds are added.
    std::map<int, Sound> channels;
    std::map<int, std::uint64_t> tokens;
    int plays = 0;
    int stops = 0;

    // Channel numbers come from the map's size and are not reused: the first sound gets 0, and a
    // restart after a stop gets 1. The clip is kept by address, which lets a test check that it is
    // the very same object.
    int Play(const Engine::AudioClip& clip, float volume, bool loop) override {
        ++plays;
        const int channel = static_cast<int>(channels.size());
        channels[channel] = {&clip, volume, loop, true};
        ++tokens[channel];
        return channel;
    }
    void Stop(int channel) override {
        ++stops;
        // at throws for a channel that was never played, so a stray stop shows up instead of
        // adding an entry.
        channels.at(channel).playing = false;
    }
    bool IsPlaying(int channel) const override { return channels.count(channel) && channels.at(channel).playing; }
    // A channel that has not been played reports 0; playing on it raises its token to 1.
    std::uint64_t Token(int channel) const override { return tokens.count(channel) ? tokens.at(channel) : 0; }
    int Sounding() const {
        return static_cast<int>(
            std::count_if(channels.begin(), channels.end(), [](const auto& c) { return c.second.playing; }));
    }
};

}  // namespace

class BackgroundMusicTest : public TableViewsTest {
protected:
    void SetUp() override {
        TableViewsTest::SetUp();
        // The device is a member of the fixture, so the global pointer to it must be cleared in
        // TearDown before the fixture is destroyed.
        Engine::AudioDevice::current = &device;
    }
    void TearDown() override {
        TableViewsTest::TearDown();  // the scene goes first, while the device still exists
        Engine::AudioDevice::current = nullptr;
    }
    // Only adds the component; the tests step frames afterwards to let it react to the switch.
    VantelViews::BackgroundMusic& AddMusic() {
        Engine::GameObject& object = Scene().CreateObject("Music");
        return object.AddComponent<VantelViews::BackgroundMusic>();
    }
    RecordingDevice device;
};

TEST_F(BackgroundMusicTest, PlaysTheLoopingTuneQuietlyWhileMusicIsOnAndStopsWhenItIsSwitchedOff) {
    VantelAccount::MainSettings::SetMusic(true);
    VantelViews::BackgroundMusic& music = AddMusic();
    Frames(2);
    // An ASSERT, because the lookup of channel 0 below would throw if nothing had been played.
    ASSERT_EQ(device.plays, 1);
    EXPECT_EQ(device.Sounding(), 1);
    const RecordingDevice::Sound& sound = device.channels.at(0);
    EXPECT_EQ(sound.clip, VantelViews::BackgroundMusic::Tune().get());
    EXPECT_TRUE(sound.loop);
    EXPECT_GT(sound.volume, 0.0f);
    EXPECT_LE(sound.volume, 0.3f) << "background music stays quiet";
    EXPECT_TRUE(music.Playing());
    EXPECT_TRUE(music.Source()->IsPlaying());

    Frames(5);
    EXPECT_EQ(device.plays, 1) << "started once, not every frame";

    VantelAccount::MainSettings::SetMusic(false);  // the settings screen or the in-game menu switches it off
    // One frame is all the component gets to notice the change, here and when the music comes
    // back.
    Frames(1);
    EXPECT_EQ(device.Sounding(), 0);
    EXPECT_FALSE(music.Playing());
    EXPECT_FALSE(music.Source()->IsPlaying());

    VantelAccount::MainSettings::SetMusic(true);
    Frames(1);
    // Switching on again counts as a second play on a new channel, while Sounding stays at 1
    // because the first channel remains stopped.
    EXPECT_EQ(device.plays, 2);
    EXPECT_EQ(device.Sounding(), 1);
}

TEST_F(BackgroundMusicTest, StaysSilentWhileMusicIsOffAndStopsWhenItsObjectIsDestroyed) {
    VantelAccount::MainSettings::SetMusic(false);
    VantelViews::BackgroundMusic& music = AddMusic();
    Frames(3);
    EXPECT_EQ(device.plays, 0);
    EXPECT_FALSE(music.Playing());

    // The tune must be sounding before the object is destroyed, or the silence checked at the end
    // would prove nothing.
    VantelAccount::MainSettings::SetMusic(true);
    Frames(1);
    EXPECT_EQ(device.Sounding(), 1);
    Scene().Destroy(music.gameObject());
    Frames(1);
    EXPECT_EQ(device.Sounding(), 0);
}

TEST_F(BackgroundMusicTest, WithNoSoundDeviceItFollowsTheSwitchSilently) {
    // Replaces the device SetUp installed. The recorder still exists, so its play count of 0 at
    // the end shows that nothing reached it.
    Engine::AudioDevice::current = nullptr;
    VantelAccount::MainSettings::SetMusic(true);
    VantelViews::BackgroundMusic& music = AddMusic();
    Frames(2);
    // Playing follows the music switch even without a device, whereas the source reports whether
    // sound is really coming out.
    EXPECT_TRUE(music.Playing());
    EXPECT_FALSE(music.Source()->IsPlaying());
    VantelAccount::MainSettings::SetMusic(false);
    Frames(1);
    EXPECT_FALSE(music.Playing());
    EXPECT_EQ(device.plays, 0);
}

TEST_F(BackgroundMusicTest, TheTuneIsAFewBarsLongNeverClipsAndLoopsWithoutAClick) {
    const auto tune = VantelViews::BackgroundMusic::Tune();
    ASSERT_TRUE(tune);
    // Compares the pointers, so both calls must return the same clip, not merely equal samples.
    EXPECT_EQ(tune, VantelViews::BackgroundMusic::Tune()) << "made once";
    EXPECT_GT(tune->length(), 8.0f);
    EXPECT_LT(tune->length(), 40.0f);
    const std::vector<float>& s = tune->samples();
    ASSERT_FALSE(s.empty());
    float peak = 0;
    // The absolute value counts negative swings too: samples of 0.3 and -0.5 give a peak of 0.5.
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.2f) << "audible";
    EXPECT_LT(peak, 0.95f) << "no clipping";
    // The loop joins the end to the start: both lie at silence.
    EXPECT_LT(std::fabs(s.front()), 1e-3f);
    // The end has a looser limit than the start, 0.01 against 0.001, leaving room for the last
    // note's fading tail.
    EXPECT_LT(std::fabs(s.back()), 1e-2f);
    // Something is sounding in every bar (a tune, not a single note).
    const std::size_t bars = 8;
    // Whole-number division leaves up to 7 samples at the end outside the bars: 1003 samples give
    // bars of 125 and leave 3 over.
    const std::size_t perBar = s.size() / bars;
    for (std::size_t bar = 0; bar < bars; ++bar) {
        float loudest = 0;
        for (std::size_t i = bar * perBar; i < (bar + 1) * perBar; ++i) loudest = std::max(loudest, std::fabs(s[i]));
        EXPECT_GT(loudest, 0.1f) << "bar " << bar;
    }
}
