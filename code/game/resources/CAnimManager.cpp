/*
 * Builds sprite animations from the sections of an animation file and stores them under
 * case-insensitive keys. Files can be queued with AddAnimToTask and built together by LoadTask.
 * LoadAnim and DeleteAnim both walk the sections of the shared m_file, which LoadIniFile reads
 * only when the file name changes. buildAnim reads whichever section m_file currently sits on, so
 * it only gives sensible results inside LoadAnim's section loop.
 */
#include "game/resources/CAnimManager.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "vorn/file/aBaseManager.h"
#include "vorn/gfx/aImage.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/aRect.h"

namespace {

// Used when a section has no AnimSpeed or AnimMode key.
constexpr float kDefaultSpeed = 0.025f;
constexpr int kDefaultMode = aAnim::MODE_LOOP;

// Reads `count` blank-separated 16-bit signed integers; false when the text
// holds fewer or one does not fit.
bool readShorts(const std::string& text, int* values, int count) {
    const char* p = text.c_str();
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        // strtol only sets errno on overflow, so clearing it first keeps an earlier error from
        // refusing a good value.
        errno = 0;
        const long value = std::strtol(p, &end, 10);
        // end == p means no number was found, so "0 0 64" fails when the fourth of the four values
        // is read.
        if (end == p || errno != 0 || value < -32768 || value > 32767) return false;
        values[i] = static_cast<int>(value);
        // The next read starts just past this number, and strtol skips the blanks in between.
        p = end;
    }
    return true;
}

}  // namespace

void CAnimManager::AddAnimToTask(const std::string& file, const std::string& group) {
    m_task.emplace_back(file, group);
}

void CAnimManager::LoadTask() {
    // Files load in the order they were queued; the queue is then cleared, so a second LoadTask
    // builds nothing.
    for (const auto& [file, group] : m_task) LoadAnim(file, group);
    ClearTask();
}

void CAnimManager::LoadIniFile(const std::string& file) {
    // The same name is not read again, so the sections stay those of the first read of that file.
    if (file == m_fileName) return;
    m_file.load(file);
    m_fileName = file;
}

bool CAnimManager::buildAnim(const std::string& key, const aImage* image, aAnim& anim) {
    // A frame rectangle that is not read whole, a size that is not positive
    // or a count outside the sprite's 16-bit frame numbers would cut
    // rectangles from nothing or tens of thousands of frames: the animation
    // is refused instead.
    int first[4] = {0, 0, 0, 0};
    if (!m_file.isKeyExistInCurrentSection("RectFirstSprite") ||
        !readShorts(m_file.getFromCurrentSection("RectFirstSprite"), first, 4)) {
        a_log("AnimManager. Animation \"%s\": no readable RectFirstSprite, skipped!", key.c_str());
        return false;
    }
    const int x0 = first[0], y0 = first[1], w = first[2], h = first[3];
    if (w <= 0 || h <= 0) {
        a_log("AnimManager. Animation \"%s\": frame size %d x %d, skipped!", key.c_str(), w, h);
        return false;
    }
    const int count = m_file.getIntFromCurrentSection("FramesCount");
    if (count <= 0 || count > 0xFFFF) {
        a_log("AnimManager. Animation \"%s\": FramesCount %d, skipped!", key.c_str(), count);
        return false;
    }

    float speed = kDefaultSpeed;
    if (m_file.isKeyExistInCurrentSection("AnimSpeed"))
        std::sscanf(m_file.getFromCurrentSection("AnimSpeed").c_str(), "%f", &speed);
    const int mode =
        m_file.isKeyExistInCurrentSection("AnimMode") ? m_file.getIntFromCurrentSection("AnimMode") : kDefaultMode;
    const int step =
        m_file.isKeyExistInCurrentSection("PixelsStep") ? m_file.getIntFromCurrentSection("PixelsStep") : 0;

    const int width = image->getWidth();
    int x = x0, y = y0;
    for (int i = 0; i < count; ++i) {
        anim.addFrame(1, image,
                      aRect(static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(w),
                            static_cast<unsigned short>(h)));
        // With an image 200 wide, x0 0, w 64 and step 0, frames sit at x 0, 64 and 128. The fourth
        // would run from 192 to 256, so it goes back to x 0 on the row at y0 + h.
        x += w + step;
        // A frame ending exactly at the right edge stays on its row.
        if (x + w > width) {
            x = x0;
            y += h + step;
        }
    }
    // Rewinds to frame 0 and starts playback, so the stored copy runs from its first frame.
    anim.goFrameByNumber(0, 0);
    anim.setFrameTime(speed);
    anim.setMode(mode);
    anim.play();
    return true;
}

void CAnimManager::LoadAnim(const std::string& file, const std::string& group) {
    // Init must come before any load; without it nothing is built.
    if (m_images == nullptr) {
        a_log("CAnimManager. Class Not Initialized!");
        return;
    }
    LoadIniFile(file);
    for (m_file.firstSection(); !m_file.isEndOfSections(); m_file.nextSection()) {
        const std::string key = aBaseManager::makeKey(m_file.getCurrentSectionName(), group);
        // The existing animation is left as it is and its image is never looked up.
        if (m_anims.find(key) != m_anims.end()) {
            a_log("AnimManager. Animation with name \"%s\" already exist!", key.c_str());
            continue;
        }
        // The image manager logs a missing image.
        const aImage* image = m_images->GetImage(m_file.getFromCurrentSection("TextureName"), group);
        if (image == nullptr) continue;
        aAnim anim;
        if (buildAnim(key, image, anim)) m_anims.emplace(key, anim);
    }
}

bool CAnimManager::IsAnimExist(const std::string& name, const std::string& group) const {
    return m_anims.find(aBaseManager::makeKey(name, group)) != m_anims.end();
}

aAnim* CAnimManager::GetAnimation(const std::string& name, const std::string& group) {
    auto found = m_anims.find(aBaseManager::makeKey(name, group));
    // The pointer stays valid until DeleteAnim erases this key.
    if (found != m_anims.end()) return &found->second;
    if (group.empty())
        a_log("AnimManager. Cannot find animation: %s", name.c_str());
    else
        a_log("AnimManager. Cannot find animation: %s : %s", name.c_str(), group.c_str());
    return nullptr;
}

void CAnimManager::DeleteAnim(const std::string& file, const std::string& group) {
    // Keys come from the same section names and group that LoadAnim used, so this removes exactly
    // what that file built.
    LoadIniFile(file);
    for (m_file.firstSection(); !m_file.isEndOfSections(); m_file.nextSection())
        m_anims.erase(aBaseManager::makeKey(m_file.getCurrentSectionName(), group));
}
