#pragma once

#include <list>
#include <string>

#include "vorn/gfx/aGDI.h"
#include "vorn/kernel/aCriticalSection.h"
#include "vorn/kernel/aSingleton.h"
#include "vorn/kernel/aTime.h"

class aAnim;
class aImage;
class aImageManager;
class aLocaleServer;
class aMusicManager;
class aParticleSystem;
class aSound;
class aSoundManager;
class CAnimManager;
class CParticleManager;

// Owns the game's resource managers (images, sounds, localized text, music,
// particle systems, animations) and runs the loading queue over them: the
// callers queue list files on the managers, then LoadResourcesInit and
// LoadNext (one step) or LoadWithin (steps until a frame's budget is spent)
// load music, then images, then sounds one file a step, and the last step
// loads every queued particle list and animation file at once.
// GetApproxPercent estimates the progress from a cost per file (its size
// weighted by its extension) and the average speed so far.
//
// Main thread only; the lock is not taken by anything.
class CResManager : public aSingleton<CResManager>, public aCriticalSection {
public:
    // How much of a frame loading may take. With a count of steps, exactly
    // that many (fewer only at the end): a run whose frames must come out
    // the same on any machine counts steps. Without, steps until `seconds`
    // have passed since the first began. Always at least one step, so that
    // loading ends however long a file takes.
    struct LoadBudget {
        float seconds = 0;
        unsigned steps = 0;

        static LoadBudget Time(float seconds) { return {seconds, 0}; }
        static LoadBudget Steps(unsigned steps) { return {0, steps}; }
    };

    CResManager();
    ~CResManager() override;

    aImageManager* GetImageManager() const { return m_images; }
    aSoundManager* GetSoundManager() const { return m_sounds; }
    aLocaleServer* GetLocaleServer() const { return m_locale; }
    aMusicManager* GetMusicManager() const { return m_music; }
    CParticleManager* GetParticleManager() const { return m_particles; }
    CAnimManager* GetAnimManager() const { return m_anims; }
    // A drawer of plain shapes for callers that have none.
    aGDI& GetGDI() { return m_gdi; }

    // Lookups by name and group (the group may be empty); null, or an empty
    // text, with a log line when nothing is loaded under that key.
    aImage* GetImage(const std::string& name, const std::string& group);
    aSound* GetSound(const std::string& name, const std::string& group);
    std::wstring GetString(const std::string& id, const std::string& group);
    aParticleSystem* GetParticle(const std::string& name, const std::string& group);
    aAnim* GetAnimation(const std::string& name, const std::string& group);

    // Empties the queues of every manager but the locale server's.
    void ClearLoadingLists();
    // Prices the queued image, sound and music files and starts the clock.
    void LoadResourcesInit();
    // One music, image or sound file, in that order of queues; once they are
    // all loaded, every particle system and animation at once.
    void LoadNext();
    // Steps of LoadNext until the budget is spent or everything is loaded;
    // returns the steps taken (at least one).
    unsigned LoadWithin(const LoadBudget& budget);
    // The estimated progress, 0 to 1: 0 for the first 0.1 s, then the
    // average speed so far times the time, but never past the file now
    // loading. 1 when nothing was queued to price.
    float GetApproxPercent() const;
    bool IsResourcesLoaded() const { return m_loaded; }

    // The managers' file-loaded callback.
    static void OnLoad(const std::string& file);

private:
    void OnPriceChanged();

    aImageManager* m_images = nullptr;
    aSoundManager* m_sounds = nullptr;
    aLocaleServer* m_locale = nullptr;
    aMusicManager* m_music = nullptr;
    CParticleManager* m_particles = nullptr;
    CAnimManager* m_anims = nullptr;
    aGDI m_gdi;

    float m_totalPrice = 0;
    float m_loadedPrice = 0;
    float m_nextPrice = 0;
    float m_speed = 0;
    aTime m_clock;
    bool m_loaded = false;
    std::list<float> m_prices;
};
