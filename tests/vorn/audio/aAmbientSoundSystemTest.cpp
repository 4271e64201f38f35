/*
 * Tests aAmbientSoundSystem in two parts: how a ValuesList reads its items and draws values from
 * them, and how a set built from an ini file schedules each of its sounds through Update. The
 * fixture writes two WAV files and a sounds list and loads them into an aSoundManager. Each test
 * writes its own ambient.ini, whose sections name those sounds, and builds a set over the manager.
 * Time moves only through Update(dt). Levels are read from the aSound or from samples pulled out
 * of the kit, and std::srand seeds make the random delays and pauses repeat from run to run.
 */
#include "vorn/audio/aAmbientSoundSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/audio/kit/aSoundKit.h"
#include "vorn/file/aOptionsFile.h"

using namespace vorn_test;

namespace {

using ValuesList = aAmbientSoundSystem::ValuesList;

TEST(AmbientValuesList, ReadsRangesAndSingleNumbersAndDrawsFromOneItemAtATime) {
    ValuesList list;
    // As the expected values below show, "-2/x" keeps only its readable low half and counts as a
    // single number, and "x" reads as 0, not as the default 7.
    list.Create({"0.3/0.6", "1", "-2/x", "x"}, 7);
    ASSERT_EQ(list.getValues().size(), 4u);
    const std::pair<float, float> expected[] = {{0.3f, 0.6f}, {1, 1}, {-2, -2}, {0, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(list.getValues()[i].low, expected[i].first) << i;
        EXPECT_FLOAT_EQ(list.getValues()[i].high, expected[i].second) << i;
    }

    ValuesList empty;
    empty.Create({}, 7);
    // With no items there is nothing to draw from, so the default given to Create comes back.
    EXPECT_EQ(empty.GetRandomValue(), 7.0f);

    // An item with a NaN in it ("nan" reads as one) gives the default.
    ValuesList withNaN;
    withNaN.Create({"nan", "NaN/0.5", "0.2/nan"}, 7);
    ASSERT_EQ(withNaN.getValues().size(), 3u);
    for (const ValuesList::Value& value : withNaN.getValues()) {
        EXPECT_EQ(value.low, 7.0f);
        EXPECT_EQ(value.high, 7.0f);
    }

    // "0.3/0.6, 1": half of the draws fall in 0.3..0.6, the others are 1.
    ValuesList volume;
    volume.Create({"0.3/0.6", "1"}, 0);
    // A draw picks one item and then a value inside it, so each item gets about half of the 4000
    // draws; the seed keeps the counts the same on every run.
    std::srand(11);
    int ranged = 0, ones = 0;
    for (int i = 0; i < 4000; ++i) {
        const float v = volume.GetRandomValue();
        if (v == 1.0f)
            ++ones;
        else if (v >= 0.3f && v < 0.6f)
            ++ranged;
        else
            ADD_FAILURE() << v;
    }
    // 200 is ten percent of the 2000 expected for each item.
    EXPECT_NEAR(ranged, 2000, 200);
    EXPECT_NEAR(ones, 2000, 200);
}

class AmbientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // constantFrames takes a sample value and a frame count, so this is one second of the
        // value 8192, which is a quarter of full scale. That is why the looped test expects a peak
        // of 0.25 times the level.
        writeWav(dir / "sfx/rain.wav", 44100, 1, constantFrames(8192, 44100));
        writeWav(dir / "sfx/bird.wav", 44100, 1, constantFrames(8192, 4410));  // a tenth of a second
        // The number after each file name is the sound's level; the Forest list below gives its
        // bird 0.3 and that bird's relative volume reads 0.3.
        dir.write("sfx/sounds.list", "rain.wav 1\nbird.wav 1\n");
        sounds = std::make_unique<aSoundManager>();
        sounds->Load(dir / "sfx/sounds.list", "");
    }
    void TearDown() override { sounds.reset(); }

    // Each call overwrites ambient.ini, so a test builds all of its sections in one call. The
    // group decides where section names are looked up first.
    std::unique_ptr<aAmbientSoundSystem> makeSet(const std::string& text, const std::string& group = "") {
        dir.write("ambient.ini", text);
        return std::make_unique<aAmbientSoundSystem>(dir / "ambient.ini", sounds.get(), group);
    }

    LogCapture log;
    TempDir dir;
    PulledKit kit;
    std::unique_ptr<aSoundManager> sounds;
};

TEST_F(AmbientTest, LoopedSoundFadesInPlaysItsTimeFadesOutAndWaitsItsPause) {
    // Worked timeline: a 2 s fade up to 0.8 adds 0.8 * 0.5 / 2 = 0.2 per half-second update. The
    // sound is at 0.8 from 2 s to 12 s, fades out by 14 s, waits its 3 s pause and is back,
    // silent, at 17 s. A pan of -1 puts all of it in the first channel.
    auto set = makeSet("[rain]\nloop = 1\nplaytime = 10\nfade = 2\npause = 3\nvolume = 0.8\npan = -1\n");
    ASSERT_EQ(set->getSounds().size(), 1u);
    const aAmbientSoundSystem::AmbientSound& rain = set->getSounds().front();
    set->Update(0.5f);
    EXPECT_FALSE(rain.sound->isPlaying()) << "nothing before Play";
    set->Play();
    set->Update(0.5f);  // no delay: it starts here, silent
    ASSERT_TRUE(rain.sound->isPlaying());
    EXPECT_EQ(peak(kit.pull(100), 0), 0.0f);
    EXPECT_FLOAT_EQ(rain.sound->getPan(), -1);

    // Level, by seconds since the start (0: not stopped yet; -1: stopped).
    const std::vector<std::pair<float, float>> timeline = {{0.5f, 0.2f},  {1, 0.4f},  {1.5f, 0.6f},  {2, 0.8f},
                                                           {7, 0.8f},     {12, 0.8f}, {12.5f, 0.6f}, {13, 0.4f},
                                                           {13.5f, 0.2f}, {14, -1},   {16.5f, -1},   {17, 0}};
    float t = 0;
    for (const auto& [at, expected] : timeline) {
        // Each timeline point is reached in whole 0.5 s updates.
        while (t < at) {
            set->Update(0.5f);
            t += 0.5f;
        }
        SCOPED_TRACE(t);
        if (expected < 0) {
            EXPECT_FALSE(rain.sound->isPlaying());
        } else if (expected == 0) {
            EXPECT_TRUE(rain.sound->isPlaying()) << "back after its pause";
            EXPECT_FLOAT_EQ(rain.sound->getRelativeVolume(), 0);
        } else {
            EXPECT_TRUE(rain.sound->isPlaying());
            EXPECT_FLOAT_EQ(rain.sound->getRelativeVolume(), expected);
            const std::vector<float> mix = kit.pull(100);
            // The allowance is one of the kit's 255 level steps at the 0.25 amplitude.
            EXPECT_NEAR(peak(mix, 0), 0.25f * expected, 0.25f / 255 + 1e-6f);
            EXPECT_EQ(peak(mix, 1), 0.0f);
        }
    }
}

TEST_F(AmbientTest, OneShotWaitsItsDelayThenItsPauseAfterEachEnd) {
    auto set = makeSet("[bird]\ndelay = 2\npause = 5/10\nvolume = 0.5\n");
    const aAmbientSoundSystem::AmbientSound& bird = set->getSounds().front();
    std::srand(3);
    set->Play();
    // 5512 frames at 44100 Hz is about one 0.125 s update, so the tenth-of-a-second bird always
    // ends within a single pull.
    const float dt = 0.125f;  // exact in binary, so the times add up exactly
    std::vector<float> starts, ends;
    bool wasActive = false;
    for (int step = 1; step <= 480; ++step) {
        kit.pull(5512);  // the sound runs on between two updates
        set->Update(dt);
        const float t = static_cast<float>(step) * dt;
        if (bird.active && !wasActive) starts.push_back(t);
        if (!bird.active && wasActive) ends.push_back(t);
        // A sound that ended and restarted in one update is both.
        wasActive = bird.active;
    }
    // 480 steps are 60 s: a first start at 2 s and pauses of at most about 10 s leave room for at
    // least four starts.
    ASSERT_GE(starts.size(), 4u);
    EXPECT_FLOAT_EQ(starts[0], 2.0f);
    EXPECT_FLOAT_EQ(bird.sound->getRelativeVolume(), 0.5f);
    for (size_t i = 1; i < starts.size(); ++i) {
        SCOPED_TRACE(i);
        // It plays a tenth of a second, is found ended at the next update and
        // comes back 5 to 10 s after that.
        EXPECT_FLOAT_EQ(ends[i - 1], starts[i - 1] + dt);
        const float pause = starts[i] - ends[i - 1];
        EXPECT_GE(pause, 5.0f);
        // The extra dt allows for the end being found one update late.
        EXPECT_LE(pause, 10.0f + dt);
    }
}

TEST_F(AmbientTest, LoopedSoundWithoutPlayTimePlaysUntilStopAndPlayStartsAfresh) {
    auto set = makeSet("[rain]\nloop = 1\nfade = 1\ndelay = 1\n");
    const aAmbientSoundSystem::AmbientSound& rain = set->getSounds().front();
    set->Play();
    // After 100 s the sound is still on at full level, because without a play time it never ends
    // by itself.
    for (int i = 0; i < 200; ++i) set->Update(0.5f);
    EXPECT_TRUE(rain.sound->isPlaying());
    EXPECT_FLOAT_EQ(rain.sound->getRelativeVolume(), 1.0f);

    set->Stop();
    EXPECT_FALSE(set->isPlaying());
    EXPECT_FALSE(rain.sound->isPlaying());
    // After Stop, updates do not bring it back, however much time passes.
    set->Update(5);
    EXPECT_FALSE(rain.sound->isPlaying());
    set->Play();
    set->Update(0.5f);
    // Play resets the 1 s delay: 0.5 s is not enough, and the second update reaches it.
    EXPECT_FALSE(rain.sound->isPlaying()) << "waits its delay again";
    set->Update(0.5f);
    EXPECT_TRUE(rain.sound->isPlaying());
    set->Play();  // already playing: nothing changes
    EXPECT_TRUE(rain.sound->isPlaying());
}

TEST_F(AmbientTest, TheManagersStopAllEndsAmbientSoundsWhichComeBackAfterTheirPause) {
    auto set = makeSet("[rain]\nloop = 1\npause = 1\n");
    const aAmbientSoundSystem::AmbientSound& rain = set->getSounds().front();
    set->Play();
    set->Update(0.5f);
    ASSERT_TRUE(rain.sound->isPlaying());
    // The manager stops the sound from outside the set. The next update finds it ended, marks it
    // inactive and starts its 1 s pause, so it is back after two more half-second updates.
    sounds->StopAll();
    set->Update(0.5f);
    EXPECT_FALSE(rain.active);
    EXPECT_FALSE(rain.sound->isPlaying());
    set->Update(0.5f);
    EXPECT_FALSE(rain.sound->isPlaying());
    set->Update(0.5f);
    EXPECT_TRUE(rain.sound->isPlaying());
}

// Levels, pans and times that read as NaN take their defaults, so the kit
// gets levels and pans it can use and the looped sound fades as usual.
TEST_F(AmbientTest, ValuesThatReadAsNaNTakeTheirDefaults) {
    auto set = makeSet(
        "[bird]\nvolume = nan\npan = nan\n\n"
        "[rain]\nloop = 1\nvolume = nan\npan = nan/1\nfade = nan\nplaytime = nan\n");
    ASSERT_EQ(set->getSounds().size(), 2u);
    const auto& bird = set->getSounds().front();
    const auto& rain = set->getSounds().back();
    // 0.1 s is the fade used when none can be read, so Update(0.05f) below lands half way.
    EXPECT_FLOAT_EQ(rain.fade, 0.1f);
    auto kitInfo = [](const aSound* sound) {
        aSoundKit::ChannelInfo info;
        EXPECT_TRUE(aSoundKit::instance().getChannelInfo(sound->getChannel(), &info));
        return info;
    };

    set->Play();
    set->Update(0.05f);
    ASSERT_TRUE(bird.sound->isPlaying());
    EXPECT_EQ(bird.sound->getRelativeVolume(), 1.0f);
    EXPECT_EQ(bird.sound->getPan(), 0.0f);
    // A level of 1 and a pan of 0 map to kit values 255 and 128.
    EXPECT_EQ(kitInfo(bird.sound).volume, 255);
    EXPECT_EQ(kitInfo(bird.sound).pan, 128);

    ASSERT_TRUE(rain.sound->isPlaying());
    EXPECT_EQ(kitInfo(rain.sound).pan, 128);
    set->Update(0.05f);  // half way through its fade-in
    EXPECT_FLOAT_EQ(rain.sound->getRelativeVolume(), 0.5f);
    // 0.5 * 255 = 127.5 comes out as 127 in the kit.
    EXPECT_EQ(kitInfo(rain.sound).volume, 127);
    set->Update(60);  // endless: its play time is the default
    EXPECT_TRUE(rain.sound->isPlaying());
    EXPECT_EQ(kitInfo(rain.sound).volume, 255);
    set->Stop();
}

TEST_F(AmbientTest, SectionsLookInTheirGroupFirstThenWithoutAGroup) {
    writeWav(dir / "forest/bird.wav", 44100, 1, constantFrames(100, 100));
    dir.write("forest/sounds.list", "bird.wav 0.3\n");
    sounds->Load(dir / "forest/sounds.list", "Forest");
    log.clear();
    // The count rises by one for each sound the set clones and must fall back once the set is
    // destroyed.
    const int users = l_refCount;
    {
        // bird is found in the Forest group and rain falls back to the sound without a group.
        // ghost matches nothing, so it is logged twice and left out of the set, which keeps two
        // sounds.
        auto set = makeSet("[bird]\n[rain]\nvolume = 0.5\n[ghost]\n", "Forest");
        ASSERT_EQ(set->getSounds().size(), 2u);
        EXPECT_FLOAT_EQ(set->getSounds().front().sound->getRelativeVolume(), 0.3f)
            << "the Forest bird, not the one without a group";
        EXPECT_EQ(log.lines(), (std::vector<std::string>{"aSoundManager. Cannot find sound \"ghost\"",
                                                         "aSoundManager. Cannot clone NULL sound"}));
        EXPECT_EQ(l_refCount, users + 2);
        set->Play();
        set->Update(0.1f);
    }
    EXPECT_EQ(l_refCount, users) << "the set gave its clones back";
}

TEST_F(AmbientTest, ARepeatedSectionReadsItsListsFromTheFirstAndItsLoopFromItself) {
    // The second [rain] gets its volume list (0.5, not 0.9) and its missing pan from the first
    // section, but its loop and fade from its own lines.
    auto set = makeSet("[rain]\nvolume = 0.5\n\n[rain]\nvolume = 0.9\nloop = 1\nfade = 3\npan = 1\n");
    ASSERT_EQ(set->getSounds().size(), 2u);
    const auto& first = set->getSounds().front();
    const auto& second = set->getSounds().back();
    EXPECT_FALSE(first.loop);
    EXPECT_TRUE(second.loop);
    EXPECT_FLOAT_EQ(second.fade, 3.0f);
    ASSERT_EQ(second.volume.getValues().size(), 1u);
    EXPECT_FLOAT_EQ(second.volume.getValues()[0].low, 0.5f);
    EXPECT_TRUE(second.pan.getValues().empty()) << "the first section has no pan";
    EXPECT_EQ(second.pan.GetRandomValue(), 0.0f);
    EXPECT_EQ(second.playTime.GetRandomValue(), -1.0f);
    EXPECT_FLOAT_EQ(first.fade, 0.1f);
}

}  // namespace
