/*
 * Tests aMusicManager: loading a list, playing, pausing and stopping with and without fades,
 * levels, changing tracks, how it behaves while the application is paused, and the task that runs
 * its fades. The task sleeps between fade steps through aTime's clock source. StepClock replaces
 * that source, so a test can advance exactly N steps of 20 ms. At this rate a full fade takes
 * about 50 steps, and tests run 51 to be sure it has finished. Levels are read from the kit's one
 * playing channel. TearDown releases the clock before destroying the manager, so the task's sleep
 * returns and the task can end.
 */
#include "vorn/audio/aMusicManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestSupport.h"
#include "support/QuietApp.h"
#include "vorn/app/aApplication.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/kit/aSoundKit.h"
#include "vorn/kernel/aTime.h"

using namespace vorn_test;
using namespace std::chrono_literals;

namespace {

// A clock that moves only when the test lets the music task take a step:
// each Sleep blocks until the clock has been moved past its end, so the test
// knows exactly how many updates the task has made.
class StepClock {
public:
    StepClock() {
        // The clock source keeps this pointer, so the object must outlive its use; the destructor
        // removes the source again.
        const aClockSource source{&StepClock::now, &StepClock::sleep, this};
        aTime_setClockSource(&source);
    }
    ~StepClock() {
        // Sleepers are woken before the source is removed, so no task is left blocked on a clock
        // that no longer moves.
        release();
        aTime_setClockSource(nullptr);
    }
    StepClock(const StepClock&) = delete;
    StepClock& operator=(const StepClock&) = delete;

    // Wakes the sleeping task `steps` times, 20 ms of clock time apart, and
    // waits each time until it has done its work and sleeps again.
    ::testing::AssertionResult run(int steps) {
        std::unique_lock<std::mutex> hold(m_mutex);
        for (int i = 0; i < steps; ++i) {
            // Before each step the test waits until the task is asleep, so the clock never moves
            // while the task is busy.
            if (!m_changed.wait_for(hold, 5s, [this] { return m_sleeping; }))
                return ::testing::AssertionFailure() << "the task does not sleep";
            // A newly entered sleep is the sign that the task has finished the update this step
            // woke it for.
            const uint64_t entered = m_sleepsEntered;
            m_now += 20000000ull;
            m_changed.notify_all();
            if (!m_changed.wait_for(hold, 5s, [&] { return m_sleepsEntered > entered; }))
                return ::testing::AssertionFailure() << "the task did not come back after step " << i;
        }
        return ::testing::AssertionSuccess();
    }

    // From now on every sleep returns at once.
    void release() {
        std::lock_guard<std::mutex> hold(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    static uint64_t now(void* self) {
        auto* clock = static_cast<StepClock*>(self);
        std::lock_guard<std::mutex> hold(clock->m_mutex);
        return clock->m_now;
    }
    static void sleep(void* self, unsigned ms) {
        auto* clock = static_cast<StepClock*>(self);
        std::unique_lock<std::mutex> hold(clock->m_mutex);
        // The clock counts nanoseconds, so ms becomes ms * 1,000,000. A step of 20 ms wakes a
        // sleep of up to 20 ms.
        const uint64_t until = clock->m_now + static_cast<uint64_t>(ms) * 1000000ull;
        ++clock->m_sleepsEntered;
        clock->m_sleeping = true;
        clock->m_changed.notify_all();
        // The wait ends once the clock has passed the end of the sleep, or at once after release.
        clock->m_changed.wait(hold, [&] { return clock->m_released || clock->m_now >= until; });
        clock->m_sleeping = false;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    uint64_t m_now = 5000000000ull;
    uint64_t m_sleepsEntered = 0;
    bool m_sleeping = false;
    bool m_released = false;
};

using QuietApplication = vorn_test::QuietApp;

class MusicManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        makeToneOgg(dir, "music/theme.ogg", 44100, 2, 0.5);
        makeToneOgg(dir, "music/calm.ogg", 22050, 1, 0.5);
        music = std::make_unique<aMusicManager>();
    }
    void TearDown() override {
        clock.release();
        music.reset();
    }

    // The kit level of the one playing music channel; -1 when none plays.
    static int level() {
        // Two channels playing, as during a crossfade, also give -1.
        const std::vector<int> channels = aSoundKit::instance().getPlayingChannels();
        if (channels.size() != 1) return -1;
        aSoundKit::ChannelInfo info;
        aSoundKit::instance().getChannelInfo(channels[0], &info);
        return info.volume;
    }
    // Expects exactly one playing channel. It returns default info when there is none.
    static aSoundKit::ChannelInfo channel() {
        aSoundKit::ChannelInfo info;
        const std::vector<int> channels = aSoundKit::instance().getPlayingChannels();
        EXPECT_EQ(channels.size(), 1u);
        if (!channels.empty()) aSoundKit::instance().getChannelInfo(channels[0], &info);
        return info;
    }
    void loadBoth() {
        ASSERT_TRUE(music->LoadMusic(dir / "music/theme.ogg", ""));
        ASSERT_TRUE(music->LoadMusic(dir / "music/calm.ogg", ""));
    }

    LogCapture log;
    TempDir dir;
    PulledKit kit;
    QuietApplication app;
    StepClock clock;
    std::unique_ptr<aMusicManager> music;
};

// The load callback is a plain function, so the lines it hears are collected in a global. The test
// clears it before loading.
std::vector<std::string> g_loaded;
void rememberLoaded(const std::string& line) { g_loaded.push_back(line); }

TEST_F(MusicManagerTest, LoadsAListAndRefusesBrokenTracksAndRepeatedNames) {
    dir.write("music/broken.ogg", "OggS but nothing after it");
    makeToneOgg(dir, "other/theme.ogg", 44100, 1, 0.2);
    dir.write("music/music.list", "theme.ogg\ncalm.ogg\nbroken.ogg\nmissing.ogg\n");
    g_loaded.clear();
    music->SetWhenFileLoadedEvent(&rememberLoaded);
    // Each track is given the name of its file without the extension. IDs follow load order and
    // leave out tracks that failed to load.
    music->Load(dir / "music/music.list", "");

    EXPECT_EQ(g_loaded, (std::vector<std::string>{"theme.ogg", "calm.ogg", "broken.ogg", "missing.ogg"}))
        << "the callback hears of every line, loaded or not";
    for (const char* bad : {"broken.ogg", "missing.ogg"}) {
        const std::string path = dir / (std::string("music/") + bad);
        EXPECT_TRUE(log.contains("aMusic. Error loading music: " + path)) << bad;
        EXPECT_TRUE(log.contains("aMusicManager. Music with name \"" + path + "\" is invalid!")) << bad;
    }
    EXPECT_EQ(music->GetMusicID("theme", ""), 0);
    EXPECT_EQ(music->GetMusicID("calm", ""), 1);
    EXPECT_EQ(music->GetMusicID("broken", ""), -1);
    EXPECT_FALSE(music->IsMusicExist("Theme", "")) << "names match exactly";
    EXPECT_FALSE(music->IsMusicExist("theme", "Menu"));

    // The same name again in the same group could never be found: refused.
    const std::string other = dir / "other/theme.ogg";
    EXPECT_FALSE(music->LoadMusic(other, ""));
    EXPECT_TRUE(log.contains("aMusicManager. Music with name \"" + other + "\" already loaded!"));
    // The same name is accepted in another group, where it gets the next ID.
    EXPECT_TRUE(music->LoadMusic(other, "Menu"));
    EXPECT_EQ(music->GetMusicID("theme", "Menu"), 2);
    EXPECT_EQ(music->ExtractFileName("music:sub/theme.ogg"), "theme.ogg");
}

TEST_F(MusicManagerTest, PlayPauseAndStopWithoutFadeActAtOnce) {
    loadBoth();
    std::string group = "x";
    EXPECT_EQ(music->GetCurrentMusicName(group), "");
    // With nothing current, the group out-parameter is cleared as well.
    EXPECT_EQ(group, "");
    EXPECT_FALSE(music->PauseCurrentMusic(false));
    EXPECT_FALSE(music->StopCurrentMusic(false));
    EXPECT_FALSE(music->PlayMusic("nothing", "", false));

    ASSERT_TRUE(music->PlayMusic("theme", "", false));
    EXPECT_EQ(level(), 255);
    EXPECT_TRUE(channel().isStream);
    EXPECT_EQ(music->GetCurrentMusicName(group), "theme");
    // The tone's amplitude is 0.5.
    EXPECT_NEAR(peak(kit.pull(4410), 0), 0.5, 0.05);

    ASSERT_TRUE(music->PauseCurrentMusic(false));
    EXPECT_TRUE(channel().paused);
    const uint64_t position = channel().position;
    EXPECT_EQ(peak(kit.pull(1000), 0), 0.0f);
    EXPECT_EQ(music->GetCurrentMusicName(group), "theme") << "a paused track stays current";

    ASSERT_TRUE(music->PlayMusic("theme", "", false));
    EXPECT_FALSE(channel().paused);
    EXPECT_EQ(channel().position, position) << "resumed where it stood";
    // Playing the playing track again changes nothing, not even its level.
    music->SetVolumeMusic("theme", 0.5f, "");
    // A level of 0.5 maps to kit level 127.
    EXPECT_EQ(level(), 127);
    ASSERT_TRUE(music->PlayMusic("theme", "", false));
    EXPECT_EQ(level(), 127);

    ASSERT_TRUE(music->StopCurrentMusic(false));
    EXPECT_EQ(level(), -1);
    EXPECT_EQ(music->GetCurrentMusicName(group), "");
    ASSERT_TRUE(music->PlayMusic("theme", "", false));
    EXPECT_EQ(level(), 127);
    EXPECT_EQ(channel().position, 0u) << "a stopped track starts again";
    // The stream repeats endlessly.
    kit.pull(44100);
    EXPECT_EQ(level(), 127);
}

TEST_F(MusicManagerTest, FadesLastAboutFiftyStepsOf20ms) {
    loadBoth();
    ASSERT_TRUE(music->PlayMusic("theme", "", true));
    EXPECT_EQ(level(), 0);
    // Fade-in goes up by about a fiftieth per step: 25 steps give half of 255, and 51 reach full
    // level.
    ASSERT_TRUE(clock.run(25));
    EXPECT_NEAR(level(), 127, 1);
    ASSERT_TRUE(clock.run(26));
    EXPECT_EQ(level(), 255);
    ASSERT_TRUE(clock.run(10));
    EXPECT_EQ(level(), 255);

    // Fade out to a pause: the stream is paused at the end, at level 0.
    ASSERT_TRUE(music->PauseCurrentMusic(true));
    ASSERT_TRUE(clock.run(10));
    // Ten steps out leave 0.8 * 255 = 204. The stream is paused only when the fade reaches 0.
    EXPECT_NEAR(level(), 204, 1);
    EXPECT_FALSE(channel().paused);
    ASSERT_TRUE(clock.run(41));
    EXPECT_TRUE(channel().paused);
    EXPECT_EQ(level(), 0);

    // And in again from the pause.
    ASSERT_TRUE(music->PlayMusic("theme", "", true));
    EXPECT_FALSE(channel().paused);
    ASSERT_TRUE(clock.run(51));
    EXPECT_EQ(level(), 255);

    // A fade-out to a stop ends the stream.
    ASSERT_TRUE(music->StopCurrentMusic(true));
    ASSERT_TRUE(clock.run(25));
    EXPECT_NEAR(level(), 127, 1);
    ASSERT_TRUE(clock.run(26));
    EXPECT_EQ(level(), -1);
}

TEST_F(MusicManagerTest, AFadeStandsStillWhileTheApplicationIsPaused) {
    loadBoth();
    ASSERT_TRUE(music->PlayMusic("calm", "", true));
    ASSERT_TRUE(clock.run(10));
    const int before = level();
    // calm fades in like theme: 10 steps give 0.2 * 255 = 51.
    EXPECT_NEAR(before, 51, 1);
    app.Pause(true);
    // While the application is paused, steps go by without changing the level, and the kit holds
    // the channel silent.
    ASSERT_TRUE(clock.run(30));
    EXPECT_EQ(level(), before);
    EXPECT_TRUE(channel().held);
    EXPECT_EQ(peak(kit.pull(1000), 0), 0.0f);
    app.Pause(false);
    EXPECT_FALSE(channel().held);
    ASSERT_TRUE(clock.run(10));
    EXPECT_NEAR(level(), 102, 1);
}

TEST_F(MusicManagerTest, FadeInTurnsAFadeOutRoundFromWhereItStood) {
    loadBoth();
    ASSERT_TRUE(music->PlayMusic("theme", "", false));
    ASSERT_TRUE(music->PauseCurrentMusic(true));
    ASSERT_TRUE(clock.run(25));
    EXPECT_NEAR(level(), 127, 1);
    ASSERT_TRUE(music->PlayMusic("theme", "", true));
    // The fade-in starts at the level the fade-out had reached.
    EXPECT_NEAR(level(), 127, 1) << "not back to silence";
    ASSERT_TRUE(clock.run(26));
    EXPECT_EQ(level(), 255);
    EXPECT_FALSE(channel().paused) << "the stream was never paused";
}

TEST_F(MusicManagerTest, StoppingAFadingInTrackJumpsToFullLevelBeforeFadingOut) {
    loadBoth();
    ASSERT_TRUE(music->PlayMusic("theme", "", true));
    ASSERT_TRUE(clock.run(10));
    ASSERT_TRUE(music->StopCurrentMusic(true));
    ASSERT_TRUE(clock.run(1));
    // The stop makes the track jump to full level, and one step down gives 255 * 49 / 50 = 249.9,
    // which is 249.
    EXPECT_NEAR(level(), 249, 1);
    // Played again while it fades out, it fades in from there on the same stream.
    const uint64_t position = channel().position;
    ASSERT_TRUE(music->PlayMusic("theme", "", true));
    EXPECT_EQ(channel().position, position);
    // From about 0.98, two fade-in steps are enough to reach full level.
    ASSERT_TRUE(clock.run(2));
    EXPECT_EQ(level(), 255);
}

TEST_F(MusicManagerTest, VolumeDuringAFadeInWaitsForTheNextStepUnlessItIsLower) {
    loadBoth();
    music->SetVolumeAllMusic(0.5f);
    ASSERT_TRUE(music->PlayMusic("theme", "", true));
    ASSERT_TRUE(clock.run(25));
    // An overall level of 0.5 at half way through the fade gives 0.5 * 0.5 * 255 = 63.75, so 63.
    EXPECT_NEAR(level(), 63, 1);
    ASSERT_TRUE(music->SetVolumeMusic("theme", 1.0f, ""));
    EXPECT_NEAR(level(), 63, 1) << "a higher level waits for the fade";
    ASSERT_TRUE(clock.run(1));
    // At the next step the new level applies: 26/50 * 255 = 132.6, so 132.
    EXPECT_NEAR(level(), 132, 1);
    ASSERT_TRUE(music->SetVolumeMusic("theme", 0.2f, ""));
    // 0.2 is below the level playing at that moment, so it goes to the kit at once: 0.2 * 255 =
    // 51.
    EXPECT_EQ(level(), 51) << "a lower one is sent at once";
    EXPECT_FALSE(music->SetVolumeMusic("nothing", 0.2f, ""));
}

TEST_F(MusicManagerTest, ChangeCurrentMusicStopsTheOldTrackAndStartsTheNew) {
    loadBoth();
    music->ChangeCurrentMusic("theme", 0.8f, false, false, "");
    // 0.8 * 255 = 204.
    EXPECT_EQ(level(), 204);
    music->ChangeCurrentMusic("theme", 0.2f, false, false, "");
    EXPECT_EQ(level(), 204) << "the current track is left alone, level and all";

    music->ChangeCurrentMusic("calm", 1.0f, true, true, "");
    std::string group;
    EXPECT_EQ(music->GetCurrentMusicName(group), "calm");
    // With both flags set, the old track and the new one play together until theme has faded out.
    EXPECT_EQ(aSoundKit::instance().getPlayingChannels().size(), 2u) << "theme fades out, calm in";
    ASSERT_TRUE(clock.run(51));
    EXPECT_EQ(level(), 255) << "only calm is left";

    // A name that matches no track still stops the current one and leaves nothing current.
    music->ChangeCurrentMusic("nothing", 1.0f, false, false, "");
    EXPECT_EQ(level(), -1);
    EXPECT_EQ(music->GetCurrentMusicName(group), "");
}

TEST_F(MusicManagerTest, ResumingTheApplicationLeavesMusicPausedOnPurpose) {
    loadBoth();
    writeWav(dir / "click.wav", 44100, 1, constantFrames(8192, 44100));
    aSound click(dir / "click.wav", 1.0f);
    ASSERT_TRUE(music->PlayMusic("theme", "", false));
    ASSERT_TRUE(music->PauseCurrentMusic(false));
    click.play(false, 1.0f, -1);

    app.Pause(true);
    app.Pause(false);
    const std::vector<float> mix = kit.pull(1000);
    // The click's constant 8192 is a quarter of full scale, and it shows in the first channel. The
    // second channel carries only the music.
    EXPECT_FLOAT_EQ(peak(mix, 0), 8192.0f / 32768.0f) << "the effect plays on";
    EXPECT_EQ(peak(mix, 1), 0.0f) << "the music stays paused";
    ASSERT_TRUE(music->PlayMusic("theme", "", false));
    EXPECT_GT(peak(kit.pull(1000), 1), 0.3f);
    click.stop();
}

TEST(MusicManagerTask, RunsOnTheSystemClockAndEndsWithItsManager) {
    TempDir dir;
    PulledKit kit;
    makeToneOgg(dir, "theme.ogg", 22050, 1, 0.3);
    auto music = std::make_unique<aMusicManager>();
    ASSERT_TRUE(music->LoadMusic(dir / "theme.ogg", ""));
    ASSERT_TRUE(music->PlayMusic("theme", "", true));
    // Without an application there is no pause to respect. The fade ends
    // the wait; the limit only ends a task that never runs.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    aSoundKit::ChannelInfo info;
    do {
        std::this_thread::sleep_for(5ms);
        aSoundKit::instance().getChannelInfo(aSoundKit::instance().getPlayingChannels().at(0), &info);
    } while (info.volume < 30 && std::chrono::steady_clock::now() < deadline);
    EXPECT_GE(info.volume, 30);
    const auto before = std::chrono::steady_clock::now();
    // Destroying the manager has to end its task.
    music.reset();
    // Ending the task must not wait for the track or the fade; a busy
    // machine may still delay it some.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);
}

}  // namespace
