#include "vorn/file/MacFopen.h"

#include <cstring>
#include <string>

#include "vorn/file/aFileServer.h"

FILE* Mac_fopen(const char* path, const char* mode) {
    if (path == nullptr || mode == nullptr) return nullptr;
    if (FILE* f = std::fopen(path, mode)) return f;
    // The fallback into the resource folder serves reading only: a write
    // must never land in the data tree.
    if (std::strpbrk(mode, "wa+") != nullptr) return nullptr;
    std::string relative(path);
    for (char& c : relative)
        if (c == '\\') c = '/';
    const size_t start = relative.find_first_not_of('.');
    relative = start == std::string::npos ? std::string() : relative.substr(start);
    std::string joined = aFileServer::getHomeDir();
    if (joined.empty() || joined.back() != '/') joined += '/';
    if (!relative.empty() && relative[0] == '/') relative.erase(0, 1);
    joined += relative;
    return std::fopen(joined.c_str(), mode);
}
