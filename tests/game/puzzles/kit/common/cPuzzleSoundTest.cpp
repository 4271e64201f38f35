// A puzzle room's sounds: its own before the shared ones, a missing one
// told once when the room is built and never played.
#include "game/puzzles/kit/common/cPuzzleSound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/puzzles/kit/KitFixture.h"
#include "vorn/audio/AudioTestSupport.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"

namespace {

class PuzzleSoundTest : public kit_test::KitTest {
protected:
    // One sound list for the room's group and one for the shared group.
    void loadSounds() {
        for (const char* file : {"own/tap.wav", "own/chime.wav", "shared/chime.wav", "shared/open.wav"})
            vorn_test::writeWav(dir / file, 44100, 1, vorn_test::constantFrames(8192, 1000));
        dir.write("own/_sounds.list", "tap.wav 1\nchime.wav 1\n");
        dir.write("shared/_sounds.list", "chime.wav 1\nopen.wav 1\n");
        res->GetSoundManager()->Load(dir / "own/_sounds.list", "Desk");
        res->GetSoundManager()->Load(dir / "shared/_sounds.list", "");
        log.clear();
    }
    // The sounds go before the kit does.
    void dropSounds() {
        res->GetSoundManager()->DeleteSounds(dir / "own/_sounds.list", "Desk");
        res->GetSoundManager()->DeleteSounds(dir / "shared/_sounds.list", "");
    }
};

TEST_F(PuzzleSoundTest, TheRoomsOwnSoundComesFirstThenTheSharedOne) {
    vorn_test::PulledKit kit;
    loadSounds();
    aSoundManager* sounds = res->GetSoundManager();
    cPuzzleSound chime, open, tap;
    chime.Find(res.get(), "Desk", "chime");
    open.Find(res.get(), "Desk", "open");
    tap.Find(res.get(), "Desk", "tap");
    EXPECT_EQ(chime.Get(), sounds->GetSound("chime", "Desk"));
    EXPECT_EQ(open.Get(), sounds->GetSound("open", ""));
    EXPECT_EQ(tap.Get(), sounds->GetSound("tap", "Desk"));
    EXPECT_EQ(tap.GetName(), "tap");
    EXPECT_TRUE(log.lines().empty());

    chime.Play();
    EXPECT_TRUE(chime.IsPlaying());
    EXPECT_FALSE(sounds->GetSound("chime", "")->isPlaying());
    chime.Stop();
    EXPECT_FALSE(chime.IsPlaying());
    dropSounds();
}

// Asked again while it sounds, a kept loop goes on from where it stands
// (a ramp shows where); once stopped, the next ask starts it afresh.
TEST_F(PuzzleSoundTest, AKeptLoopGoesOnWhereItStandsAndStartsAgainOnlyAfterAStop) {
    vorn_test::PulledKit kit;
    vorn_test::writeWav(dir / "own/pen.wav", 44100, 1, vorn_test::rampFrames(200));
    dir.write("own/_sounds.list", "pen.wav 1\n");
    res->GetSoundManager()->Load(dir / "own/_sounds.list", "Desk");
    cPuzzleSound pen;
    pen.Find(res.get(), "Desk", "pen");
    ASSERT_TRUE(pen.IsFound());

    pen.KeepLooping();
    std::vector<float> mix = kit.pull(350);
    const float step = mix[2 * 1];
    ASSERT_GT(step, 0.0f);
    EXPECT_FLOAT_EQ(mix[2 * 250], 50 * step) << "it loops";
    for (int frame = 0; frame < 3; ++frame) pen.KeepLooping();
    mix = kit.pull(10);
    EXPECT_FLOAT_EQ(mix[0], 150 * step) << "asked again, it was not restarted";
    EXPECT_TRUE(pen.IsPlaying());

    pen.Stop();
    EXPECT_FALSE(pen.IsPlaying());
    pen.KeepLooping();
    mix = kit.pull(10);
    EXPECT_EQ(mix[0], 0.0f) << "after a stop it starts from its beginning";
    EXPECT_FLOAT_EQ(mix[2 * 5], 5 * step);
    pen.Stop();
    res->GetSoundManager()->DeleteSounds(dir / "own/_sounds.list", "Desk");
}

TEST_F(PuzzleSoundTest, AMissingSoundIsToldOnceAndNeverPlayed) {
    vorn_test::PulledKit kit;
    loadSounds();
    cPuzzleSound missing;
    missing.Find(res.get(), "Desk", "heartbox_open");
    EXPECT_FALSE(missing.IsFound());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"cPuzzleSound. Room <Desk> has no sound \"heartbox_open\""});
    log.clear();
    for (int i = 0; i < 3; ++i) {
        missing.Play();
        missing.Play(true);
        missing.KeepLooping();
        EXPECT_FALSE(missing.IsPlaying());
        missing.Stop();
    }
    EXPECT_TRUE(log.lines().empty());

    // A room of another name has no "tap"; without a resource manager
    // nothing is found.
    cPuzzleSound other;
    other.Find(res.get(), "Hall", "tap");
    EXPECT_FALSE(other.IsFound());
    other.Find(nullptr, "Desk", "tap");
    EXPECT_FALSE(other.IsFound());
    EXPECT_EQ(log.count("cPuzzleSound. Room <"), 2u);
    dropSounds();
}

}  // namespace
