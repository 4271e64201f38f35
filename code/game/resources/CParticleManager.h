#pragma once

#include <map>
#include <memory>
#include <string>

#include "vorn/file/aBaseManager.h"
#include "vorn/kernel/a_types.h"
#include "vorn/particles/aParticleSystem.h"

class aImageManager;

// Loads the particle systems that particle lists name and keeps them by
// name. A list line names one system: its first word (the text before the
// first blank, or the whole line) is the name, read from that name and
// ".psys" in the list's folder. A system's key is the name, or the name,
// ":" and the group; keys ignore letter case. The systems' textures are
// looked up in one image group for every list.
class CParticleManager : public aBaseManager {
public:
    CParticleManager() = default;
    ~CParticleManager() override;

    // The image manager and the image group of the systems' textures.
    void Init(aImageManager* images, const std::string& textureGroup);

    // The whole line.
    std::string ExtractFileName(const std::string& line) override;
    bool LoadFile(const std::string& folder, const std::string& line, const std::string& group) override;

    // The stored system, shared by every user, or null (logged). A plain
    // pointer must not be used after DeleteParticles erased its system.
    aParticleSystem* GetParticleSystem(const std::string& name, const std::string& group);
    // Erases the system of every line of the list from the group.
    void DeleteParticles(const std::string& list, const std::string& group);

    // The name a list line gives its system, for loading and deleting alike.
    static std::string NameOfLine(const std::string& line);

private:
    std::map<std::string, std::shared_ptr<aParticleSystem>, map_nocase_compare> m_systems;
    aImageManager* m_images = nullptr;
    std::string m_textureGroup;
};
