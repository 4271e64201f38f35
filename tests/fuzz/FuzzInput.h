#pragma once

// The readers take file names, so each fuzz input is written to a file of
// this process's own, in a folder removed at exit. The folder lies in TMPDIR
// when that is set (targets that save through fsync run far faster on a
// memory file system such as /dev/shm), else in /tmp.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vorn_fuzz {

class InputFile {
public:
    explicit InputFile(const char* name) {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/vorn-fuzz-XXXXXX";
        std::vector<char> folder(pattern.begin(), pattern.end());
        folder.push_back('\0');
        if (::mkdtemp(folder.data()) == nullptr) __builtin_trap();
        m_folder = folder.data();
        m_path = m_folder + "/" + name;
    }
    ~InputFile() {
        std::remove(m_path.c_str());
        ::rmdir(m_folder.c_str());
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const std::string& path() const { return m_path; }

    // Replaces the file's contents with the input.
    void write(const uint8_t* data, size_t size) const {
        FILE* f = std::fopen(m_path.c_str(), "wb");
        if (f == nullptr) __builtin_trap();
        if (size > 0 && std::fwrite(data, 1, size, f) != size) __builtin_trap();
        std::fclose(f);
    }

private:
    std::string m_folder;
    std::string m_path;
};

}  // namespace vorn_fuzz
