#include "game/resources/CParticleManager.h"

#include "vorn/kernel/aLog.h"

CParticleManager::~CParticleManager() { m_systems.clear(); }

void CParticleManager::Init(aImageManager* images, const std::string& textureGroup) {
    m_images = images;
    m_textureGroup = textureGroup;
}

std::string CParticleManager::ExtractFileName(const std::string& line) { return line; }

std::string CParticleManager::NameOfLine(const std::string& line) { return line.substr(0, line.find_first_of(" \t")); }

bool CParticleManager::LoadFile(const std::string& folder, const std::string& line, const std::string& group) {
    if (m_images == nullptr) {
        a_log("CParticleManager. Class Not Initialized!");
        return false;
    }
    // Loading under the whole line but deleting under its first word would
    // leave a system whose line has more words loaded for good: both take
    // the first word.
    const std::string name = NameOfLine(line);
    if (name.empty()) {
        a_log("CParticleManager. Error in line: %s", line.c_str());
        return false;
    }
    const std::string file = name + ".psys";
    const std::string key = makeKey(name, group);
    if (m_systems.find(key) != m_systems.end()) {
        a_log("CParticleManager. Particle with name \"%s\" already loaded!", file.c_str());
        return false;
    }
    // Errors inside the file are the system's to log; it is kept all the same.
    auto system = std::make_shared<aParticleSystem>(folder + file, m_images, m_textureGroup);
    system->Restart();
    m_systems.emplace(key, std::move(system));
    if (m_whenFileLoaded != nullptr) m_whenFileLoaded(file);
    return true;
}

aParticleSystem* CParticleManager::GetParticleSystem(const std::string& name, const std::string& group) {
    auto found = m_systems.find(makeKey(name, group));
    if (found != m_systems.end()) return found->second.get();
    if (group.empty())
        a_log("CParticleManager. Cannot find particle: %s", name.c_str());
    else
        a_log("CParticleManager. Cannot find particle: %s : %s", name.c_str(), group.c_str());
    return nullptr;
}

void CParticleManager::DeleteParticles(const std::string& list, const std::string& group) {
    LoadList(list);
    for (m_lines.first(); !m_lines.isEnd(); m_lines.next())
        m_systems.erase(makeKey(NameOfLine(m_lines.getCurrentElem()), group));
}
