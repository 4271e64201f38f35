#pragma once

// What the targets that start from the demo's own files share: where the
// source tree is, a corpus folder given empty filled with the target's seeds
// (so that a run starts from real data and the corpus stays small), and
// inputs that hold several files one after another.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vorn_fuzz {

inline std::string sourcePath(const std::string& relative) { return std::string(VORN_SOURCE_DIR) + "/" + relative; }

inline std::string readSource(const std::string& relative) {
    std::ifstream in(sourcePath(relative), std::ios::binary);
    if (!in) __builtin_trap();
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether seedCorpus would write the seeds: the first folder among the
// fuzzer's arguments holds no file yet, and the run is not a job that the
// fuzzer's fork mode handed its inputs. A target whose seeds cost time to
// make asks first.
inline bool wantsSeeds(int argc, char** argv) {
    namespace fs = std::filesystem;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("-seed_inputs=", 0) == 0) return false;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') continue;
        std::error_code error;
        if (!fs::is_directory(argv[i], error)) continue;
        return fs::is_empty(argv[i], error) && !error;
    }
    return false;
}

// The first folder among the fuzzer's arguments gets the seeds when it holds
// no file yet; call from LLVMFuzzerInitialize, which runs before the corpus
// is read.
inline void seedCorpus(int argc, char** argv, const std::vector<std::string>& seeds) {
    namespace fs = std::filesystem;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') continue;
        std::error_code error;
        if (!fs::is_directory(argv[i], error)) continue;
        if (!fs::is_empty(argv[i], error) || error) return;
        for (size_t n = 0; n < seeds.size(); ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "/seed-%03zu", n);
            std::ofstream out(std::string(argv[i]) + name, std::ios::binary);
            out.write(seeds[n].data(), static_cast<std::streamsize>(seeds[n].size()));
        }
        return;
    }
}

// Files in one input are separated by a 0 byte; missing ones are empty.
inline std::vector<std::string> splitFiles(const uint8_t* data, size_t size, size_t count) {
    std::vector<std::string> files(count);
    size_t at = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && at + 1 < count) {
            ++at;
            continue;
        }
        files[at] += static_cast<char>(data[i]);
    }
    return files;
}

inline std::string joinFiles(const std::vector<std::string>& files) {
    std::string out;
    for (size_t i = 0; i < files.size(); ++i) {
        if (i > 0) out += '\0';
        out += files[i];
    }
    return out;
}

}  // namespace vorn_fuzz
