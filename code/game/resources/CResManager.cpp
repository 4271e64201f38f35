#include "game/resources/CResManager.h"

#include <algorithm>

#include "game/resources/CAnimManager.h"
#include "game/resources/CParticleManager.h"
#include "vorn/audio/aMusicManager.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

// The cost of a file is its size (at least 1024 bytes) times a factor per
// extension, the extension compared with its letter case; a file of any
// other extension costs its size. The factors weigh decoding against
// reading, so the estimate moves evenly.
constexpr uint32_t kMinimumPricedSize = 1024;

const struct {
    const char* ext;
    float factor;
} kImagePrices[] = {{"png", 15.230181f}, {"jpg", 40.593037f}, {"jng", 126.943245f}, {"bmp", 17.62885f}},
  kSoundPrices[] = {{"ogg", 90.618645f}, {"mp3", 38.64535f}, {"wav", 2.711985f}},
  kMusicPrices[] = {{"ogg", 8.430028f}, {"mp3", 1.0f}, {"wav", 2.622646f}};

// Seconds after LoadResourcesInit during which the progress reads 0.
constexpr float kQuietStart = 0.1f;

}  // namespace

CResManager::CResManager() {
    m_images = new aImageManager();
    m_sounds = new aSoundManager();
    m_locale = new aLocaleServer();
    m_music = new aMusicManager();
    m_particles = new CParticleManager();
    m_anims = new CAnimManager();
    m_particles->Init(m_images, "particles");
    m_anims->Init(m_images);

    for (const auto& price : kImagePrices) m_images->SetPrice(price.ext, price.factor, kMinimumPricedSize);
    for (const auto& price : kSoundPrices) m_sounds->SetPrice(price.ext, price.factor, kMinimumPricedSize);
    for (const auto& price : kMusicPrices) m_music->SetPrice(price.ext, price.factor, kMinimumPricedSize);

    m_images->SetWhenFileLoadedEvent(&CResManager::OnLoad);
    m_sounds->SetWhenFileLoadedEvent(&CResManager::OnLoad);
    m_music->SetWhenFileLoadedEvent(&CResManager::OnLoad);
}

CResManager::~CResManager() {
    delete m_particles;
    delete m_anims;
    delete m_images;
    delete m_music;
    delete m_sounds;
    delete m_locale;
}

aImage* CResManager::GetImage(const std::string& name, const std::string& group) {
    return m_images->GetImage(name, group);
}

aSound* CResManager::GetSound(const std::string& name, const std::string& group) {
    return m_sounds->GetSound(name, group);
}

std::wstring CResManager::GetString(const std::string& id, const std::string& group) {
    return m_locale->getString(id, group);
}

aParticleSystem* CResManager::GetParticle(const std::string& name, const std::string& group) {
    return m_particles->GetParticleSystem(name, group);
}

aAnim* CResManager::GetAnimation(const std::string& name, const std::string& group) {
    return m_anims->GetAnimation(name, group);
}

void CResManager::ClearLoadingLists() {
    m_images->ClearTask();
    m_sounds->ClearTask();
    m_music->ClearTask();
    m_particles->ClearTask();
    m_anims->ClearTask();
}

void CResManager::LoadResourcesInit() {
    m_loaded = false;
    m_loadedPrice = 0;
    m_nextPrice = 0;
    m_speed = 0;
    m_clock.start();

    // Priced images first, then sounds, then music, while the files load
    // music first: each loaded file takes the price at the head of the
    // list, so the sum is right only once everything has loaded.
    m_prices.clear();
    m_images->GetItemsPrices(m_prices);
    m_sounds->GetItemsPrices(m_prices);
    m_music->GetItemsPrices(m_prices);
    m_totalPrice = 0;
    for (float price : m_prices) m_totalPrice += price;

    m_images->First();
    m_sounds->First();
    m_music->First();
}

void CResManager::LoadNext() {
    if (!m_music->IsEnd()) {
        m_music->LoadCurrent();
        m_music->Next();
    } else if (!m_images->IsEnd()) {
        m_images->LoadCurrent();
        m_images->Next();
    } else if (!m_sounds->IsEnd()) {
        m_sounds->LoadCurrent();
        m_sounds->Next();
    } else {
        m_particles->LoadTask();
        m_anims->LoadTask();
        m_loaded = true;
    }
}

unsigned CResManager::LoadWithin(const LoadBudget& budget) {
    const aTime step;
    unsigned steps = 0;
    for (;;) {
        LoadNext();
        ++steps;
        if (m_loaded) break;
        if (budget.steps > 0 ? steps >= budget.steps : !(step.getTimePeriodInSec() < budget.seconds)) break;
    }
    return steps;
}

float CResManager::GetApproxPercent() const {
    // Nothing priced is nothing to wait for (and no number to divide by).
    if (!(m_totalPrice > 0)) return 1.0f;
    const float t = m_clock.getTimePeriodInSec();
    if (t <= kQuietStart) return 0.0f;
    return std::min(m_speed * t, m_loadedPrice + m_nextPrice) / m_totalPrice;
}

void CResManager::OnLoad(const std::string&) {
    CResManager* self = getSingletonPtr();
    if (self != nullptr) self->OnPriceChanged();
}

void CResManager::OnPriceChanged() {
    float spent = 0;
    m_nextPrice = 0;
    if (!m_prices.empty()) {
        spent = m_prices.front();
        m_prices.pop_front();
        if (!m_prices.empty()) m_nextPrice = m_prices.front();
    }
    m_loadedPrice += spent;
    const float t = m_clock.getTimePeriodInSec();
    m_speed = t > 0 ? m_loadedPrice / t : 0;
}
