#include "vorn/gfx/aGraphServer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

#include "platform/MYSYSTEMFONT.h"
#include "platform/MacUtils.h"
#include "vorn/kernel/aApplication.h"
#include "vorn/kernel/aLog.h"

bool aGraphServer::g_Resetting = false;

namespace {

long WndProc(WindowRef window, unsigned message, unsigned wParam, long lParam) {
    if (aApplication* app = aApplication::GetInstance()) return app->MsgProc(window, message, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

aGraphServer::aGraphServer(NoWindow, uint16_t width, uint16_t height)
    : screenWidth(width), screenHeight(height), windowWidth(width), windowHeight(height) {
    if (aApplication* app = aApplication::GetInstance())
        app->setGraphServer(this);
    else
        a_log("aGraphServer. Error, aApplication object not created!");
}

aGraphServer::aGraphServer(uint16_t width, uint16_t height, bool full, bool b32, const char* title,
                           short, bool vs, bool)
    : screenWidth(width), screenHeight(height), windowWidth(width), windowHeight(height),
      fullscreen(full), bits32(b32), vsync(vs) {
    aApplication* app = aApplication::GetInstance();
    if (app != nullptr)
        app->setGraphServer(this);
    else
        a_log("aGraphServer. Error, aApplication object not created!");

    // A window that does not fit the desktop shrinks, keeping its shape.
    int dx = 0, dy = 0, dw = 0, dh = 0;
    MacGetDesktopRect(dx, dy, dw, dh);
    const float fit = std::min(static_cast<float>(dw) / width, static_cast<float>(dh) / height);
    if (fit < 1.0f && fit > 0.0f) {
        windowWidth = static_cast<uint16_t>(width * fit);
        windowHeight = static_cast<uint16_t>(height * fit);
    }
    const int x = dx + (dw - windowWidth) / 2;
    const int y = dy + (dh - windowHeight) / 2;
    MacUseCustomWindow(false);
    MacUseWindowClass(fullscreen ? kPlainWindowClass : kDocumentWindowClass);
    const std::string name = title != nullptr ? title : (app != nullptr ? app->getName() : "");
    if (!MacCreateWindow(x, y, windowWidth, windowHeight, name.c_str(), &WndProc, this, &window)) {
        a_log("aGraphServer. Error create D3D object");
        if (app != nullptr) app->setGraphServer(nullptr);
        throw static_cast<long>(0x82000001);
    }
    if (app != nullptr) app->setWindow(window);
    MacMakeCurrent(window);
    if (fullscreen) MacSetWindowFullscreen(window, true);
    MacSelectWindow(window);
    if (vsync && !MacSetSwapInterval(1)) a_log("aGraphServer. Vertical sync not available");
    if (!vsync) MacSetSwapInterval(0);
    refreshRate = static_cast<unsigned>(MacGetRefreshRate(window));
    applyViewport();
    systemFont = std::make_unique<MYSYSTEMFONT>();
    CreateDirectDrawInterface();
}

aGraphServer::~aGraphServer() {
    systemFont.reset();
    aApplication* app = aApplication::GetInstance();
    if (app != nullptr && app->getGraphServer() == this) app->setGraphServer(nullptr);
    a_log("aGraphServer. Average fps %4.1f", frameRateSum / static_cast<float>(frameRateCount > 0 ? frameRateCount : 1));
}

void aGraphServer::applyViewport() {
    if (window == nullptr) return;
    int x = 0, y = 0, w = 0, h = 0;
    MacGetWindowContentRect(window, x, y, w, h);
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The logical screen stretches over the whole window.
    glOrtho(0, screenWidth, screenHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void aGraphServer::setDrawFPS(bool on, short x, short y) {
    drawFPS = on;
    fpsX = x;
    fpsY = y;
}

void aGraphServer::setFullscreen(bool full) {
    if (full == fullscreen) return;
    fullscreen = full;
    if (window == nullptr) return;
    g_Resetting = true;
    MacSetWindowFullscreen(window, full);
    g_Resetting = false;
    int x = 0, y = 0, w = 0, h = 0;
    MacGetWindowContentRect(window, x, y, w, h);
    windowWidth = static_cast<uint16_t>(w);
    windowHeight = static_cast<uint16_t>(h);
    refreshRate = static_cast<unsigned>(MacGetRefreshRate(window));
    MacSelectWindow(window);
    applyViewport();
}

bool aGraphServer::beginScene() {
    if (sceneOpen) {
        a_log("aGraphServer::beginScene() - previous scene not finished");
        return false;
    }
    if (window != nullptr) {
        MacMakeCurrent(window);
        applyViewport();
        if (bgColor != 0) {
            glClearColor(static_cast<float>((bgColor >> 16) & 0xFF) / 255.0f,
                         static_cast<float>((bgColor >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(bgColor & 0xFF) / 255.0f,
                         static_cast<float>((bgColor >> 24) & 0xFF) / 255.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    sceneOpen = true;
    return true;
}

void aGraphServer::endScene() {
    if (!sceneOpen) {
        a_log("aGraphServer::endScene() - scene not started");
        return;
    }
    if (window != nullptr && drawFPS && systemFont) {
        char text[32];
        std::snprintf(text, sizeof text, "fps: %4.1f", frameRate);
        tagRECT rect{fpsX, fpsY, fpsX + 120, fpsY + 20};
        systemFont->DrawTextA(text, -1, &rect, 0, 0xFFFFFFFF);
    }
    if (window != nullptr) MacSwapBuffers(window);

    float now = 0;
    if (firstFrame) {
        firstFrame = false;
        frameTimer.start();
    } else {
        now = frameTimer.getTimePeriodInSec();
        measuredTime += now - previousFrameEnd;
        ++measuredFrames;
        if (now - lastMeasurement > 0.3f && measuredTime > 0) {
            frameRate = static_cast<float>(measuredFrames) / measuredTime;
            frameRateSum += frameRate;
            ++frameRateCount;
            lastMeasurement = now;
            measuredTime = 0;
            measuredFrames = 0;
        }
    }
    previousFrameEnd = now;
    sceneOpen = false;
}
