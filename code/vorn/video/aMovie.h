#pragma once

#include <cstddef>
#include <cstdint>

#include "vorn/kernel/aRoot.h"

struct AVFormatContext;
struct AVIOContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

// A movie held in memory, decoded through FFmpeg: it knows its size and
// duration and draws the picture showing at a given time into 32-bit BGRA
// pixels (colour words 0xAARRGGBB). Decoding runs forward from the last
// picture shown; a time before it goes back to the nearest key frame.
class aMovie : public aRoot {
public:
    aMovie();
    ~aMovie();
    aMovie(const aMovie&) = delete;
    aMovie& operator=(const aMovie&) = delete;

    // Opens the movie in `data` (which must stay alive and unchanged until
    // close()) and its first video stream. False, with everything released,
    // when the data holds no video that can be decoded or its picture size
    // is unusable.
    bool open(const unsigned char* data, size_t size);
    // Frees every decoder object; the movie is empty afterwards.
    void close();
    bool isOpen() const { return m_format != nullptr; }

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Seconds from the first picture to the end of the last one.
    double duration() const { return m_duration; }
    // Time units per second of the video stream.
    double timeScale() const { return m_timeScale; }

    // Draws the picture showing at `seconds` (before the start: the first,
    // past the end: the last) into width() x height() pixels, `pitch` colour
    // words apart. False, with the pixels untouched, when no picture can be
    // had there.
    bool render(double seconds, uint32_t* pixels, size_t pitch);
    // Decodes up to the picture showing at `seconds`, as render would: true
    // when there is one and it is not the picture render drew last, so that
    // a caller that keeps what render drew draws only new pictures. A
    // movie whose pictures last longer than a frame shows one picture over
    // several frames.
    bool hasNewPicture(double seconds);
    // The picture render drew last has alpha 255 throughout: its pixel
    // format carries no alpha (nor a palette that could).
    bool drawnOpaque() const { return m_drawnOpaque; }

private:
    // Makes the picture showing at `seconds` the one shown; false when
    // there is none.
    bool advance(double seconds);
    // The next picture from the decoder into m_ahead; false at the end of
    // the stream or on a read error.
    bool decodeNext();
    // Goes back to the key frame at or before `seconds`.
    bool seek(double seconds);
    double frameSeconds(const AVFrame* frame);
    // Walks the packets once for the end of the last picture.
    double scanDuration();

    // The memory that the reader serves.
    struct Source {
        const unsigned char* data = nullptr;
        size_t size = 0;
        size_t position = 0;
    };
    static int readPacket(void* opaque, uint8_t* buffer, int size);
    static int64_t seekPacket(void* opaque, int64_t offset, int whence);

    Source m_source;
    AVIOContext* m_io = nullptr;
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    SwsContext* m_scaler = nullptr;
    AVPacket* m_packet = nullptr;
    AVFrame* m_shown = nullptr;  // the picture showing now
    AVFrame* m_ahead = nullptr;  // the next one, decoded but not yet due
    int m_stream = -1;
    int m_width = 0;
    int m_height = 0;
    double m_duration = 0;
    double m_timeScale = 0;
    double m_frameStep = 0;  // a picture's length when the stream gives none
    int64_t m_startPts = 0;  // stream time of the first picture
    bool m_haveShown = false;
    bool m_shownDrawn = false;  // render has drawn the picture shown now
    bool m_drawnOpaque = false;
    bool m_haveAhead = false;
    bool m_draining = false;  // the demuxer is done; the decoder gives what it holds
    bool m_ended = false;     // nothing more comes until the next seek
    double m_shownSeconds = 0;
    double m_aheadSeconds = 0;
};
