#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/MacWindow.h"
#include "vorn/kernel/aRoot.h"
#include "vorn/kernel/aTime.h"

class MYSYSTEMFONT;

// Owns the game window and opens and closes each frame. There is one; it
// registers itself with the application, through which every drawing class
// reaches it.
class aGraphServer : public aRoot {
public:
    // Opens the window for a logical screen of `width` x `height`. Throws a
    // long failure code (0x82000001, 0x82000003) when it cannot.
    aGraphServer(uint16_t width, uint16_t height, bool fullscreen, bool bits32, const char* title,
                 short unusedId, bool vsync, bool unusedFlag);
    ~aGraphServer();

    aGraphServer(const aGraphServer&) = delete;
    aGraphServer& operator=(const aGraphServer&) = delete;

    bool beginScene();
    void endScene();

    void setFullscreen(bool fullscreen);
    void setBgColor(uint32_t colour) { bgColor = colour; }
    uint32_t getBgColor() const { return bgColor; }
    void setDrawFPS(bool on, short x, short y);
    void saveScreenShot(const std::string&, const std::string&) {}
    static void CreateDirectDrawInterface() {}
    static void ReleaseDirectDrawInterface() {}

    uint16_t getScreenWidth() const { return screenWidth; }
    uint16_t getScreenHeight() const { return screenHeight; }
    uint16_t getWindowWidth() const { return windowWidth; }
    uint16_t getWindowHeight() const { return windowHeight; }
    bool getFullscreen() const { return fullscreen; }
    bool getVSync() const { return vsync; }
    unsigned getRefreshRate() const { return refreshRate; }
    float getFrameRate() const { return frameRate; }
    WindowRef getWindow() const { return window; }

    // True while the window is being replaced; the application then ignores
    // its close and destroy messages.
    static bool g_Resetting;

protected:
    // A graph server without a window, for stand-ins that only need the
    // state the frame loop reads.
    struct NoWindow {};
    aGraphServer(NoWindow, uint16_t width, uint16_t height);

    uint16_t screenWidth = 0;
    uint16_t screenHeight = 0;
    uint16_t windowWidth = 0;
    uint16_t windowHeight = 0;
    bool fullscreen = false;
    bool bits32 = true;
    bool vsync = false;
    unsigned refreshRate = 0;

private:
    void applyViewport();

    WindowRef window = nullptr;
    bool sceneOpen = false;
    bool drawFPS = false;
    short fpsX = 0;
    short fpsY = 0;
    uint32_t bgColor = 0xFF000000;
    std::unique_ptr<MYSYSTEMFONT> systemFont;
    aTime frameTimer{false};
    float frameRate = 0;
    float frameRateSum = 0;
    int frameRateCount = 0;
    bool firstFrame = true;
    float previousFrameEnd = 0;
    float measuredTime = 0;
    int measuredFrames = 0;
    float lastMeasurement = 0;
};
