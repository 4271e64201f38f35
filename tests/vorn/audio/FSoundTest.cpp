/*
 * Tests the FSOUND_* calls over aSoundKit with the mix pulled by the test instead of a device, so
 * every frame can be checked exactly. The FSoundKit fixture sets pulled output before FSOUND_Init
 * and undoes it after FSOUND_Close. Each test writes a WAV or Ogg file, loads it from memory as a
 * sample or stream, plays it on a free channel and pulls stereo frames at 44100 Hz. The tests
 * cover channel handles, pausing, looping, rate and format conversion, refusal of bad data and
 * freeing. The last tests cover the kit without any device and with SDL's disk driver.
 */
#include "vorn/audio/kit/FSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "AudioTestSupport.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/kit/aSoundKit.h"

using namespace vorn_test;

namespace {

// One 16-bit step as a float: a file value v mixes to v*kUnit at full volume and centre pan.
constexpr float kUnit = 1.0f / 32768.0f;

// The kit started without a device, its mix pulled by the test.
class FSoundKit : public ::testing::Test {
protected:
    void SetUp() override {
        aSoundKit::setPulledOutput(true);
        // Mix rate 44100 Hz and 64 channels; every frame count in these tests assumes that rate.
        ASSERT_TRUE(FSOUND_Init(44100, 64, 3));
    }
    void TearDown() override {
        FSOUND_Close();
        aSoundKit::setPulledOutput(false);
    }

    // Writes the file, then loads its bytes back from memory starting at offset 0, so every sample
    // goes through the from-memory loader.
    FSOUND_SAMPLE* loadWav(const std::string& name, int rate, int channels, const std::vector<int16_t>& frames) {
        writeWav(dir / name, rate, channels, frames);
        const std::string bytes = readFile(dir / name);
        return FSOUND_Sample_Load(-1, bytes.data(), FSOUND_FROM_MEMORY, 0, static_cast<int>(bytes.size()));
    }

    // Mixes the next frames into a zeroed stereo buffer holding 2 floats per frame.
    std::vector<float> pull(size_t frames) {
        std::vector<float> mix(frames * 2);
        aSoundKit::instance().pull(mix.data(), static_cast<int>(frames));
        return mix;
    }

    // A fresh folder for each test's files.
    TempDir dir;
};

TEST_F(FSoundKit, OldHandleNamesNothingOnceItsInstanceEndedEvenAfterTheChannelIsReused) {
    // 100 frames at one constant level.
    FSOUND_SAMPLE* sample = loadWav("short.wav", 44100, 1, constantFrames(8192, 100));
    ASSERT_NE(sample, nullptr);
    const int first = FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, false);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(FSOUND_IsPlaying(first));
    pull(100);  // exactly its length: the one-shot ends with its last frame
    EXPECT_FALSE(FSOUND_IsPlaying(first));
    EXPECT_EQ(FSOUND_GetChannelsPlaying(), 0);

    // The next instance gets the same channel under a new handle.
    const int second = FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, false);
    ASSERT_GE(second, 0);
    // The channel is reused, but the handle differs, so every call on the stale handle below must
    // fail.
    EXPECT_NE(second, first);
    EXPECT_FALSE(FSOUND_IsPlaying(first));
    EXPECT_FALSE(FSOUND_SetVolume(first, 0));
    EXPECT_FALSE(FSOUND_SetPan(first, 1));
    EXPECT_FALSE(FSOUND_SetPaused(first, true));
    EXPECT_FALSE(FSOUND_SetLoopMode(first, FSOUND_LOOP_REPEAT));
    EXPECT_FALSE(FSOUND_StopSound(first));

    aSoundKit::ChannelInfo info;
    // The new instance starts from default settings, full volume 255 and centre pan 128, and
    // ignores the calls tried on the old handle.
    ASSERT_TRUE(aSoundKit::instance().getChannelInfo(second, &info));
    EXPECT_EQ(info.volume, 255);
    EXPECT_EQ(info.pan, 128);
    EXPECT_FALSE(info.paused);
    EXPECT_FALSE(info.looping);
    EXPECT_TRUE(FSOUND_IsPlaying(second));
    // Level 8192 on the left side shows that the new instance plays from its start at full volume.
    EXPECT_FLOAT_EQ(peak(pull(10), 0), 8192 * kUnit);

    // A stopped instance is just as gone.
    EXPECT_TRUE(FSOUND_StopSound(second));
    EXPECT_FALSE(FSOUND_IsPlaying(second));
    // A second stop fails because the handle no longer names an instance.
    EXPECT_FALSE(FSOUND_StopSound(second));
    FSOUND_Sample_Free(sample);
}

TEST_F(FSoundKit, PausedChannelKeepsItsPositionAndCountsAsPlaying) {
    FSOUND_SAMPLE* sample = loadWav("ramp.wav", 44100, 1, rampFrames(1000));
    ASSERT_NE(sample, nullptr);
    // The last argument true starts the channel paused.
    const int channel = FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, true);
    EXPECT_EQ(peak(pull(50), 0), 0.0f) << "started paused";
    ASSERT_TRUE(FSOUND_SetPaused(channel, false));
    std::vector<float> mix = pull(100);
    // Frame i of the ramp holds i, so value 99 at frame 99 shows the first 50 paused frames did
    // not advance the position.
    EXPECT_FLOAT_EQ(mix[2 * 99], 99 * kUnit);

    FSOUND_SetPaused(channel, true);
    // 300 paused frames stay silent, yet the channel still counts as playing.
    EXPECT_EQ(peak(pull(300), 0), 0.0f);
    EXPECT_TRUE(FSOUND_IsPlaying(channel));
    EXPECT_EQ(FSOUND_GetChannelsPlaying(), 1);

    FSOUND_SetPaused(channel, false);
    mix = pull(10);
    EXPECT_FLOAT_EQ(mix[0], 100 * kUnit) << "goes on from where it stood";
    EXPECT_FLOAT_EQ(mix[2 * 9 + 1], 109 * kUnit);
    FSOUND_Sample_Free(sample);
}

TEST_F(FSoundKit, PauseOfAllChannelsLetsGoWithoutResumingAChannelPausedByItself) {
    // One second each at different levels, so each side's peak shows which sample sounds.
    FSOUND_SAMPLE* left = loadWav("left.wav", 44100, 1, constantFrames(4096, 44100));
    FSOUND_SAMPLE* right = loadWav("right.wav", 44100, 1, constantFrames(8192, 44100));
    const int a = FSOUND_PlaySoundEx(FSOUND_FREE, left, nullptr, false);
    const int b = FSOUND_PlaySoundEx(FSOUND_FREE, right, nullptr, false);
    // Pan 1 puts a on the left side only and 255 puts b on the right side only.
    FSOUND_SetPan(a, 1);
    FSOUND_SetPan(b, 255);
    // a is paused by its own call before the hold begins.
    FSOUND_SetPaused(a, true);

    // FSOUND_ALL holds every channel; the hold is kept apart from each channel's own pause flag.
    ASSERT_TRUE(FSOUND_SetPaused(FSOUND_ALL, true));
    std::vector<float> mix = pull(100);
    EXPECT_EQ(peak(mix, 0), 0.0f);
    EXPECT_EQ(peak(mix, 1), 0.0f);
    EXPECT_TRUE(FSOUND_IsPlaying(a));
    EXPECT_TRUE(FSOUND_IsPlaying(b));

    // Its own pause lifted while the hold lasts: still silent.
    FSOUND_SetPaused(b, false);
    EXPECT_EQ(peak(pull(100), 1), 0.0f);

    // Lifting the hold resumes only channels not paused on their own: b plays and a stays silent.
    ASSERT_TRUE(FSOUND_SetPaused(FSOUND_ALL, false));
    mix = pull(100);
    EXPECT_EQ(peak(mix, 0), 0.0f) << "paused by its owner, not by the hold";
    EXPECT_FLOAT_EQ(peak(mix, 1), 8192 * kUnit);
    FSOUND_SetPaused(a, false);
    EXPECT_FLOAT_EQ(peak(pull(100), 0), 4096 * kUnit);

    // A channel started during a hold is not held.
    FSOUND_SetPaused(FSOUND_ALL, true);
    // c plays at centre pan on both sides at full level, although the hold set just before was not
    // lifted.
    const int c = FSOUND_PlaySoundEx(FSOUND_FREE, left, nullptr, false);
    EXPECT_GE(c, 0);
    mix = pull(100);
    EXPECT_FLOAT_EQ(peak(mix, 0), 4096 * kUnit);
    EXPECT_FLOAT_EQ(peak(mix, 1), 4096 * kUnit);
    FSOUND_Sample_Free(left);
    FSOUND_Sample_Free(right);
}

TEST_F(FSoundKit, LoopingSampleWrapsAroundAndOneShotEndsMidPull) {
    // With a 100-frame ramp, frames 0, 100 and 200 of a looping play each hold its first value, 0.
    FSOUND_SAMPLE* sample = loadWav("ramp.wav", 44100, 1, rampFrames(100));
    const int looping = FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, true);
    FSOUND_SetLoopMode(looping, FSOUND_LOOP_REPEAT);
    FSOUND_SetPaused(looping, false);
    std::vector<float> mix = pull(250);
    for (size_t frame : {0u, 100u, 200u}) EXPECT_EQ(mix[2 * frame], 0.0f) << frame;
    // Frame 249 is ramp position 249 mod 100 = 49.
    EXPECT_FLOAT_EQ(mix[2 * 249], 49 * kUnit);
    EXPECT_TRUE(FSOUND_IsPlaying(looping));

    // Switched to one-shot, it ends at its next end and the rest is silence.
    FSOUND_SetLoopMode(looping, FSOUND_LOOP_ONCE);
    // The play stood at position 50, so frames 0 to 49 carry 50 to 99; the one-shot then ends and
    // frame 50 onward is silent.
    mix = pull(100);
    EXPECT_FLOAT_EQ(mix[0], 50 * kUnit);
    EXPECT_FLOAT_EQ(mix[2 * 49], 99 * kUnit);
    EXPECT_EQ(mix[2 * 50], 0.0f);
    EXPECT_FALSE(FSOUND_IsPlaying(looping));
    FSOUND_Sample_Free(sample);
}

TEST_F(FSoundKit, StreamRepeatsWhenOpenedToLoopAndStopWindsItBack) {
    writeWav(dir / "ramp.wav", 44100, 1, rampFrames(3000));
    const std::string bytes = readFile(dir / "ramp.wav");
    FSOUND_STREAM* looping =
        FSOUND_Stream_Open(bytes.data(), FSOUND_FROM_MEMORY | FSOUND_MODE_LOOP, 0, static_cast<int>(bytes.size()));
    ASSERT_NE(looping, nullptr);
    int channel = FSOUND_Stream_PlayEx(FSOUND_FREE, looping, nullptr, false);
    ASSERT_GE(channel, 0);
    std::vector<float> mix = pull(7000);
    for (size_t frame : {0u, 3000u, 6000u}) EXPECT_EQ(mix[2 * frame], 0.0f) << frame;
    // 7000 frames over a 3000-frame ramp put frame 6999 at position 6999 - 6000 = 999.
    EXPECT_FLOAT_EQ(mix[2 * 6999], 999 * kUnit);
    EXPECT_TRUE(FSOUND_IsPlaying(channel));

    // Stop ends the channel and winds the stream back, so the next play starts at frame 0.
    ASSERT_TRUE(FSOUND_Stream_Stop(looping));
    EXPECT_FALSE(FSOUND_IsPlaying(channel));
    // The stopped stream adds nothing to the mix.
    EXPECT_EQ(peak(pull(10), 0), 0.0f);
    channel = FSOUND_Stream_PlayEx(FSOUND_FREE, looping, nullptr, false);
    mix = pull(10);
    EXPECT_EQ(mix[0], 0.0f);
    EXPECT_FLOAT_EQ(mix[2 * 9], 9 * kUnit) << "starts from its beginning again";

    // Without the loop bit a stream ends with its data.
    FSOUND_STREAM* once = FSOUND_Stream_Open(bytes.data(), FSOUND_FROM_MEMORY, 0, static_cast<int>(bytes.size()));
    const int onceChannel = FSOUND_Stream_PlayEx(FSOUND_FREE, once, nullptr, false);
    // 3500 frames outlast this stream's 3000, while the looping stream keeps playing.
    pull(3500);
    EXPECT_FALSE(FSOUND_IsPlaying(onceChannel));
    EXPECT_TRUE(FSOUND_IsPlaying(channel));
    EXPECT_TRUE(FSOUND_Stream_Close(once));
    EXPECT_TRUE(FSOUND_Stream_Close(looping));
    // Closing a stream also ends the channel that plays it.
    EXPECT_FALSE(FSOUND_IsPlaying(channel));
}

TEST_F(FSoundKit, SamplesAreConvertedToTheMixRateAndKeepTheirOwnLength) {
    struct Case {
        int rate;
        int channels;
    };
    for (const Case& c : {Case{22050, 1}, Case{22050, 2}, Case{44100, 2}, Case{11025, 1}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
        // A tenth of a second at the file's rate, for example 2205 frames at 22050 Hz.
        const size_t frames = static_cast<size_t>(c.rate) / 10;
        FSOUND_SAMPLE* sample = loadWav("s.wav", c.rate, c.channels, constantFrames(8192, frames, c.channels));
        ASSERT_NE(sample, nullptr);
        int frequency = 0, volume = 0, pan = 0, priority = 0;
        // The default frequency is the file's own rate, not the mix rate.
        ASSERT_TRUE(FSOUND_Sample_GetDefaults(sample, &frequency, &volume, &pan, &priority));
        EXPECT_EQ(frequency, c.rate);
        // Length is counted in the file's frames, not in mix frames.
        EXPECT_EQ(FSOUND_Sample_GetLength(sample), frames);

        // A tenth of a second at the mix rate, give or take the resampler's
        // edges, at the level of the file on both sides.
        const int channel = FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, false);
        size_t played = 0;
        // Pulls in steps of 10 until the channel ends, capped at 10000 frames. At 44100 Hz a tenth
        // of a second is 4410 mix frames whatever the file's rate.
        while (FSOUND_IsPlaying(channel) && played < 10000) {
            const std::vector<float> mix = pull(10);
            // Frame 2000 lies well inside the sound, away from the resampler's edges, so both
            // sides must carry the file's level, mono included.
            if (played == 2000) {
                EXPECT_NEAR(mix[0], 8192 * kUnit, 1e-3);
                EXPECT_NEAR(mix[1], 8192 * kUnit, 1e-3);
            }
            played += 10;
        }
        // played moves in steps of 10, and the resampler's edges add a few frames, hence 30 frames
        // of slack.
        EXPECT_NEAR(static_cast<double>(played), 4410.0, 30.0);
        FSOUND_Sample_Free(sample);
    }
}

// Writes a 32-bit float WAV file; `frames` holds `channels` values per frame.
void writeFloatWav(const std::string& path, int rate, int channels, const std::vector<float>& frames) {
    std::string out;
    // Appends v little-endian in the given number of bytes.
    auto word = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const auto dataBytes = static_cast<uint32_t>(frames.size() * 4);
    out += "RIFF";
    word(36 + dataBytes, 4);
    out += "WAVEfmt ";
    word(16, 4);
    word(3, 2);  // IEEE float
    word(static_cast<uint32_t>(channels), 2);
    word(static_cast<uint32_t>(rate), 4);
    // Each 32-bit float takes 4 bytes, so the byte rate is rate*channels*4 and a frame takes
    // channels*4 bytes.
    word(static_cast<uint32_t>(rate * channels * 4), 4);
    word(static_cast<uint32_t>(channels * 4), 2);
    word(32, 2);
    out += "data";
    word(dataBytes, 4);
    for (float f : frames) {
        uint32_t bits = 0;
        // Copies the float's bit pattern unchanged.
        std::memcpy(&bits, &f, 4);
        word(bits, 4);
    }
    writeFile(path, out);
}

// 16-bit files are kept as 16-bit samples, float files as floats; the same
// sound mixes alike either way: exactly at the mix rate, and within the
// 16-bit step where it is resampled (the 16-bit form is rounded after; its
// levels stay at half scale there, as the resampler's overshoot of a full
// scale sound would be clipped in 16 bits).
TEST_F(FSoundKit, SixteenBitSamplesMixAsTheirFloatForm) {
    struct Case {
        int rate;
        int channels;
        float tolerance;
    };
    // The two forms must match exactly at the mix rate; at 22050 Hz, where resampling happens,
    // they may differ by up to 3 steps of 16 bits.
    for (const Case& c : {Case{44100, 1, 0.0f}, Case{44100, 2, 0.0f}, Case{22050, 2, 3 * kUnit}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
        // Every level from the lowest to the highest, in a jagged order.
        std::vector<int16_t> levels;
        // 7919 is odd, so i*7919 mod 65536 gives 3000 distinct levels in a scattered order;
        // entries 0 and 1 then force the two extremes.
        for (int i = 0; i < 3000; ++i) levels.push_back(static_cast<int16_t>(((i * 7919) % 65536) - 32768));
        levels[0] = -32768;
        levels[1] = 32767;
        if (c.rate != 44100)
            for (int16_t& v : levels) v = static_cast<int16_t>(v / 2);
        std::vector<float> floats;
        // Dividing by 32768 gives the float each 16-bit level stands for, so both files hold the
        // same sound.
        for (int16_t v : levels) floats.push_back(static_cast<float>(v) / 32768.0f);
        writeFloatWav(dir / "f.wav", c.rate, c.channels, floats);
        const std::string floatBytes = readFile(dir / "f.wav");
        FSOUND_SAMPLE* asFloat =
            FSOUND_Sample_Load(-1, floatBytes.data(), FSOUND_FROM_MEMORY, 0, static_cast<int>(floatBytes.size()));
        FSOUND_SAMPLE* as16 = loadWav("i.wav", c.rate, c.channels, levels);
        ASSERT_NE(asFloat, nullptr);
        ASSERT_NE(as16, nullptr);

        std::vector<std::vector<float>> mixes;
        for (FSOUND_SAMPLE* sample : {asFloat, as16}) {
            const int channel = FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, false);
            ASSERT_GE(channel, 0);
            // The same volume and an off-centre pan for both, so the scaling is compared too.
            FSOUND_SetVolume(channel, 200);
            FSOUND_SetPan(channel, 60);
            // Enough mix frames for the whole sample plus 100 to spare. For example, 3000 stereo
            // values at 22050 Hz are 1500 frames, which become 3000 mix frames, so the pull is
            // 3100.
            mixes.push_back(pull(levels.size() / static_cast<size_t>(c.channels) * 44100 / c.rate + 100));
            EXPECT_FALSE(FSOUND_IsPlaying(channel));
        }
        // Both pulls have the same length by construction; this guards the index loop below.
        ASSERT_EQ(mixes[0].size(), mixes[1].size());
        float largest = 0, differs = 0;
        for (size_t i = 0; i < mixes[0].size(); ++i) {
            largest = std::max(largest, std::abs(mixes[0][i]));
            differs = std::max(differs, std::abs(mixes[0][i] - mixes[1][i]));
        }
        // Rules out both mixes being silent, which would make the difference check pass with no
        // sound at all.
        EXPECT_GT(largest, 0.25f) << "something was mixed";
        EXPECT_LE(differs, c.tolerance);
        FSOUND_Sample_Free(asFloat);
        FSOUND_Sample_Free(as16);
    }
}

TEST_F(FSoundKit, StreamsAreConvertedAsTheyPlay) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        // 0.2 s at 22050 Hz becomes 8820 frames at the 44100 Hz mix, and the tone is made at
        // volume 0.5, hence the expected peak.
        makeToneOgg(dir, "tone.ogg", 22050, channels, 0.2);
        const std::string bytes = readFile(dir / "tone.ogg");
        FSOUND_STREAM* stream = FSOUND_Stream_Open(bytes.data(), FSOUND_FROM_MEMORY, 0, static_cast<int>(bytes.size()));
        ASSERT_NE(stream, nullptr);
        const int channel = FSOUND_Stream_PlayEx(FSOUND_FREE, stream, nullptr, false);
        size_t played = 0;
        float loudest = 0;
        while (FSOUND_IsPlaying(channel) && played < 20000) {
            const std::vector<float> mix = pull(100);
            loudest = std::max({loudest, peak(mix, 0), peak(mix, 1)});
            played += 100;
        }
        // Pulls come in steps of 100 and the decoder's edges vary, hence 150 frames of slack.
        EXPECT_NEAR(static_cast<double>(played), 8820.0, 150.0);
        EXPECT_NEAR(loudest, 0.5, 0.05);
        FSOUND_Stream_Close(stream);
    }
}

TEST_F(FSoundKit, DamagedOrForeignDataIsRefused) {
    makeToneOgg(dir, "tone.ogg", 44100, 1, 0.2);
    makeToneWav(dir, "tone.wav", 22050, 2, 0.2);
    const std::string ogg = readFile(dir / "tone.ogg");
    const std::string wav = readFile(dir / "tone.wav");
    std::string garbledOgg = ogg;
    // Overwrites bytes 30 to 199 with a pattern that depends only on position.
    for (size_t i = 30; i < 200 && i < garbledOgg.size(); ++i) garbledOgg[i] = static_cast<char>(i * 7);

    const struct {
        const char* what;
        std::string data;
    } cases[] = {
        {"ogg cut inside its headers", ogg.substr(0, 120)},
        {"ogg with garbled headers", garbledOgg},
        {"wav cut inside its header", wav.substr(0, 30)},
        {"text", std::string("just some text that is no sound at all")},
        {"zeros", std::string(4096, '\0')},
        {"four bytes", std::string("OggS")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case must fail both as a sample and as a stream, returning null.
        EXPECT_EQ(FSOUND_Sample_Load(-1, c.data.data(), FSOUND_FROM_MEMORY, 0, static_cast<int>(c.data.size())),
                  nullptr);
        EXPECT_EQ(FSOUND_Stream_Open(c.data.data(), FSOUND_FROM_MEMORY, 0, static_cast<int>(c.data.size())), nullptr);
    }
    // The whole files load, also from an offset inside a larger buffer.
    const std::string padded = "xxxx" + ogg;
    // Offset 4 skips the four padding bytes before the Ogg data.
    FSOUND_SAMPLE* sample =
        FSOUND_Sample_Load(-1, padded.data(), FSOUND_FROM_MEMORY, 4, static_cast<int>(padded.size()));
    EXPECT_NE(sample, nullptr);
    FSOUND_Sample_Free(sample);
}

// Two Ogg files one after the other make one chained file; here the second
// part is cut after its first page, inside its headers. The leak checker
// sees anything the decoder leaves behind.
TEST_F(FSoundKit, AChainedFileWhoseLaterPartIsDamagedPlaysItsWholePart) {
    makeToneWav(dir, "tone.wav", 44100, 1, 0.2);
    // -s gives the two encodings different serial numbers, so they are distinct logical streams
    // when chained.
    run(dir.path(), "oggenc -Q -s 1 -o first.ogg tone.wav && oggenc -Q -s 2 -o second.ogg tone.wav");
    const std::string first = readFile(dir / "first.ogg");
    const std::string second = readFile(dir / "second.ogg");
    ASSERT_GT(second.size(), 28u);
    ASSERT_EQ(second.compare(0, 4, "OggS"), 0);
    // A page: 27 bytes of header, a table of segment sizes, the segments.
    const size_t segments = static_cast<unsigned char>(second[26]);
    // For example, a page with 1 segment of 30 bytes is 27 + 1 + 30 = 58 bytes long.
    size_t firstPage = 27 + segments;
    for (size_t i = 0; i < segments; ++i) firstPage += static_cast<unsigned char>(second[27 + i]);
    ASSERT_LT(firstPage, second.size());
    // The first file whole, then only the first page of the second.
    const std::string chained = first + second.substr(0, firstPage);

    FSOUND_SAMPLE* whole = FSOUND_Sample_Load(-1, first.data(), FSOUND_FROM_MEMORY, 0, static_cast<int>(first.size()));
    ASSERT_NE(whole, nullptr);
    FSOUND_SAMPLE* sample =
        FSOUND_Sample_Load(-1, chained.data(), FSOUND_FROM_MEMORY, 0, static_cast<int>(chained.size()));
    ASSERT_NE(sample, nullptr);
    // The damaged part adds no frames, so the chained sample is exactly as long as the first file.
    EXPECT_EQ(FSOUND_Sample_GetLength(sample), FSOUND_Sample_GetLength(whole));
    FSOUND_Sample_Free(sample);
    FSOUND_Sample_Free(whole);

    // As a looping stream it comes back to its start after the good part.
    FSOUND_STREAM* stream =
        FSOUND_Stream_Open(chained.data(), FSOUND_FROM_MEMORY | FSOUND_MODE_LOOP, 0, static_cast<int>(chained.size()));
    ASSERT_NE(stream, nullptr);
    const int channel = FSOUND_Stream_PlayEx(FSOUND_FREE, stream, nullptr, false);
    for (int i = 0; i < 30; ++i) pull(1000);  // 30000 frames: the part three times over
    EXPECT_TRUE(FSOUND_IsPlaying(channel));
    // Still at the tone's level, so the stream returned to its start instead of stopping at the
    // damaged part.
    EXPECT_GT(peak(pull(1000), 0), 0.4f);
    FSOUND_Stream_Close(stream);
}

TEST_F(FSoundKit, FreeingASampleEndsTheChannelsThatPlayIt) {
    FSOUND_SAMPLE* sample = loadWav("s.wav", 44100, 1, constantFrames(8192, 4410));
    const int a = FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, false);
    const int b = FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, false);
    // Freeing the sample while two channels play it ends both.
    FSOUND_Sample_Free(sample);
    EXPECT_FALSE(FSOUND_IsPlaying(a));
    EXPECT_FALSE(FSOUND_IsPlaying(b));
    EXPECT_EQ(peak(pull(100), 0), 0.0f);
    // A freed handle is not a sample any more.
    EXPECT_EQ(FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, false), -1);
    // A freed handle gives -1 from play and 0 from length.
    EXPECT_EQ(FSOUND_Sample_GetLength(sample), 0u);
}

TEST(FSoundClosed, EveryCallFailsQuietlyWhileTheKitIsNotRunning) {
    TempDir dir;
    writeWav(dir / "s.wav", 44100, 1, constantFrames(100, 100));
    const std::string bytes = readFile(dir / "s.wav");
    // No FSOUND_Init in this test, so the kit is not running and loading must fail.
    EXPECT_EQ(FSOUND_Sample_Load(-1, bytes.data(), FSOUND_FROM_MEMORY, 0, static_cast<int>(bytes.size())), nullptr);
    EXPECT_EQ(FSOUND_Stream_Open(bytes.data(), FSOUND_FROM_MEMORY, 0, static_cast<int>(bytes.size())), nullptr);
    EXPECT_EQ(FSOUND_GetMaxChannels(), 0);
    EXPECT_EQ(FSOUND_GetChannelsPlaying(), 0);
    EXPECT_EQ(FSOUND_PlaySoundEx(FSOUND_FREE, nullptr, nullptr, false), -1);
    EXPECT_FALSE(FSOUND_SetPaused(FSOUND_ALL, true));
    EXPECT_FALSE(FSOUND_IsPlaying(0));
    FSOUND_Close();  // closing a closed kit is harmless
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // Remembers whether the variable existed, so the destructor can either restore it or remove
    // it.
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_had = true;
            m_old = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_had)
            ::setenv(m_name, m_old.c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    bool m_had = false;
    std::string m_old;
};

TEST(FSoundDevice, WithoutADeviceTheKitStaysDownAndSoundsFailQuietly) {
    LogCapture log;
    TempDir dir;
    // An SDL driver name that does not exist keeps the kit from starting.
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    writeWav(dir / "s.wav", 44100, 1, constantFrames(8192, 100));
    {
        // Starting the kit, loading and playing each fail here, giving the three log lines checked
        // below.
        aSound sound(dir / "s.wav", 1.0f);
        EXPECT_FALSE(aSoundKit::instance().isRunning());
        sound.play(false);
        EXPECT_FALSE(sound.isPlaying());
    }
    // The failed sound leaves no kit user behind.
    EXPECT_EQ(l_refCount, 0);
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("aSoundKit. Cannot start the audio system: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "aSound. Error loading sound: " + (dir / "s.wav"));
    EXPECT_EQ(lines[2], "aSound. Max number of channels reached");
}

// The kit on a real SDL audio device: the disk driver writes what the device
// plays to a file, in the device's format (floats, stereo).
TEST(FSoundDevice, PlaysThroughAnSdlAudioDevice) {
    TempDir dir;
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    // SDL's disk driver writes what the device plays into this file.
    ScopedEnv file("SDL_DISKAUDIOFILE", dir / "out.raw");

    // Pulled output is off, so FSOUND_Init opens the SDL device.
    aSoundKit::setPulledOutput(false);
    ASSERT_TRUE(FSOUND_Init(44100, 64, 3));
    writeWav(dir / "s.wav", 44100, 1, constantFrames(8192, 4410));
    const std::string bytes = readFile(dir / "s.wav");
    FSOUND_SAMPLE* sample = FSOUND_Sample_Load(-1, bytes.data(), FSOUND_FROM_MEMORY, 0, static_cast<int>(bytes.size()));
    ASSERT_NE(sample, nullptr);
    const int channel = FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, true);
    FSOUND_SetPan(channel, 255);
    FSOUND_SetPaused(channel, false);
    // The device plays in real time, so the 0.1-second sound should end well within this 60-second
    // limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (FSOUND_IsPlaying(channel) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(FSOUND_IsPlaying(channel)) << "the device consumed the sound";
    FSOUND_Sample_Free(sample);
    FSOUND_Close();

    const std::string out = readFile(dir / "out.raw");
    // At least 4410 frames of 8 bytes each: two 4-byte floats, left then right.
    ASSERT_GE(out.size(), 4410u * 8);
    size_t right = 0, left = 0;
    for (size_t i = 0; i + 8 <= out.size(); i += 8) {
        float l = 0, r = 0;
        std::memcpy(&l, out.data() + i, 4);
        std::memcpy(&r, out.data() + i + 4, 4);
        // At pan 255 the right side must carry the file's level exactly, and the left side must
        // carry nothing.
        if (r == 8192 * kUnit) ++right;
        if (l != 0) ++left;
    }
    EXPECT_EQ(right, 4410u) << "every frame reached the device, on the right only";
    EXPECT_EQ(left, 0u);
}

}  // namespace
