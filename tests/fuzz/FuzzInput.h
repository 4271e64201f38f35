#pragma once

// The readers take file names, so each fuzz input is written to a file of
// this process's own, in a folder removed at exit.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace vorn_fuzz {

class InputFile {
public:
    explicit InputFile(const char* name) {
        char folder[] = "/tmp/vorn-fuzz-XXXXXX";
        if (::mkdtemp(folder) == nullptr) __builtin_trap();
        m_folder = folder;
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
