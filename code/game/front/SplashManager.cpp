/*
 * Plays a sequence of splash screens read from a settings file. Each "splash" section gives a
 * picture or video, an optional sound, fade-in, show and fade-out times, two colours and a skip
 * mode. Play(true) starts the first splash. Update, called each frame, counts down a working copy
 * of the active splash's times against the unchanged entry, then moves to the next splash or
 * stops. Render draws the picture or video, stretched over the screen or centred at its own size,
 * with the fade as its alpha.
 */
#include "game/front/SplashManager.h"

#include <cstdlib>

#include "device/D3DXVECTOR2.h"
#include "vorn/audio/aSound.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImage.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aKeyCodes.h"
#include "vorn/video/aTheoraVideo.h"

namespace {

// Only sections of exactly this name are splashes.
const char* const kSection = "splash";

// An AARRGGBB colour written in hexadecimal; opaque black when the text
// holds none, so that a splash never clears the screen to a leftover colour.
uint32_t readColour(const std::string& text) {
    uint32_t colour = 0xFF000000;
    aOptionsFile::toHex(text, colour);
    return colour;
}

// Missing or unparsable text gives 0, which makes that phase take no time.
float readSeconds(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

}  // namespace

SplashManager::SplashManager(const std::string& settingsFile) : m_graph(aGraphServer::GetInstance()) {
    const size_t slash = settingsFile.rfind('/');
    // Image and sound paths are relative to the settings file's folder: "data/splash.ini" gives
    // "data/", and a name with no slash gives an empty prefix.
    const std::string folder = slash == std::string::npos ? std::string() : settingsFile.substr(0, slash + 1);

    aOptionsFile settings(settingsFile);
    for (settings.firstSection(); !settings.isEndOfSections(); settings.nextSection()) {
        if (settings.getCurrentSectionName() != kSection) continue;
        splash s;
        s.image = settings.getFromCurrentSection("image");
        if (!s.image.empty()) s.image = folder + s.image;
        s.sound = settings.getFromCurrentSection("sound");
        if (!s.sound.empty()) s.sound = folder + s.sound;
        s.video = settings.getIntFromCurrentSection("video") != 0;
        s.centered = settings.getIntFromCurrentSection("centered") != 0;
        // 0 ignores input; any other value lets a click, Space or Escape end the show phase; 2
        // also drops the rest of the sequence.
        s.skip = settings.getIntFromCurrentSection("skip");
        s.fadeInTime = readSeconds(settings.getFromCurrentSection("fadeintime"));
        s.showTime = readSeconds(settings.getFromCurrentSection("showtime"));
        s.fadeOutTime = readSeconds(settings.getFromCurrentSection("fadeouttime"));
        s.fadeInColor = readColour(settings.getFromCurrentSection("fadeincolor"));
        s.fadeOutColor = readColour(settings.getFromCurrentSection("fadeoutcolor"));
        m_splashes.push_back(s);
    }
}

SplashManager::~SplashManager() { ReleaseResources(); }

void SplashManager::setBackground(uint32_t colour) const {
    if (m_graph != nullptr) m_graph->setBgColor(colour);
}

void SplashManager::SetSoundVolume(float volume) {
    m_soundVolume = volume;
    if (m_sound) m_sound->setVolume(volume);
}

void SplashManager::Play(bool start) {
    if (start) {
        if (!m_splashes.empty()) SetActiveSplash(0);
        return;
    }
    m_active = -1;
    setBackground(0xFF000000);
    ReleaseResources();
}

void SplashManager::SetActiveSplash(int index) {
    // An index out of range is ignored, and the current splash goes on.
    if (index < 0 || static_cast<size_t>(index) >= m_splashes.size()) return;
    m_active = index;
    // m_entry keeps the configured times as divisors for the fade, while m_current's copies are
    // counted down.
    m_entry = m_splashes[static_cast<size_t>(index)];
    m_current = m_entry;
    setBackground(m_current.fadeInColor);

    if (m_current.video) {
        if (!m_video) m_video = std::make_unique<aTheoraVideo>();
        m_video->Play(m_current.image, true);
    } else {
        if (!m_picture) m_picture = std::make_unique<aImage>();
        m_picture->load(m_current.image, D3DFMT_A4R4G4B4, D3DFMT_A8R8G8B8);
    }

    // The previous splash's sound is stopped before this one's starts.
    if (m_sound) {
        m_sound->stop();
        m_sound.reset();
    }
    if (!m_current.sound.empty()) {
        // The splash's own level is full; the player's volume scales it, as
        // it does every other sound.
        m_sound = std::make_unique<aSound>(m_current.sound, 1.0f);
        m_sound->setVolume(m_soundVolume);
        m_sound->play(false, -1.0f, -2.0f);
    }
    // Each splash starts fully transparent.
    m_alpha = 0;
}

void SplashManager::ReleaseResources() {
    m_picture.reset();
    m_video.reset();
    if (m_sound) {
        m_sound->stop();
        m_sound.reset();
    }
}

bool SplashManager::skipRequested() {
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr) return false;
    return input->isMouseButtonDownNow() || input->isKeyDownNow(KeyCode::Space, KeyCode::Escape);
}

bool SplashManager::Update(float dt) {
    if (!IsPlaying()) return false;
    if (m_current.video && m_video) m_video->Update(dt);

    if (m_current.fadeInTime > 0) {
        m_current.fadeInTime -= dt;
        if (m_current.fadeInTime >= 0) {
            // For example, with a fadeInTime of 2 and 0.5 s gone, 1.5 remains and alpha is 1 -
            // 1.5/2 = 0.25. A countdown that drops below 0 falls through to the show phase in the
            // same frame.
            m_alpha = 1 - m_current.fadeInTime / m_entry.fadeInTime;
            setBackground(m_current.fadeInColor);
            return IsPlaying();
        }
    }
    if (m_current.showTime > 0) {
        m_current.showTime -= dt;
        m_alpha = 1;
        setBackground(m_current.fadeInColor);
        if (m_current.skip != 0 && skipRequested()) {
            // Zeroing both times sends the next frame straight to the fade-out.
            m_current.showTime = 0;
            m_current.fadeInTime = 0;
            // The rest of the sequence is dropped; this splash still fades out.
            if (m_current.skip == 2) m_active = static_cast<int>(m_splashes.size()) - 1;
        }
        return IsPlaying();
    }
    if (m_current.fadeOutTime > 0) {
        m_current.fadeOutTime -= dt;
        if (m_current.fadeOutTime >= 0) {
            // For example, with a fadeOutTime of 1 and 0.25 s left, alpha is 0.25.
            m_alpha = m_current.fadeOutTime / m_entry.fadeOutTime;
            setBackground(m_current.fadeOutColor);
            return IsPlaying();
        }
    }
    // Reached only once every phase has run out; the next splash starts in this same frame.
    if (static_cast<size_t>(m_active) + 1 < m_splashes.size())
        SetActiveSplash(m_active + 1);
    else
        Play(false);
    return IsPlaying();
}

void SplashManager::Render() {
    if (!IsPlaying() || m_graph == nullptr) return;
    int w = 0;
    int h = 0;
    if (m_current.video) {
        if (m_video) {
            w = m_video->GetWidth();
            h = m_video->GetHeight();
        }
    } else if (m_picture) {
        w = m_picture->getWidth();
        h = m_picture->getHeight();
    }
    // Nothing loaded: the background alone.
    if (w <= 0 || h <= 0) return;

    float alpha = m_alpha;
    // The comparison also turns an alpha that is not a number into 0.
    if (!(alpha > 0)) alpha = 0;
    if (alpha > 1) alpha = 1;
    // A white tint, so only the alpha changes the picture.
    const uint32_t colour = (static_cast<uint32_t>(alpha * 255.0f) << 24) | 0x00FFFFFF;
    const int screenW = m_graph->getScreenWidth();
    const int screenH = m_graph->getScreenHeight();

    float x = 0;
    float y = 0;
    // The x and y scales are computed separately, so the picture fills the screen without keeping
    // its proportions.
    D3DXVECTOR2 scale(static_cast<float>(screenW) / static_cast<float>(w),
                      static_cast<float>(screenH) / static_cast<float>(h));
    const D3DXVECTOR2* scaling = &scale;
    if (m_current.centered) {
        // Integer division. A picture larger than the screen gets a negative offset and overflows
        // both edges equally.
        x = static_cast<float>((screenW - w) / 2);
        y = static_cast<float>((screenH - h) / 2);
        scaling = nullptr;
    }
    if (m_current.video)
        m_video->Draw(x, y, colour, nullptr, scaling, 0, nullptr);
    else
        m_picture->drawf(x, y, colour, scaling, 0, nullptr);
}
