#pragma once

#include <string>
#include <unordered_set>

#include "vorn/kernel/aRoot.h"

// The names a folder may hold, listed once (file_listFolderNames), for
// checking many names against one folder: a name the listing lacks is no
// folder or file directly in it, on disk or in an archive, whatever its
// letter case, and is answered without touching the disk.
class aFolderNames : public aRoot {
public:
    explicit aFolderNames(const std::string& folder);

    // False only when `name` surely names nothing directly in the folder; a
    // name that is a path of several parts is never ruled out.
    bool mayHold(const std::string& name) const;

private:
    std::unordered_set<std::string> m_names;
};
