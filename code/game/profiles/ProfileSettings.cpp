/*
 * Puts a profile's volumes into the resource manager's music and sound managers and, unless the
 * run is windowed, its full-screen flag into the graph server.
 */
#include "game/profiles/ProfileSettings.h"

#include "game/profiles/Profile.h"
#include "game/resources/CResManager.h"
#include "vorn/app/aApplication.h"
#include "vorn/audio/aMusicManager.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gfx/aGraphServer.h"

void ProfileSettings::Apply(const Profile& profile) {
    ApplyVolumes(profile);
    const aApplication* app = aApplication::GetInstance();
    if (app != nullptr && app->getRunOptions().windowed) return;
    aGraphServer* graph = aGraphServer::GetInstance();
    // The display mode is compared first, so a profile that already matches the display causes no
    // mode switch.
    if (graph != nullptr && graph->getFullscreen() != (profile.fullScreen != 0))
        graph->setFullscreen(profile.fullScreen != 0);
}

void ProfileSettings::ApplyVolumes(const Profile& profile) {
    CResManager* resources = CResManager::getSingletonPtr();
    // Without a resource manager, neither volume is touched.
    if (resources == nullptr) return;
    resources->GetMusicManager()->SetVolumeAllMusic(profile.musicVolume);
    resources->GetSoundManager()->SetVolumeAll(profile.soundVolume);
}
