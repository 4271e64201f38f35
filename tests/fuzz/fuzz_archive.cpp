// Opens arbitrary bytes as an archive standing in for a folder ("Pack.zip"
// or "Pack.pak", chosen by the first byte) and reads through it as the game
// reads its data folders: folder and file tests, whole members, an options
// file and a line list, and members that are not there. A member read whole
// reads the same again. The seeds are archives made here of demo files,
// stored and deflated.
#include <unistd.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSeeds.h"
#include "vorn/file/ZipCasheManager.h"
#include "vorn/file/aFile.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/file/aStringList.h"

namespace {

const std::string& folder() {
    static const std::string made = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/vorn-fuzz-archive-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data()) == nullptr) __builtin_trap();
        static std::string removed;
        removed = name.data();
        std::atexit([] {
            std::remove((removed + "/Pack.zip").c_str());
            std::remove((removed + "/Pack.pak").c_str());
            ::rmdir(removed.c_str());
        });
        return removed;
    }();
    return made;
}

void put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

struct Member {
    std::string name;
    std::string data;
    bool deflated;
};

std::string deflateRaw(const std::string& data) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) __builtin_trap();
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) __builtin_trap();
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A zip archive of the members: local headers and data, the central
// directory, its end record.
std::string zipOf(const std::vector<Member>& members) {
    std::string out, directory;
    for (const Member& m : members) {
        const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(m.data.data()), static_cast<uInt>(m.data.size()));
        const std::string stored = m.deflated ? deflateRaw(m.data) : m.data;
        const uint32_t offset = static_cast<uint32_t>(out.size());
        const uint32_t method = m.deflated ? 8 : 0;
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, 0);
        put16(out, method);
        put32(out, 0);  // time and date
        put32(out, crc);
        put32(out, static_cast<uint32_t>(stored.size()));
        put32(out, static_cast<uint32_t>(m.data.size()));
        put16(out, static_cast<uint32_t>(m.name.size()));
        put16(out, 0);
        out += m.name + stored;

        put32(directory, 0x02014b50);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, 0);
        put16(directory, method);
        put32(directory, 0);
        put32(directory, crc);
        put32(directory, static_cast<uint32_t>(stored.size()));
        put32(directory, static_cast<uint32_t>(m.data.size()));
        put16(directory, static_cast<uint32_t>(m.name.size()));
        put16(directory, 0);  // extra
        put16(directory, 0);  // comment
        put16(directory, 0);  // disk
        put16(directory, 0);  // internal attributes
        put32(directory, 0);  // external attributes
        put32(directory, offset);
        directory += m.name;
    }
    const uint32_t directoryOffset = static_cast<uint32_t>(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<uint32_t>(members.size()));
    put16(out, static_cast<uint32_t>(members.size()));
    put32(out, static_cast<uint32_t>(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

// A member read whole reads the same bytes a second time; its size is
// asked for too.
void readWhole(const std::string& name) {
    uint32_t size = 0;
    unsigned char* data = file_readFullAndMalloc(name, &size);
    if (data == nullptr) {
        if (size != 0) __builtin_trap();
        return;
    }
    if (size == 0) __builtin_trap();
    (void)file_getSize(name);
    uint32_t again = 0;
    unsigned char* second = file_readFullAndMalloc(name, &again);
    if (second == nullptr || again != size || std::string(data, data + size) != std::string(second, second + size))
        __builtin_trap();
    delete[] data;
    delete[] second;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const std::vector<Member> members = {
        {"Text/Main.txt", vorn_fuzz::readSource("data/GameData/Language/English/Text/Main.txt"), true},
        {"tips.ini", vorn_fuzz::readSource("data/GameData/tips.ini"), false},
        {"Images/_images.list", vorn_fuzz::readSource("data/GameData/Images/_images.list"), true},
    };
    const std::string zip = zipOf(members);
    vorn_fuzz::seedCorpus(*argc, *argv, {std::string(1, '\0') + zip, std::string(1, '\1') + zip});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string archive = folder() + ((data[0] & 1) != 0 ? "/Pack.pak" : "/Pack.zip");
    FILE* f = std::fopen(archive.c_str(), "wb");
    if (f == nullptr) __builtin_trap();
    if (size > 1 && std::fwrite(data + 1, 1, size - 1, f) != size - 1) __builtin_trap();
    std::fclose(f);

    const std::string pack = folder() + "/Pack/";
    (void)isDirExist(pack + "Images");
    (void)isDirExist(pack + "Images/");
    (void)isDirExist(pack + "Nothing");
    for (const char* member : {"Text/Main.txt", "tips.ini", "images/_IMAGES.LIST", "missing.txt", "Images/"}) {
        (void)isFileExist(pack + member);
        readWhole(pack + member);
    }
    aOptionsFile options(pack + "tips.ini");
    (void)options.get("Tips", "Count");
    aStringList lines(pack + "Images/_images.list");
    for (lines.first(); !lines.isEnd(); lines.next()) (void)lines.getCurrentElem();

    // The archive is cached by its path: the next input is a new archive.
    zipCasheManager.ClearCashe();
    std::remove(archive.c_str());
    return 0;
}
