/*
 * Plays a video held in memory through FFmpeg. open reads the caller's bytes in place through
 * custom read and seek callbacks, picks the best video stream, opens its decoder and decodes a
 * first picture. Two frames are kept: m_shown holds the current picture and m_ahead the next
 * decoded one. advance swaps them forward until the next picture is stamped after the asked
 * second, and seeks back for earlier times. render scales the shown picture into BGRA pixels, and
 * close frees everything on failure, in open and in the destructor.
 */
#include "vorn/video/aMovie.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/log.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace {

// Larger pictures are refused: their textures could not be made anyway.
constexpr int kMaxSide = 8192;
// Bytes given to the IO context for each refill through readPacket.
constexpr int kReadBufferSize = 16 * 1024;
// Decoder errors in a row after which a damaged stream counts as ended.
constexpr int kMaxErrorsInARow = 64;

}  // namespace

aMovie::aMovie() = default;

aMovie::~aMovie() { close(); }

// Copies up to size bytes from the current position and advances it, or returns AVERROR_EOF once
// every byte is read; e.g. size 16384 with 100 bytes left copies 100.
int aMovie::readPacket(void* opaque, uint8_t* buffer, int size) {
    Source* source = static_cast<Source*>(opaque);
    if (size <= 0) return 0;
    // Cannot underflow, because seekPacket keeps position at most size.
    const size_t left = source->size - source->position;
    if (left == 0) return AVERROR_EOF;
    const size_t count = std::min(left, static_cast<size_t>(size));
    std::memcpy(buffer, source->data + source->position, count);
    source->position += count;
    return static_cast<int>(count);
}

// AVSEEK_SIZE reports the total without moving; the other modes give an absolute target, e.g.
// SEEK_END with offset -10 on 1000 bytes gives 990, and AVSEEK_FORCE is ignored.
int64_t aMovie::seekPacket(void* opaque, int64_t offset, int whence) {
    Source* source = static_cast<Source*>(opaque);
    const int64_t size = static_cast<int64_t>(source->size);
    int64_t target = 0;
    switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE: return size;
        case SEEK_SET: target = offset; break;
        case SEEK_CUR: target = static_cast<int64_t>(source->position) + offset; break;
        case SEEK_END: target = size + offset; break;
        default: return AVERROR(EINVAL);
    }
    // A target outside 0..size is refused and the position is left unchanged; size itself is
    // allowed, so the next read reports the end.
    if (target < 0 || target > size) return AVERROR(EINVAL);
    source->position = static_cast<size_t>(target);
    return target;
}

// Any earlier movie is closed first, and every failure calls close, so false leaves the object
// closed; data is read in place and must stay valid until close.
bool aMovie::open(const unsigned char* data, size_t size) {
    close();
    // Damaged movies are reported through the engine's log, not on stderr.
    av_log_set_level(AV_LOG_QUIET);
    if (data == nullptr || size == 0) return false;
    m_source = Source{data, size, 0};

    // Once the IO context exists it holds this buffer, so it is freed here only when making the
    // context fails.
    unsigned char* buffer = static_cast<unsigned char*>(av_malloc(kReadBufferSize));
    if (buffer == nullptr) return false;
    // There is no write callback, so access is read only; &m_source comes back to both callbacks
    // as opaque.
    m_io = avio_alloc_context(buffer, kReadBufferSize, 0, &m_source, &aMovie::readPacket, nullptr, &aMovie::seekPacket);
    if (m_io == nullptr) {
        av_free(buffer);
        return false;
    }
    AVFormatContext* format = avformat_alloc_context();
    if (format == nullptr) {
        close();
        return false;
    }
    format->pb = m_io;
    // With this flag the format context leaves m_io alone when closed, so close frees it
    // separately.
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure the context is freed and the pointer cleared.
    if (avformat_open_input(&format, nullptr, nullptr, nullptr) < 0) {
        close();
        return false;
    }
    m_format = format;
    if (avformat_find_stream_info(m_format, nullptr) < 0) {
        close();
        return false;
    }
    const AVCodec* decoder = nullptr;
    // A file with no video stream or no decoder for it fails here.
    m_stream = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (m_stream < 0 || decoder == nullptr) {
        close();
        return false;
    }
    AVStream* stream = m_format->streams[m_stream];
    const AVRational base = stream->time_base;
    const int width = stream->codecpar->width;
    const int height = stream->codecpar->height;
    // m_timeScale below divides by num, and the seconds conversions need a positive base.
    if (base.num <= 0 || base.den <= 0 || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        close();
        return false;
    }
    m_codec = avcodec_alloc_context3(decoder);
    if (m_codec == nullptr || avcodec_parameters_to_context(m_codec, stream->codecpar) < 0) {
        close();
        return false;
    }
    m_codec->pkt_timebase = base;
    if (avcodec_open2(m_codec, decoder, nullptr) < 0) {
        close();
        return false;
    }
    m_packet = av_packet_alloc();
    m_shown = av_frame_alloc();
    m_ahead = av_frame_alloc();
    if (m_packet == nullptr || m_shown == nullptr || m_ahead == nullptr) {
        close();
        return false;
    }

    m_width = width;
    m_height = height;
    // Stream ticks per second, e.g. time base 1/90000 gives 90000.
    m_timeScale = static_cast<double>(base.den) / base.num;
    // Times are measured from the stream start, so a first picture stamped at start_time counts as
    // second 0.
    m_startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    const AVRational rate = av_guess_frame_rate(m_format, stream, nullptr);
    // Seconds per picture, e.g. 25/1 gives 0.04; it is used for unstamped pictures and packets.
    m_frameStep = rate.num > 0 && rate.den > 0 ? 1.0 / av_q2d(rate) : 0.04;

    // Stream duration in its own base comes first, e.g. 900000 at 1/90000 is 10 s, then the
    // container's in AV_TIME_BASE units, then a scan.
    if (stream->duration > 0 && stream->duration != AV_NOPTS_VALUE) {
        m_duration = static_cast<double>(stream->duration) * av_q2d(base);
    } else if (m_format->duration > 0 && m_format->duration != AV_NOPTS_VALUE) {
        m_duration = static_cast<double>(m_format->duration) / AV_TIME_BASE;
    } else {
        // The scan reads to the end of the data, so the reader must return to 0 before decoding.
        m_duration = scanDuration();
        if (!seek(0)) {
            close();
            return false;
        }
    }
    if (!std::isfinite(m_duration) || m_duration < 0) m_duration = 0;

    // A movie of which not one picture decodes is no movie.
    if (!decodeNext()) {
        close();
        return false;
    }
    return true;
}

// Each release accepts an already null member, so close works on a partly opened or closed movie
// and resets every field to the closed state.
void aMovie::close() {
    sws_freeContext(m_scaler);
    m_scaler = nullptr;
    av_frame_free(&m_shown);
    av_frame_free(&m_ahead);
    av_packet_free(&m_packet);
    avcodec_free_context(&m_codec);
    avformat_close_input(&m_format);
    if (m_io != nullptr) {
        // The reader may have replaced its buffer; free the one it holds now.
        av_freep(&m_io->buffer);
        avio_context_free(&m_io);
    }
    m_source = Source{};
    m_stream = -1;
    m_width = m_height = 0;
    m_duration = m_timeScale = m_frameStep = 0;
    m_startPts = 0;
    m_haveShown = m_haveAhead = m_draining = m_ended = false;
    m_shownDrawn = m_drawnOpaque = false;
    m_shownSeconds = m_aheadSeconds = 0;
}

// Seconds from stream start, e.g. stamp 93600, start 3600 and base 1/90000 give 1.0; an unstamped
// picture gets one frame step after the shown one, or 0 if none is shown.
double aMovie::frameSeconds(const AVFrame* frame) {
    int64_t stamp = frame->best_effort_timestamp;
    if (stamp == AV_NOPTS_VALUE) stamp = frame->pts;
    if (stamp == AV_NOPTS_VALUE) return m_haveShown ? m_shownSeconds + m_frameStep : 0;
    return static_cast<double>(stamp - m_startPts) * av_q2d(m_format->streams[m_stream]->time_base);
}

// Fills m_ahead: it asks the decoder for a frame, and on EAGAIN it feeds the next packet, draining
// with a null packet at end of input. Once m_ended is set, it returns false until seek clears it.
bool aMovie::decodeNext() {
    if (m_ended) return false;
    int errors = 0;
    for (;;) {
        const int received = avcodec_receive_frame(m_codec, m_ahead);
        if (received == 0) {
            m_aheadSeconds = frameSeconds(m_ahead);
            m_haveAhead = true;
            return true;
        }
        // Errors are counted per call, so the 65th error in one call ends the stream.
        if (received == AVERROR_EOF || (received != AVERROR(EAGAIN) && ++errors > kMaxErrorsInARow)) {
            m_ended = true;
            return false;
        }
        if (received != AVERROR(EAGAIN)) continue;  // a damaged picture is skipped
        // EAGAIN while draining means the decoder holds nothing more.
        if (m_draining) {
            m_ended = true;
            return false;
        }
        if (av_read_frame(m_format, m_packet) < 0) {
            // The end of the data, or data that cannot be read further: the
            // decoder hands out what it still holds.
            m_draining = true;
            avcodec_send_packet(m_codec, nullptr);
            continue;
        }
        // Packets of other streams are only released; a packet the decoder rejects is dropped and
        // counted as an error.
        if (m_packet->stream_index == m_stream && avcodec_send_packet(m_codec, m_packet) < 0 &&
            ++errors > kMaxErrorsInARow) {
            av_packet_unref(m_packet);
            m_ended = true;
            return false;
        }
        av_packet_unref(m_packet);
    }
}

// Turns seconds into a stream stamp, e.g. 2.5 s at base 1/1000 from start 0 gives 2500, and lands
// on the key frame at or before it, or else on the stream start.
bool aMovie::seek(double seconds) {
    const double base = av_q2d(m_format->streams[m_stream]->time_base);
    const int64_t target = m_startPts + static_cast<int64_t>(std::floor(seconds / base));
    if (av_seek_frame(m_format, m_stream, target, AVSEEK_FLAG_BACKWARD) < 0 &&
        av_seek_frame(m_format, m_stream, m_startPts, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    // Clears the decoder and both pictures, so the next advance shows the first picture decoded
    // after the seek.
    avcodec_flush_buffers(m_codec);
    m_haveShown = m_haveAhead = m_draining = m_ended = false;
    return true;
}

// Reads every remaining packet and returns the latest end time of the chosen stream, e.g. last pts
// 450000 at 1/90000 with duration 3600 gives 5.04 s.
double aMovie::scanDuration() {
    const double base = av_q2d(m_format->streams[m_stream]->time_base);
    double end = 0;
    while (av_read_frame(m_format, m_packet) >= 0) {
        if (m_packet->stream_index == m_stream) {
            const int64_t stamp = m_packet->pts != AV_NOPTS_VALUE ? m_packet->pts : m_packet->dts;
            if (stamp != AV_NOPTS_VALUE) {
                const double length = m_packet->duration > 0 ? m_packet->duration * base : m_frameStep;
                end = std::max(end, static_cast<double>(stamp - m_startPts) * base + length);
            }
        }
        av_packet_unref(m_packet);
    }
    return end;
}

// Clamps the time to 0..duration, seeks back if it is earlier than the shown picture, then swaps
// forward; e.g. shown 1.00, ahead 1.04, asked 1.05 shows 1.04 and stops at 1.08.
bool aMovie::advance(double seconds) {
    if (!(seconds > 0)) seconds = 0;  // NaN too
    seconds = std::min(seconds, m_duration);

    if (m_haveShown && seconds < m_shownSeconds && !seek(seconds)) return false;
    for (;;) {
        // At stream end the last shown picture stays.
        if (!m_haveAhead && !decodeNext()) break;
        if (m_haveShown && m_aheadSeconds > seconds) break;
        // The first picture after a start or a seek shows even when it is
        // stamped a little later than asked for.
        std::swap(m_shown, m_ahead);
        m_shownSeconds = m_aheadSeconds;
        m_haveShown = true;
        m_shownDrawn = false;
        m_haveAhead = false;
    }
    return m_haveShown;
}

// True once per picture, since m_shownDrawn stays false until render draws it.
bool aMovie::hasNewPicture(double seconds) { return isOpen() && advance(seconds) && !m_shownDrawn; }

// Pitch is counted in pixels, so the byte stride is pitch*4, e.g. 1024 gives 4096; pitch below the
// width or overflowing an int is refused.
bool aMovie::render(double seconds, uint32_t* pixels, size_t pitch) {
    if (!isOpen() || pixels == nullptr || pitch < static_cast<size_t>(m_width) || pitch > INT_MAX / 4) return false;
    if (!advance(seconds)) return false;

    const AVFrame* frame = m_shown;
    // The scaler is reused while the source size and format stay the same, and the output is
    // always the size found by open.
    m_scaler = sws_getCachedContext(m_scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                    m_width, m_height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (m_scaler == nullptr) return false;
    uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(pixels), nullptr, nullptr, nullptr};
    const int strides[4] = {static_cast<int>(pitch * 4), 0, 0, 0};
    if (sws_scale(m_scaler, frame->data, frame->linesize, 0, frame->height, planes, strides) <= 0) return false;
    // Converted from a format without alpha, every pixel gets alpha 255.
    const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame->format));
    // Alpha or palette formats leave m_drawnOpaque false.
    m_drawnOpaque = format != nullptr && (format->flags & (AV_PIX_FMT_FLAG_ALPHA | AV_PIX_FMT_FLAG_PAL)) == 0;
    m_shownDrawn = true;
    return true;
}
