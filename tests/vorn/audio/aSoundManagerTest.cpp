/*
 * Tests for aSoundManager, which reads list files of "file volume" lines into sounds keyed by the
 * text before the file name's first dot, plus an optional group, and then hands out, clones, stops
 * and deletes those sounds. Each fixture writes five constant-valued mono WAVs into a temporary
 * sfx folder, captures the log and pulls mixed output from the kit. That lets every test check
 * which sounds exist, what was logged and what actually reaches the kit. Load has to run before
 * GetSound or IsSoundExist can find anything.
 */
#include "vorn/audio/aSoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "vorn/audio/kit/aSoundKit.h"

using namespace vorn_test;

namespace {

// Filled by the WhenFileLoaded event and cleared in SetUp, so each test sees only its own loads.
std::vector<std::string> g_loaded;
void rememberLoaded(const std::string& file) { g_loaded.push_back(file); }

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each file holds 4410 frames of sample value 8192 at 44.1 kHz mono, and only the names
        // differ, so any listed name resolves to a loadable file.
        for (const char* name : {"click.ogg", "click.wav", "rain.wav", "step.wood.wav", "door.wav"})
            writeWav(dir / std::string("sfx/") + name, 44100, 1, constantFrames(8192, 4410));
        g_loaded.clear();
    }
    // Writes the list text under sfx and returns its full path, the form that Load and
    // DeleteSounds take.
    std::string list(const std::string& text, const std::string& name = "sounds.list") {
        dir.write("sfx/" + name, text);
        return dir / ("sfx/" + name);
    }

    LogCapture log;
    TempDir dir;
    PulledKit kit;
};

TEST_F(SoundManagerTest, ReadsListLinesIntoKeysFilesAndVolumes) {
    aSoundManager sounds;
    sounds.SetWhenFileLoadedEvent(&rememberLoaded);
    // Click.ogg loads under key click, and click.wav then collides with it. step.wood.wav is keyed
    // on "step". "x" is not a number and gives volume 0. The two rain lines lack a volume and
    // noextension lacks a dot, so all three are logged as errors.
    sounds.Load(list("Click.ogg 1\n"
                     "click.wav 0.5\n"
                     "step.wood.wav   0.25\n"
                     "door.wav x\n"
                     "rain.wav\n"
                     "rain.wav   \n"
                     "noextension 1\n"),
                "");
    // The second click differs only in case: refused with its file name.
    EXPECT_EQ(log.count("aSoundManager. Sound with name \"click.wav\" already loaded!"), 1u);
    // Lookup ignores case: "CLICK" finds the sound from Click.ogg, and its volume of 1 shows that
    // the first of the two click lines won.
    aSound* click = sounds.GetSound("CLICK", "");
    ASSERT_NE(click, nullptr);
    EXPECT_FLOAT_EQ(click->getRelativeVolume(), 1.0f);

    aSound* step = sounds.GetSound("step", "");
    ASSERT_NE(step, nullptr) << "named by the text before the first dot";
    EXPECT_FLOAT_EQ(step->getRelativeVolume(), 0.25f);
    EXPECT_NE(step->getValue().getSample(), nullptr) << "the file is step.wood.wav";
    ASSERT_NE(sounds.GetSound("door", ""), nullptr);
    EXPECT_FLOAT_EQ(sounds.GetSound("door", "")->getRelativeVolume(), 0.0f);

    const std::vector<std::string> lines = log.lines();
    for (const char* bad : {"rain.wav", "rain.wav   ", "noextension 1"})
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("aSoundManager. Error in line: ") + bad), 1)
            << bad;
    EXPECT_FALSE(sounds.IsSoundExist("rain", ""));
    EXPECT_FALSE(log.contains("Error loading sound"));
    // The event fires only for files actually loaded, in list order, so the refused click.wav and
    // the three error lines never reach it.
    EXPECT_EQ(g_loaded, (std::vector<std::string>{"Click.ogg", "step.wood.wav", "door.wav"}));
}

// "nan" reads as a number, but one that passes every comparison: the sound
// keeps its own level, and the kit gets a level it can use.
TEST_F(SoundManagerTest, AVolumeThatReadsAsNaNGivesTheSoundItsOwnLevel) {
    aSoundManager sounds;
    sounds.Load(list("click.wav nan\nrain.wav NAN\n"), "");
    for (const char* name : {"click", "rain"}) {
        SCOPED_TRACE(name);
        aSound* sound = sounds.GetSound(name, "");
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->getRelativeVolume(), 1.0f);
        sound->play(false);
        aSoundKit::ChannelInfo info;
        ASSERT_TRUE(aSoundKit::instance().getChannelInfo(sound->getChannel(), &info));
        // 255 is the kit's level for full volume and 128 its centre pan, so NaN fell back to
        // volume 1 and pan 0.
        EXPECT_EQ(info.volume, 255);
        EXPECT_EQ(info.pan, 128);
        sound->stop();
    }
}

TEST_F(SoundManagerTest, ExtractFileNameGivesTheFileOfALine) {
    aSoundManager sounds;
    // A file name is everything before the last space, so it may hold dots and spaces.
    EXPECT_EQ(sounds.ExtractFileName("door_open.ogg 0.8"), "door_open.ogg");
    EXPECT_EQ(sounds.ExtractFileName("step.wood.ogg 1"), "step.wood.ogg");
    EXPECT_EQ(sounds.ExtractFileName("a b.ogg 1"), "a b.ogg");
    EXPECT_TRUE(log.lines().empty());
    // A line with no space, or whose name has no dot, gives an empty string and one log line each;
    // these lines start "aSoundManager:" with a colon, unlike the "aSoundManager." lines that Load
    // writes.
    EXPECT_EQ(sounds.ExtractFileName("click.ogg"), "");
    EXPECT_EQ(sounds.ExtractFileName("click 1"), "");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"aSoundManager: Error in line: click.ogg",
                                                     "aSoundManager: Error in line: click 1"}));
}

TEST_F(SoundManagerTest, AGroupAndNoGroupNeverStandInForEachOther) {
    aSoundManager sounds;
    sounds.Load(list("rain.wav 1\n"), "");
    EXPECT_TRUE(sounds.IsSoundExist("rain", ""));
    EXPECT_FALSE(sounds.IsSoundExist("rain", "Ambient"));
    log.clear();
    // A lookup with a group logs its key as name:group, so the message names exactly what was
    // asked for.
    EXPECT_EQ(sounds.GetSound("rain", "Ambient"), nullptr);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"aSoundManager. Cannot find sound \"rain:Ambient\""});

    // The same name under another group is a separate key, so no "already loaded" line appears;
    // group names also match regardless of case, as the "ambient" lookup shows.
    sounds.Load(list("rain.wav 0.5\n", "ambient.list"), "Ambient");
    EXPECT_FALSE(log.contains("already loaded"));
    aSound* plain = sounds.GetSound("RAIN", "");
    aSound* grouped = sounds.GetSound("rain", "ambient");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(grouped, nullptr);
    EXPECT_NE(plain, grouped);
    EXPECT_FLOAT_EQ(grouped->getRelativeVolume(), 0.5f);

    // Unloading the group's sounds leaves the one without a group.
    sounds.DeleteSounds(dir / "sfx/ambient.list", "Ambient");
    EXPECT_FALSE(sounds.IsSoundExist("rain", "Ambient"));
    EXPECT_TRUE(sounds.IsSoundExist("rain", ""));
}

TEST_F(SoundManagerTest, SetVolumeAllReachesSoundsAndClonesAndRefusesValuesOutside0To1) {
    aSoundManager sounds;
    sounds.Load(list("click.wav 0.5\nrain.wav 1\n"), "");
    // The clone is taken before SetVolumeAll, so the call has to reach clones held apart from the
    // named sounds.
    aSound* clone = sounds.CloneSound(sounds.GetSound("rain", ""), true);
    sounds.SetVolumeAll(0.5f);
    for (aSound* sound : {sounds.GetSound("click", ""), sounds.GetSound("rain", ""), clone})
        EXPECT_FLOAT_EQ(sound->getVolume(), 0.5f);
    clone->play(true);
    EXPECT_EQ(log.count("Invalid volume"), 0u);

    for (float bad : {1.5f, -0.1f}) {
        // Values outside 0..1 are logged with six decimals and ignored, leaving the last valid 0.5
        // in place.
        sounds.SetVolumeAll(bad);
        EXPECT_FLOAT_EQ(clone->getVolume(), 0.5f);
    }
    EXPECT_TRUE(log.contains("aSoundManager. Invalid volume value 1.500000"));
    EXPECT_TRUE(log.contains("aSoundManager. Invalid volume value -0.100000"));
    aSoundKit::ChannelInfo info;
    ASSERT_TRUE(aSoundKit::instance().getChannelInfo(clone->getChannel(), &info));
    // Playing at volume 0.5 times relative 1 gives 0.5 * 255 = 127.5, truncated to 127.
    EXPECT_EQ(info.volume, 127);
    clone->stop();
}

TEST_F(SoundManagerTest, StopAllSparesClonesThatKeepPlaying) {
    aSoundManager sounds;
    sounds.Load(list("click.wav 1\nrain.wav 1\n"), "");
    aSound* rain = sounds.GetSound("rain", "");
    // CloneSound's second argument decides whether StopAll skips the clone: the true one keeps
    // playing, and the false one stops along with the named sounds.
    aSound* widget = sounds.CloneSound(rain, true);
    aSound* ambient = sounds.CloneSound(rain, false);
    for (aSound* sound : {rain, widget, ambient}) sound->play(true);
    sounds.StopAll();
    EXPECT_FALSE(rain->isPlaying());
    EXPECT_FALSE(ambient->isPlaying());
    EXPECT_TRUE(widget->isPlaying());
    widget->stop();
}

TEST_F(SoundManagerTest, ClonesAreMadeAndGivenBackOnlyThroughTheManager) {
    aSoundManager sounds;
    sounds.Load(list("click.wav 0.7\n"), "");
    aSound* click = sounds.GetSound("click", "");
    log.clear();
    EXPECT_EQ(sounds.CloneSound(nullptr, false), nullptr);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"aSoundManager. Cannot clone NULL sound"});

    aSound* clone = sounds.CloneSound(click, false);
    ASSERT_NE(clone, nullptr);
    EXPECT_FLOAT_EQ(clone->getRelativeVolume(), 0.7f);
    EXPECT_EQ(sounds.GetSound("click", ""), click) << "clones are not found by name";

    // DeleteClone returns true only for a live clone the manager made; a named sound, null and an
    // already deleted clone all give false and leave everything in place.
    EXPECT_FALSE(sounds.DeleteClone(click));
    EXPECT_FALSE(sounds.DeleteClone(nullptr));
    EXPECT_TRUE(sounds.IsSoundExist("click", ""));
    EXPECT_TRUE(sounds.DeleteClone(clone));
    EXPECT_FALSE(sounds.DeleteClone(clone));
    // The manager deletes the rest (sounds, then clones) itself.
    sounds.CloneSound(click, true);
}

TEST_F(SoundManagerTest, DeletingListedSoundsLeavesTheirClonesPlayable) {
    aSoundManager sounds;
    const std::string sfx = list("click.wav 1\nrain.wav 1\n");
    sounds.Load(sfx, "");
    aSound* clone = sounds.CloneSound(sounds.GetSound("rain", ""), false);
    clone->play(true);
    // The drop list names rain with no extension or volume, and a sound that was never loaded.
    // DeleteSounds still removes rain, passes over the other line and leaves click untouched.
    dir.write("sfx/drop.list", "rain\nnot_loaded.wav 1\n");
    sounds.DeleteSounds(dir / "sfx/drop.list", "");
    EXPECT_FALSE(sounds.IsSoundExist("rain", ""));
    EXPECT_TRUE(sounds.IsSoundExist("click", ""));

    // The sample outlives the sound it was loaded for: the clone plays on.
    EXPECT_TRUE(clone->isPlaying());
    // After 100 frames at full level the peak is the file's value 8192 as a share of 32768, so the
    // clone is still heard after its source sound is gone.
    EXPECT_FLOAT_EQ(peak(kit.pull(100), 0), 8192.0f / 32768.0f);
    // Playing again starts a fresh instance from the shared sample, which works only because the
    // sample was not freed along with rain.
    clone->play(false);
    EXPECT_TRUE(clone->isPlaying());
    clone->stop();
    EXPECT_TRUE(sounds.DeleteClone(clone));
}

}  // namespace
