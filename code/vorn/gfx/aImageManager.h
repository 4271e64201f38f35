#pragma once

#include <map>
#include <string>

#include "vorn/file/aBaseManager.h"
#include "vorn/gfx/aImage.h"
#include "vorn/kernel/a_types.h"

// Loads the images named in image lists and keeps them by name, so that the
// GUI and the game find pictures by name instead of by file. A list line is
// "<file with extension> <format16> <format32>", the file relative to the
// list's folder; an image's key is the file without its extension, followed
// by ":" and the group when there is one. Keys ignore letter case.
class aImageManager : public aBaseManager {
public:
    aImageManager();
    ~aImageManager() override;

    // The line up to the first space after its last "."; "" (logged) when
    // the line has no "." or no space after it.
    std::string ExtractFileName(const std::string& line) override;
    bool LoadFile(const std::string& folder, const std::string& line, const std::string& group) override;

    bool IsImageExist(const std::string& name, const std::string& group);
    // The image under the key of name and group, owned by the manager; null
    // (logged) when there is none.
    aImage* GetImage(const std::string& name, const std::string& group);
    // Removes the image of every line of the list from the group.
    void DeleteImages(const std::string& list, const std::string& group);

    // The texture format that a list names by "1555", "4444", "0565" or
    // "8888"; false for any other text.
    static bool formatFromText(const std::string& text, D3DFORMAT& format);

private:
    std::map<std::string, aImage, map_nocase_compare> images;
};
