#pragma once

#include <map>
#include <string>

struct zzip_dir;

// Archives standing in for folders, opened once and kept open until exit.
// Keyed by the archive's path without its extension, as first found.
class ZipCasheManager {
public:
    ZipCasheManager() = default;
    ~ZipCasheManager();

    ZipCasheManager(const ZipCasheManager&) = delete;
    ZipCasheManager& operator=(const ZipCasheManager&) = delete;

    // The first cached archive (in ascending prefix order) whose prefix
    // equals, ignoring case, the text of `path` before one of its '/'.
    // Sets `memberStart` to the index after that '/'.
    zzip_dir* findForPath(const std::string& path, size_t& memberStart) const;

    void add(const std::string& prefix, zzip_dir* archive);
    size_t size() const { return m_archives.size(); }

    // Closes every cached archive and empties the cache.
    void ClearCashe();

private:
    std::map<std::string, zzip_dir*> m_archives;
};

extern ZipCasheManager zipCasheManager;
