// JNG pictures (JPEG colour with an optional alpha channel) through libmng.
#include <cstdio>  // libmng.h needs it first
#include <cstdlib>
#include <cstring>

#include <libmng.h>

#include <algorithm>
#include <new>
#include <unordered_set>

#include "device/PictureFormats.h"
#include "vorn/kernel/aTime.h"

namespace picture {

namespace {

// One decode: what the libmng callbacks read from and draw into, reached
// through the handle's user pointer.
struct JngJob {
    const unsigned char* data;
    size_t size;
    size_t position;
    Decoded* out;
};

JngJob* jobOf(mng_handle handle) { return static_cast<JngJob*>(mng_get_userdata(handle)); }

// libmng of this system manages no memory of its own; it expects zeroed
// blocks. On some damaged files it also forgets blocks it allocated (row
// buffers set up before the error), so every block of one decode is
// tracked and what is left after the clean-up is freed. The allocation
// callbacks get no user data: the blocks of the decode running on this
// thread are found through a thread-local pointer, set only around it.
thread_local std::unordered_set<void*>* t_blocks = nullptr;

mng_ptr MNG_DECL jngAlloc(mng_size_t length) {
    void* block = std::calloc(1, length);
    if (block != nullptr && t_blocks != nullptr) {
        try {
            t_blocks->insert(block);
        } catch (const std::bad_alloc&) {
            std::free(block);
            return nullptr;
        }
    }
    return block;
}

void MNG_DECL jngFree(mng_ptr block, mng_size_t) {
    if (block != nullptr && t_blocks != nullptr) t_blocks->erase(block);
    std::free(block);
}

mng_bool MNG_DECL jngRead(mng_handle handle, mng_ptr buffer, mng_uint32 length, mng_uint32p read) {
    JngJob* job = jobOf(handle);
    const size_t count = std::min<size_t>(length, job->size - job->position);
    if (count > 0) std::memcpy(buffer, job->data + job->position, count);
    job->position += count;
    *read = static_cast<mng_uint32>(count);
    return MNG_TRUE;
}

mng_ptr MNG_DECL jngCanvasLine(mng_handle handle, mng_uint32 line) {
    Decoded* out = jobOf(handle)->out;
    if (out->words == nullptr || line >= out->height) return nullptr;
    return out->words + static_cast<size_t>(line) * out->width;
}

// Only the first frame of a file is shown: timers are never waited for.
mng_bool MNG_DECL jngRefresh(mng_handle, mng_uint32, mng_uint32, mng_uint32, mng_uint32) { return MNG_TRUE; }
mng_bool MNG_DECL jngSetTimer(mng_handle, mng_uint32) { return MNG_TRUE; }
mng_uint32 MNG_DECL jngTicks(mng_handle) { return timeGetTime(); }

// The stream is the file in memory: nothing to open or close. This libmng
// refuses to read without these two.
mng_bool MNG_DECL jngOpen(mng_handle) { return MNG_TRUE; }
mng_bool MNG_DECL jngClose(mng_handle) { return MNG_TRUE; }

bool runJng(mng_handle handle, Decoded* out) {
    if (mng_setcb_readdata(handle, jngRead) != 0 || mng_setcb_getcanvasline(handle, jngCanvasLine) != 0 ||
        mng_setcb_gettickcount(handle, jngTicks) != 0 || mng_setcb_settimer(handle, jngSetTimer) != 0 ||
        mng_setcb_refresh(handle, jngRefresh) != 0 || mng_setcb_openstream(handle, jngOpen) != 0 ||
        mng_setcb_closestream(handle, jngClose) != 0) {
        setMessage(out, "library set-up failed");
        return false;
    }
    if (mng_read(handle) != MNG_NOERROR) {
        setMessage(out, "cannot be read");
        return false;
    }
    if (!sizeAcceptable(out, mng_get_imagewidth(handle), mng_get_imageheight(handle))) return false;
    // Zeroed, so that rows a damaged file never reaches are transparent
    // rather than whatever the memory held.
    out->words = static_cast<uint32_t*>(std::calloc(static_cast<size_t>(out->width) * out->height, sizeof(uint32_t)));
    if (out->words == nullptr) {
        out->failure = Failure::NoMemory;
        return false;
    }
    // The canvas bytes B, G, R, A are the colour word in little-endian order.
    if (mng_set_canvasstyle(handle, MNG_CANVAS_BGRA8) != 0) {
        setMessage(out, "no canvas");
        return false;
    }
    // A single picture still asks for a timer wait after its frame.
    const mng_retcode shown = mng_display(handle);
    if (shown != MNG_NOERROR && shown != MNG_NEEDTIMERWAIT) {
        setMessage(out, "cannot be shown");
        return false;
    }
    return true;
}

}  // namespace

void decodeJng(const unsigned char* data, size_t size, Decoded* out) {
    static_assert(sizeof(uint32_t) == 4, "a canvas pixel is one colour word");
    out->failure = Failure::Damaged;
    // libmng sets up buffers for the size in a header before anything
    // checks it, and reads chunks into buffers of the size they claim: the
    // chunks, and the size in every header among them, are judged first.
    if (!chunksFit(data, size, "IEND", out)) return;
    for (size_t at = 8; size >= at + 12;) {
        const uint32_t length = bigEndian32(data + at);
        if (std::memcmp(data + at + 4, "JHDR", 4) == 0 && length >= 8 &&
            !sizeAcceptable(out, bigEndian32(data + at + 8), bigEndian32(data + at + 12)))
            return;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) break;
        at += 12 + static_cast<size_t>(length);
    }
    JngJob job{data, size, 0, out};
    std::unordered_set<void*> blocks;
    t_blocks = &blocks;
    mng_handle handle = mng_initialize(&job, jngAlloc, jngFree, MNG_NULL);
    if (handle == nullptr) {
        out->failure = Failure::NoMemory;
    } else {
        if (runJng(handle, out)) out->failure = Failure::None;
        mng_cleanup(&handle);
    }
    t_blocks = nullptr;
    for (void* block : blocks) std::free(block);
}

}  // namespace picture
