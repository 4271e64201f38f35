/*
 * Tests for aSound and, in part, aMusic against the kit they share: start-up and shutdown counted
 * by l_refCount, how volume and pan turn into the kit's integer level and pan, and one-shot and
 * looping play. They also cover the 64-channel limit, copies that share one sample, damaged files
 * and application pause. Each test writes WAV or Ogg files to a temporary folder, plays them, and
 * checks both the kit's channel info and the float samples pulled from the mix. The mix is
 * interleaved stereo: left at even indices, right at odd ones.
 */
#include "vorn/audio/aSound.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "AudioTestSupport.h"
#include "support/QuietApp.h"
#include "vorn/app/aApplication.h"
#include "vorn/audio/aMusic.h"
#include "vorn/audio/kit/aSoundKit.h"

using namespace vorn_test;

namespace {

// The peak of the default sample value 8192 once the kit turns it into a float share of 32768.
constexpr float kQuarter = 8192.0f / 32768.0f;

class SoundTest : public ::testing::Test {
protected:
    // A 44.1 kHz mono WAV of `frames` frames of one value (a quarter of full
    // scale unless told).
    std::string wav(const std::string& name, size_t frames, int16_t value = 8192) {
        writeWav(dir / name, 44100, 1, constantFrames(value, frames));
        return dir / name;
    }
    // Reads the kit's info for the channel the sound last played on; the check fails the test if
    // the kit does not know that channel.
    static aSoundKit::ChannelInfo info(const aSound& sound) {
        aSoundKit::ChannelInfo result;
        EXPECT_TRUE(aSoundKit::instance().getChannelInfo(sound.getChannel(), &result));
        return result;
    }

    LogCapture log;
    TempDir dir;
    PulledKit kit;
};

TEST_F(SoundTest, TheFirstKitUserStartsTheKitWithItsOutputAndTheLastClosesIt) {
    const std::string effect = wav("click.wav", 100);
    const std::string music = wav("music.wav", 1000);
    // The start count is read first because earlier tests may already have started the kit.
    const int starts = aSoundKit::instance().getStartCount();
    {
        auto sound = std::make_unique<aSound>(effect, 1.0f);
        EXPECT_TRUE(aSoundKit::instance().isRunning());
        EXPECT_EQ(aSoundKit::instance().getOutputType(), FSOUND_OUTPUT_EFFECTS);
        // l_refCount counts kit users: the sound, the music and the copy make three.
        EXPECT_EQ(l_refCount, 1);
        aMusic track(music, 1.0f);
        aSound clone(*sound);
        EXPECT_EQ(l_refCount, 3);
        // Deleting the first user does not stop the kit while the music and the copy remain.
        sound.reset();
        EXPECT_EQ(aSoundKit::instance().getStartCount(), starts + 1) << "started once for all kinds";
        EXPECT_TRUE(aSoundKit::instance().isRunning());
    }
    EXPECT_EQ(l_refCount, 0);
    EXPECT_FALSE(aSoundKit::instance().isRunning());
    {
        aMusic track(music, 1.0f);
        // Whichever kind starts the kit fixes the output type: music first gives music output, and
        // a sound added later keeps it.
        EXPECT_EQ(aSoundKit::instance().getOutputType(), FSOUND_OUTPUT_MUSIC);
        aSound sound(effect, 1.0f);
        EXPECT_EQ(aSoundKit::instance().getOutputType(), FSOUND_OUTPUT_MUSIC);
        EXPECT_EQ(aSoundKit::instance().getStartCount(), starts + 2);
    }
    EXPECT_FALSE(aSoundKit::instance().isRunning());
}

TEST_F(SoundTest, LevelFollowsBothVolumesTruncatedTowardZero) {
    aSound sound(wav("tone.wav", 44100), 1.0f);
    const struct {
        float volume;
        float relative;
        int level;
    } cases[] = {{1, 1, 255}, {1, 0.999f, 254}, {0.5f, 1, 127}, {0.5f, 0.5f, 63},
                 {1, 0, 0},   {2, 0.5f, 127},   {-1, 1, 0},     {1, 7, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " x " << c.relative);
        sound.setVolume(c.volume);
        sound.play(false, c.relative);
        EXPECT_EQ(info(sound).volume, c.level);
        const std::vector<float> mix = kit.pull(64);
        // The mixed peak is the file's value scaled by level / 255, and the centred pan gives both
        // sides the same peak.
        EXPECT_FLOAT_EQ(peak(mix, 0), kQuarter * static_cast<float>(c.level) / 255.0f);
        EXPECT_FLOAT_EQ(peak(mix, 1), peak(mix, 0));
    }
    // Set while playing, the level reaches the kit at once.
    sound.play(true, 1.0f);
    sound.setVolume(1);
    sound.setRelativeVolume(0.2f);
    EXPECT_FLOAT_EQ(sound.getRelativeVolume(), 0.2f);
    // 0.2 * 255 = 51, sent straight to the kit's live channel.
    EXPECT_EQ(info(sound).volume, 51);
    sound.stop();
}

// NaN passes every comparison of a clamp; the kit gets the initial level
// and pan instead of an undefined conversion to an integer.
TEST_F(SoundTest, NaNLevelsAndPansGiveTheInitialOnes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    aSound sound(wav("tone.wav", 44100), nan);
    // NaN for the relative volume and pan, in the constructor and in play alike, is replaced by 1
    // and 0.
    sound.play(true, nan, nan);
    EXPECT_EQ(sound.getRelativeVolume(), 1.0f);
    EXPECT_EQ(sound.getPan(), 0.0f);
    sound.setVolume(nan);
    EXPECT_EQ(sound.getVolume(), 1.0f);
    EXPECT_EQ(info(sound).volume, 255);
    EXPECT_EQ(info(sound).pan, 128);
    sound.stop();

    // aMusic applies the same NaN fallback to its own volume.
    aMusic track(wav("music.wav", 44100), 1.0f);
    track.play();
    track.setVolume(nan);
    EXPECT_EQ(track.getVolume(), 1.0f);
    aSoundKit::ChannelInfo music;
    ASSERT_TRUE(aSoundKit::instance().getChannelInfo(track.getChannel(), &music));
    EXPECT_EQ(music.volume, 255);
    track.stop();
}

TEST_F(SoundTest, PanReachesTheKitFrom1To255AndSilencesTheOtherSide) {
    aSound sound(wav("tone.wav", 44100), 1.0f);
    const struct {
        float pan;
        float stored;
        int kitPan;
        float left;  // share of the full level on each side
        float right;
    } cases[] = {
        {-1, -1, 1, 1, 0},
        {0, 0, 128, 1, 1},
        {1, 1, 255, 0, 1},
        {3, 1, 255, 0, 1},
        {-0.5f, -0.5f, 65, 1, 64.0f / 127.0f},
    };
    // Kit pan is 128 + trunc(pan * 127) after clamping pan to -1..1: -0.5 gives 128 - 63 = 65, and
    // 3 clamps to 1, giving 255. The side the pan leans toward stays at full level while the other
    // falls; at kit pan 65 the right side gets 64/127.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pan);
        // A relative volume of -1 keeps the stored one, so every case plays at full level.
        sound.play(false, -1, c.pan);
        EXPECT_FLOAT_EQ(sound.getPan(), c.stored);
        EXPECT_EQ(info(sound).pan, c.kitPan);
        const std::vector<float> mix = kit.pull(64);
        EXPECT_FLOAT_EQ(peak(mix, 0), kQuarter * c.left);
        EXPECT_FLOAT_EQ(peak(mix, 1), kQuarter * c.right);
    }
    // A pan of exactly -2 keeps the stored one; -1 is a pan like any other.
    sound.setPan(0.25f);
    sound.play(false);
    EXPECT_FLOAT_EQ(sound.getPan(), 0.25f);
    // 0.25 * 127 = 31.75 truncates to 31, and 128 + 31 gives 159.
    EXPECT_EQ(info(sound).pan, 159);
    sound.stop();
}

TEST_F(SoundTest, OneShotEndsAndReportsNotPlayingWhileItKeepsItsOldHandle) {
    aSound shortSound(wav("short.wav", 100), 1.0f);
    aSound other(wav("long.wav", 44100), 1.0f);
    shortSound.play(false);
    EXPECT_TRUE(shortSound.isPlaying());
    // Pulling 100 frames drains the 100-frame file, after which isPlaying reads false even though
    // the handle is still held.
    EXPECT_FLOAT_EQ(peak(kit.pull(100), 0), kQuarter);
    EXPECT_FALSE(shortSound.isPlaying());
    const int oldHandle = shortSound.getChannel();
    EXPECT_GE(oldHandle, 0) << "the finished instance's handle stays until play or stop";
    EXPECT_EQ(peak(kit.pull(10), 0), 0.0f);

    // The kit hands the channel to another sound; the old handle still names
    // nothing, so stopping the finished sound leaves the new one alone.
    other.play(true);
    EXPECT_FALSE(shortSound.isPlaying());
    shortSound.setVolume(0);
    shortSound.setPan(-1);
    shortSound.stop();
    // stop clears the handle to -1 even though the instance had already ended.
    EXPECT_EQ(shortSound.getChannel(), -1);
    EXPECT_TRUE(other.isPlaying());
    // The calls made through shortSound's old handle changed neither the level nor the pan of the
    // other sound.
    EXPECT_EQ(info(other).volume, 255);
    EXPECT_EQ(info(other).pan, 128);
    EXPECT_FLOAT_EQ(peak(kit.pull(10), 1), kQuarter);
    other.stop();
}

TEST_F(SoundTest, LoopingSoundRepeatsAndPlayingAgainRestartsItAsAOneShot) {
    writeWav(dir / "ramp.wav", 44100, 1, rampFrames(200));
    aSound sound(dir / "ramp.wav", 1.0f);
    sound.play(true);
    const std::vector<float> mix = kit.pull(1000);
    // The ramp rises from 0 to 199, so each 200-frame period starts at 0 and reaches 199/32768;
    // the left sample of frame n sits at index 2 * n.
    for (size_t start : {0u, 200u, 400u, 600u, 800u}) {
        EXPECT_EQ(mix[2 * start], 0.0f) << start;
        EXPECT_FLOAT_EQ(mix[2 * (start + 199)], 199.0f / 32768.0f) << start;
    }
    EXPECT_TRUE(sound.isPlaying());
    const int looping = sound.getChannel();

    // Playing again stops the looping instance before starting a non-looping one, so only one
    // channel plays.
    sound.play(false);
    EXPECT_FALSE(FSOUND_IsPlaying(looping)) << "the looping instance ended";
    EXPECT_EQ(FSOUND_GetChannelsPlaying(), 1);
    EXPECT_FALSE(info(sound).looping);
    // After 200 frames the one-shot has played through to its end.
    kit.pull(200);
    EXPECT_FALSE(sound.isPlaying());
}

TEST_F(SoundTest, VolumeAndPanGivenToPlayStayForLaterCalls) {
    aSound sound(wav("tone.wav", 44100), 0.8f);
    EXPECT_FLOAT_EQ(sound.getRelativeVolume(), 0.8f);
    // Values passed to play are stored, so the later play without them reuses 0.5 and -1, giving
    // level 127 and kit pan 1.
    sound.play(false, 0.5f, -1);
    sound.play(false);
    EXPECT_FLOAT_EQ(sound.getRelativeVolume(), 0.5f);
    EXPECT_FLOAT_EQ(sound.getPan(), -1);
    EXPECT_EQ(info(sound).volume, 127);
    EXPECT_EQ(info(sound).pan, 1);
    sound.stop();
}

TEST_F(SoundTest, The65thSimultaneousSoundIsRefused) {
    aSound source(wav("tone.wav", 4410), 1.0f);
    std::vector<std::unique_ptr<aSound>> sounds;
    // Copies share the source's sample, so the 65 sounds load the file only once.
    for (int i = 0; i < 65; ++i) sounds.push_back(std::make_unique<aSound>(source));
    for (int i = 0; i < 64; ++i) sounds[static_cast<size_t>(i)]->play(true);
    EXPECT_EQ(log.count("aSound. Max number of channels reached"), 0u);
    EXPECT_EQ(FSOUND_GetChannelsPlaying(), 64);

    // With all 64 channels busy, the 65th play logs once and leaves the handle at -1.
    sounds[64]->play(true);
    EXPECT_EQ(log.count("aSound. Max number of channels reached"), 1u);
    EXPECT_EQ(sounds[64]->getChannel(), -1);
    EXPECT_FALSE(sounds[64]->isPlaying());

    // Playing one of the 64 again ends its own instance first, so it fits.
    sounds[10]->play(false);
    EXPECT_TRUE(sounds[10]->isPlaying());
    EXPECT_EQ(log.count("aSound. Max number of channels reached"), 1u);

    // 64 full-level channels clip instead of wrapping round.
    EXPECT_FLOAT_EQ(peak(kit.pull(10), 0), 1.0f);
    for (auto& sound : sounds) sound->stop();
}

TEST_F(SoundTest, ACopyHasNoInstanceOfItsOwnAndLeavesTheSourcePlaying) {
    aSound source(wav("tone.wav", 44100), 0.5f);
    source.setVolume(0.8f);
    source.play(true, -1, 0.5f);
    // The copy is made while the source plays: it takes the volume, relative volume and pan,
    // shares the sample without owning it, and has no channel.
    aSound copy(source);
    EXPECT_EQ(copy.getChannel(), -1);
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_FLOAT_EQ(copy.getPan(), 0.5f);
    EXPECT_FLOAT_EQ(copy.getVolume(), 0.8f);
    EXPECT_FLOAT_EQ(copy.getRelativeVolume(), 0.5f);
    EXPECT_FALSE(copy.getValue().isOwner());
    EXPECT_TRUE(source.getValue().isOwner());
    EXPECT_EQ(copy.getValue().getSample(), source.getValue().getSample());
    // The copy has no channel, so stopping it does not touch the source's instance.
    copy.stop();
    EXPECT_TRUE(source.isPlaying());
    source.stop();
}

TEST_F(SoundTest, ClonesKeepTheSharedSampleAliveAfterTheirSourceIsDeleted) {
    writeWav(dir / "ramp.wav", 44100, 1, rampFrames(1000));
    auto source = std::make_unique<aSound>(dir / "ramp.wav", 1.0f);
    auto clone = std::make_unique<aSound>(*source);
    clone->play(true);
    kit.pull(500);
    // The source is deleted after 500 frames; the clone holds the sample, so the mix goes on from
    // frame 500 of the ramp.
    source.reset();
    EXPECT_TRUE(clone->isPlaying()) << "the clone's instance goes on";
    std::vector<float> mix = kit.pull(10);
    EXPECT_FLOAT_EQ(mix[0], 500.0f / 32768.0f);

    // And it can still start new instances of the sample.
    clone->play(false);
    // 1000 frames at 44.1 kHz.
    EXPECT_FLOAT_EQ(clone->getPlayLength(), 1000.0f / 44100.0f);
    mix = kit.pull(1000);
    EXPECT_FLOAT_EQ(mix[2 * 999], 999.0f / 32768.0f);
    // After 1000 frames the one-shot has ended.
    EXPECT_FALSE(clone->isPlaying());
    clone.reset();
    EXPECT_FALSE(aSoundKit::instance().isRunning()) << "the sample went with its last user";
}

TEST_F(SoundTest, LoadsFilesMadeBySystemTools) {
    for (const char* kind : {"ogg", "wav"})
        for (int rate : {22050, 44100})
            for (int channels : {1, 2}) {
                const std::string name =
                    std::string("tone_") + std::to_string(rate) + "_" + std::to_string(channels) + "." + kind;
                SCOPED_TRACE(name);
                // Tones of 0.25 s in both formats, both rates and both channel counts. Each one
                // must report its length within 2 ms and peak near 0.5 on both sides at full level
                // and centre pan; 4410 frames cover 0.1 s of output.
                const std::string path = kind[0] == 'o' ? makeToneOgg(dir, name, rate, channels, 0.25)
                                                        : makeToneWav(dir, name, rate, channels, 0.25);
                aSound sound(path, 1.0f);
                EXPECT_NEAR(sound.getPlayLength(), 0.25, 0.002);
                sound.play(false, 1.0f, 0);
                const std::vector<float> mix = kit.pull(4410);
                EXPECT_NEAR(peak(mix, 0), 0.5, 0.05);
                EXPECT_NEAR(peak(mix, 1), 0.5, 0.05);
                sound.stop();
            }
    EXPECT_FALSE(log.contains("Error loading sound"));
}

TEST_F(SoundTest, DamagedFilesLogTheirNameAndGiveASilentSound) {
    const std::string ogg = readFile(makeToneOgg(dir, "good.ogg", 44100, 2, 0.3));
    const std::string wavBytes = readFile(makeToneWav(dir, "good.wav", 22050, 1, 0.3));
    std::string garbled = ogg;
    // Flips bits in every third byte from byte 40 on, leaving the first 40 bytes as they were.
    for (size_t i = 40; i < garbled.size(); i += 3) garbled[i] = static_cast<char>(garbled[i] ^ 0x5a);
    dir.write("cut.ogg", ogg.substr(0, 100));
    dir.write("garbled.ogg", garbled);
    dir.write("cut.wav", wavBytes.substr(0, 40));
    // A file of one repeated byte, followed by an empty file; missing.ogg is never written.
    dir.write("noise.ogg", std::string(3000, '\x7f'));
    dir.write("empty.wav", "");

    for (const char* name : {"cut.ogg", "garbled.ogg", "cut.wav", "noise.ogg", "empty.wav", "missing.ogg"}) {
        SCOPED_TRACE(name);
        log.clear();
        aSound sound(dir / name, 1.0f);
        // (A missing file is also reported by the file layer.)
        ASSERT_FALSE(log.lines().empty());
        // Whatever else is logged, aSound's own line comes last, appears once and names the full
        // path.
        EXPECT_EQ(log.lines().back(), "aSound. Error loading sound: " + (dir / name));
        EXPECT_EQ(log.count("aSound."), 1u);
        // A failed load leaves no sample and a length of 0, and play then takes no channel.
        EXPECT_EQ(sound.getValue().getSample(), nullptr);
        EXPECT_EQ(sound.getPlayLength(), 0.0f);
        sound.play(true);
        EXPECT_FALSE(sound.isPlaying());
        EXPECT_EQ(sound.getChannel(), -1);
        EXPECT_EQ(FSOUND_GetChannelsPlaying(), 0);
        EXPECT_EQ(l_refCount, 1) << "a sound that failed still counts as a kit user";
    }
}

using QuietApplication = vorn_test::QuietApp;

TEST_F(SoundTest, ApplicationPauseHoldsEverySoundWhereItStands) {
    QuietApplication app;
    app.Pause(true);  // no kit user yet: nothing to hold
    EXPECT_FALSE(aSoundKit::instance().isRunning());
    app.Pause(false);

    writeWav(dir / "ramp.wav", 44100, 1, rampFrames(1000));
    aSound a(dir / "ramp.wav", 1.0f);
    aSound b(dir / "ramp.wav", 1.0f);
    a.play(false, 1, -1);
    b.play(false, 1, 1);
    // a is panned hard left and b hard right, so each side hears exactly one of them.
    kit.pull(100);
    app.Pause(true);
    EXPECT_TRUE(app.isPaused());
    std::vector<float> mix = kit.pull(500);
    // Pause silences the output, yet the instances still count as playing.
    EXPECT_EQ(peak(mix, 0), 0.0f);
    EXPECT_EQ(peak(mix, 1), 0.0f);
    EXPECT_TRUE(a.isPlaying());
    app.Pause(false);
    mix = kit.pull(1);
    // The first frame after resuming is frame 100 of the ramp on both sides, so neither sound
    // moved on during the 500 paused frames.
    EXPECT_FLOAT_EQ(mix[0], 100.0f / 32768.0f);
    EXPECT_FLOAT_EQ(mix[1], 100.0f / 32768.0f);
    a.stop();
    b.stop();
}

}  // namespace
