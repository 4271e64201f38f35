#include "vorn/gfx/aImageManager.h"

#include <tuple>
#include <utility>

#include "vorn/kernel/aLog.h"

namespace {

// Each code gives the bits of alpha, red, green and blue in turn; "0565" has no alpha.
const struct {
    const char* text;
    D3DFORMAT format;
} kFormats[] = {
    {"1555", D3DFMT_A1R5G5B5},
    {"4444", D3DFMT_A4R4G4B4},
    {"0565", D3DFMT_R5G6B5},
    {"8888", D3DFMT_A8R8G8B8},
};

}  // namespace

aImageManager::aImageManager() = default;

// Clearing destroys each aImage, releasing its share of its picture.
aImageManager::~aImageManager() { images.clear(); }

// Unknown text yields D3DFMT_UNKNOWN and false.
bool aImageManager::formatFromText(const std::string& text, D3DFORMAT& format) {
    for (const auto& entry : kFormats)
        if (text == entry.text) {
            format = entry.format;
            return true;
        }
    format = D3DFMT_UNKNOWN;
    return false;
}

// The text up to the first space after the last dot: "a.png 4444 8888" gives "a.png"; with no such
// dot and space the line is logged and "" returned.
std::string aImageManager::ExtractFileName(const std::string& line) {
    const size_t dot = line.rfind('.');
    const size_t space = dot == std::string::npos ? std::string::npos : line.find(' ', dot);
    if (space == std::string::npos) {
        a_log("aImageManager: Error in line: %s", line.c_str());
        return std::string();
    }
    return line.substr(0, space);
}

bool aImageManager::LoadFile(const std::string& folder, const std::string& line, const std::string& group) {
    auto error = [&line]() {
        a_log("aImageManager: Error in line: %s", line.c_str());
        return false;
    };
    const size_t dot = line.rfind('.');
    if (dot == std::string::npos) return error();
    const std::string key = makeKey(line.substr(0, dot), group);

    const size_t fileEnd = line.find(' ', dot);
    if (fileEnd == std::string::npos) return error();
    const std::string file = line.substr(0, fileEnd);

    // Runs of spaces separate fields; the 16-bit format must be followed by a space, while the
    // 32-bit one may end the line.
    const size_t first16 = line.find_first_not_of(' ', fileEnd);
    if (first16 == std::string::npos) return error();
    const size_t end16 = line.find(' ', first16);
    if (end16 == std::string::npos) return error();
    const std::string text16 = line.substr(first16, end16 - first16);

    const size_t first32 = line.find_first_not_of(' ', end16);
    if (first32 == std::string::npos) return error();
    const size_t end32 = line.find(' ', first32);
    const std::string text32 = line.substr(first32, end32 == std::string::npos ? std::string::npos : end32 - first32);

    D3DFORMAT format16 = D3DFMT_UNKNOWN;
    D3DFORMAT format32 = D3DFMT_UNKNOWN;
    const bool known16 = formatFromText(text16, format16);
    const bool known32 = formatFromText(text32, format32);
    // Unknown formats are only logged; the image still loads, asking for D3DFMT_UNKNOWN.
    if (!known16 || !known32) a_log("aImageManager. Unknown image format: %s", line.c_str());

    // A duplicate name is refused, and the first image stays.
    if (images.find(key) != images.end()) {
        a_log("aImageManager. Image with name \"%s\" already loaded!", file.c_str());
        return false;
    }
    // A picture that fails to load is kept all the same: it draws nothing.
    images.emplace(std::piecewise_construct, std::forward_as_tuple(key),
                   std::forward_as_tuple(folder + file, format16, format32));
    // The callback gets the file as written in the line, without the folder.
    if (m_whenFileLoaded != nullptr) m_whenFileLoaded(file);
    return true;
}

bool aImageManager::IsImageExist(const std::string& name, const std::string& group) {
    return images.find(makeKey(name, group)) != images.end();
}

aImage* aImageManager::GetImage(const std::string& name, const std::string& group) {
    auto found = images.find(makeKey(name, group));
    if (found != images.end()) return &found->second;
    if (group.empty())
        a_log("aImageManager. Cannot find image: %s", name.c_str());
    else
        a_log("aImageManager. Cannot find image: %s : %s", name.c_str(), group.c_str());
    return nullptr;
}

void aImageManager::DeleteImages(const std::string& list, const std::string& group) {
    LoadList(list);
    // After LoadList, walks m_lines; names not present erase nothing.
    for (m_lines.first(); !m_lines.isEnd(); m_lines.next()) {
        const std::string& line = m_lines.getCurrentElem();
        const size_t dot = line.rfind('.');
        images.erase(makeKey(dot == std::string::npos ? line : line.substr(0, dot), group));
    }
}
