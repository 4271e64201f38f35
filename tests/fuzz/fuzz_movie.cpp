// Feeds raw bytes to the movie decoder as a movie held in memory and draws
// pictures at times forward, back and past the end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vorn/video/aMovie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    aMovie movie;
    if (!movie.open(data, size)) return 0;
    // Pictures of every size the decoder accepts would make this slow, not wiser.
    if (static_cast<size_t>(movie.width()) * static_cast<size_t>(movie.height()) > 512 * 512) return 0;
    const size_t pitch = static_cast<size_t>(movie.width()) + 1;
    std::vector<uint32_t> pixels(pitch * static_cast<size_t>(movie.height()));
    for (double t : {0.0, 0.5, 0.2, 1e9, -1.0, movie.duration()}) movie.render(t, pixels.data(), pitch);
    return 0;
}
