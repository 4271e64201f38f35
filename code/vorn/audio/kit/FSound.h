#pragma once

#include <cstdint>

// The sound kit: a software mixer of a fixed number of channels on the
// system's audio device. Samples are decoded whole when loaded; streams are
// decoded from memory as they play. Both come from whole files in memory
// (Ogg Vorbis or WAV). Every call may come from any thread.
//
// A channel handle names one playing instance. Once that instance has ended
// (a one-shot sample that ran out, a stopped channel) every call on the old
// handle does nothing and FSOUND_IsPlaying reports false, also after the
// channel has been given to another instance.
//
// Until FSOUND_Init has succeeded (and after FSOUND_Close) every call fails
// quietly: null handles, -1 channels, false, zero counts.

struct FSOUND_SAMPLE;
struct FSOUND_STREAM;
struct FSOUND_DSPUNIT;

// Channel arguments.
constexpr int FSOUND_FREE = -1;  // let the kit pick a free channel
constexpr int FSOUND_ALL = -3;   // every channel (FSOUND_SetPaused)

// Open modes of FSOUND_Sample_Load and FSOUND_Stream_Open: the data pointer
// is the whole file in memory; a stream opened with the loop bit repeats.
constexpr unsigned FSOUND_FROM_MEMORY = 0x88000;
constexpr unsigned FSOUND_MODE_LOOP = 0x2;

// Loop modes of FSOUND_SetLoopMode.
constexpr unsigned FSOUND_LOOP_ONCE = 1;
constexpr unsigned FSOUND_LOOP_REPEAT = 2;

// Output kinds of FSOUND_SetOutput. Both play on the system's audio device;
// the kit only records which one it was started with.
constexpr int FSOUND_OUTPUT_EFFECTS = 2;
constexpr int FSOUND_OUTPUT_MUSIC = 10;

// Start-up and shut-down.
bool FSOUND_SetHWND(void* window);
bool FSOUND_SetOutput(int outputType);
// Opens the audio device at `mixRate` Hz, stereo, with `maxChannels`
// channels. False when no device could be opened.
bool FSOUND_Init(int mixRate, int maxChannels, unsigned flags);
// Level (0..255) applied to every sample channel; streams are not affected.
bool FSOUND_SetSFXMasterVolume(int volume);
// Closes the device and frees every sample and stream still loaded.
void FSOUND_Close();

// Samples: decoded whole from `length` bytes at `data + offset`; the data is
// copied, the caller may release it right after. `index` -1 lets the kit pick
// a slot. Null when the data cannot be decoded.
FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* data, unsigned mode, int offset, int length);
// Stops every channel that plays the sample and frees it.
void FSOUND_Sample_Free(FSOUND_SAMPLE* sample);
// The sample's own frequency in Hz (before conversion to the mix rate),
// default level (255), pan (128) and priority (128); any out may be null.
bool FSOUND_Sample_GetDefaults(FSOUND_SAMPLE* sample, int* frequency, int* volume, int* pan, int* priority);
// Length in sample frames at the sample's own frequency.
uint32_t FSOUND_Sample_GetLength(FSOUND_SAMPLE* sample);

// Channels that hold an instance (paused ones too), and the number the kit
// was started with.
int FSOUND_GetChannelsPlaying();
int FSOUND_GetMaxChannels();

// Starts the sample on a free channel (`channel` must be FSOUND_FREE) with
// level 255, centre pan and no loop. Returns the handle, -1 when no channel
// is free or the sample is not valid. The DSP unit is not supported (null).
int FSOUND_PlaySoundEx(int channel, FSOUND_SAMPLE* sample, FSOUND_DSPUNIT* dsp, bool startPaused);

// Streams read from `length` bytes at `data + offset`, which must stay valid
// until the stream is closed. Null when the data cannot be decoded.
FSOUND_STREAM* FSOUND_Stream_Open(const char* data, unsigned mode, int offset, int length);
// Starts the stream from where it stands on a free channel; a stream plays on
// one channel at a time, so a channel it held before ends.
int FSOUND_Stream_PlayEx(int channel, FSOUND_STREAM* stream, FSOUND_DSPUNIT* dsp, bool startPaused);
// Ends the stream's channel and winds it back to its start.
bool FSOUND_Stream_Stop(FSOUND_STREAM* stream);
// Ends the stream's channel and releases the stream.
bool FSOUND_Stream_Close(FSOUND_STREAM* stream);

// Per channel.
bool FSOUND_SetLoopMode(int channel, unsigned loopMode);
// 1 (left) .. 128 (centre) .. 255 (right); values outside are clamped.
bool FSOUND_SetPan(int channel, int pan);
// 0..255; values outside are clamped.
bool FSOUND_SetVolume(int channel, int volume);
// A paused channel keeps its position and still counts as playing.
// FSOUND_ALL holds every channel that exists now, or lets them go again; a
// channel paused by itself stays paused when the hold is let go.
bool FSOUND_SetPaused(int channel, bool paused);
bool FSOUND_StopSound(int channel);
bool FSOUND_IsPlaying(int channel);
