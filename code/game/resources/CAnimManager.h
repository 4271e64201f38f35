#pragma once

#include <list>
#include <map>
#include <string>
#include <utility>

#include "vorn/file/aOptionsFile.h"
#include "vorn/gfx/aAnim.h"
#include "vorn/kernel/a_types.h"

class aImageManager;

// Builds sprite animations from animation files and keeps them by name.
// Each section of an animation file is one animation, cut from one image of
// the image manager (looked up in the animation's group):
//
//   [Clock]
//   TextureName     = clock_strip      ; the image
//   RectFirstSprite = 0 0 64 64        ; x y width height of frame 0
//   FramesCount     = 6
//   AnimSpeed       = 0.025            ; seconds per frame (default)
//   AnimMode        = 1                ; aAnim mode bits (default 1, loop)
//   PixelsStep      = 0                ; gap between frames (default 0)
//
// Frames run left to right and continue on the next row, back at the first
// frame's x, when the next one would stick out past the image's right edge.
// An animation's key is the section name, or the name, ":" and the group;
// keys ignore letter case.
class CAnimManager {
public:
    CAnimManager() = default;

    CAnimManager(const CAnimManager&) = delete;
    CAnimManager& operator=(const CAnimManager&) = delete;

    // The image manager the frames are cut from (not owned).
    void Init(aImageManager* images) { m_images = images; }

    // Queues a file to be built by LoadTask.
    void AddAnimToTask(const std::string& file, const std::string& group);
    // Builds every queued file in queue order, then empties the queue.
    void LoadTask();
    void ClearTask() { m_task.clear(); }

    // Builds every animation of the file under the group. A key that exists
    // already is logged and kept as it was.
    void LoadAnim(const std::string& file, const std::string& group);
    bool IsAnimExist(const std::string& name, const std::string& group) const;
    // The stored animation, or null (logged).
    aAnim* GetAnimation(const std::string& name, const std::string& group);
    // Erases the animation of every section of the file from the group.
    void DeleteAnim(const std::string& file, const std::string& group);
    // Reads the file unless it is the one read last.
    void LoadIniFile(const std::string& file);

private:
    // Reads the current section of the file and cuts its frames into `anim`;
    // false (logged) when the section gives no usable frames.
    bool buildAnim(const std::string& key, const aImage* image, aAnim& anim);

    std::map<std::string, aAnim, map_nocase_compare> m_anims;
    aImageManager* m_images = nullptr;
    aOptionsFile m_file;
    std::string m_fileName;
    std::list<std::pair<std::string, std::string>> m_task;
};
