#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "device/d3d8types.h"
#include "platform/MacWindow.h"
#include "vorn/kernel/aRect.h"
#include "vorn/kernel/aRoot.h"
#include "vorn/kernel/aTime.h"

class aAnim;
class IDirect3D8;
class IDirect3DDevice8;
class ID3DXSprite;
class MYSYSTEMFONT;

// Owns the game window, the Direct3D-style adapter and device and the one
// sprite batch; chooses the display modes, opens and closes each frame, and
// keeps the blend mode, clip region, background colour, colour factors and
// frame counter. There is one; it registers itself here (GetInstance), where
// every drawing class and the layers above find it.
class aGraphServer : public aRoot {
public:
    // Opens the window and the device for a logical screen of `width` x
    // `height`. A null title means the default title (the application puts
    // its name there). Throws a long
    // failure code: 0x82000001 when the adapter object cannot be made,
    // 0x82000003 (or -2087 itself) when the device cannot.
    aGraphServer(uint16_t width, uint16_t height, bool fullscreen, bool bits32, const char* title, short unusedId,
                 bool vsync, bool unusedFlag);
    virtual ~aGraphServer();

    aGraphServer(const aGraphServer&) = delete;
    aGraphServer& operator=(const aGraphServer&) = delete;

    // The graph server in use, or null.
    static aGraphServer* GetInstance() { return s_instance; }

    // Where the window's messages go: the application puts its message
    // procedure here. Without one they get the default answer.
    static void setMessageHandler(WndProcPtr handler) { s_messageHandler = handler; }
    static WndProcPtr getMessageHandler() { return s_messageHandler; }
    static void setDefaultTitle(const std::string& title) { defaultTitle() = title; }

    // The game-drawn mouse cursor for the end of each scene: `anim` (not
    // owned; null draws none) drawn with its top-left at `x`, `y` and played
    // on by the frame time. The input server hands it over.
    void setGameCursor(aAnim* anim, int x, int y) {
        cursor = anim;
        cursorX = x;
        cursorY = y;
    }
    aAnim* getGameCursor() const { return cursor; }

    void release();

    bool beginScene();
    void endScene();

    // Blend-mode word: bits 0-3 the alpha blending (0 alpha, 1 additive),
    // bits 8-11 the colour operation. Sends only what changed; returns the word.
    int setBlendMode(int mode);
    int getBlendMode() const { return blendMode; }

    void setClipRegion(const aRect& region);
    aRect& getClipRegion() { return clipRegion; }
    const aRect& getClipRegion() const { return clipRegion; }
    // A screen rectangle that an opaque picture drawn later in this scene
    // will cover: until it is taken away (an empty one), what is drawn under
    // it cannot be seen, and the drawing classes leave it out through
    // drawUncovered. The scene's end takes it away.
    void setCover(const aRect& area) { cover = area; }
    const aRect& getCover() const { return cover; }
    // A cover may be taken now: none is held, and pictures are drawn as
    // they are (normal blending, full gamma), so an opaque one hides what
    // lies beneath it.
    bool canTakeCover() const { return cover.w == 0 && cover.h == 0 && blendMode == 0 && gammaAlpha == 255; }
    // Up to four clip regions that together show all of the screen box
    // from `left`, `top` to `right`, `bottom` that the clip region and the
    // cover leave to be seen, in `parts`; their number, 0 when the cover
    // hides all of it. -1 when drawing the box as it is costs about as
    // much: no cover, a box that the cover hides nothing or only a little
    // of, a box off the clip region or one that is not a number.
    int uncoveredParts(float left, float top, float right, float bottom, aRect parts[4]) const;
    // Calls `draw` (which draws within the box) as uncoveredParts tells:
    // once as it is, not at all, or once for each part with the clip
    // region narrowed to it (the picture is the same). The last result.
    template <class Draw>
    HRESULT drawUncovered(float left, float top, float right, float bottom, Draw&& draw) {
        aRect parts[4];
        const int count = uncoveredParts(left, top, right, bottom, parts);
        if (count < 0) return draw();
        HRESULT result = D3D_OK;
        if (count == 0) return result;
        const aRect saved = clipRegion;
        for (int i = 0; i < count; ++i) {
            setClipRegion(parts[i]);
            result = draw();
        }
        setClipRegion(saved);
        return result;
    }
    // Colour factors applied to image drawing, each 0..1.
    void setGamma(float red, float green, float blue, float alpha);
    int getGammaAlpha() const { return gammaAlpha; }
    int getGammaRed() const { return gammaRed; }
    int getGammaGreen() const { return gammaGreen; }
    int getGammaBlue() const { return gammaBlue; }
    void setBgColor(uint32_t colour) { bgColor = colour; }
    uint32_t getBgColor() const { return bgColor; }
    void setDrawFPS(bool on, short x, short y);
    void setFullscreen(bool fullscreen);
    void setTextureFiltering(bool) {}
    void saveScreenShot(const std::string&, const std::string&) {}
    // The next scene that ends is also saved, just before it is presented,
    // as a PNG file at each of these real paths (not assign paths), and the
    // list is emptied; a log line tells what was saved or why not.
    void setSceneCapture(std::vector<std::string> files) { captureFiles = std::move(files); }
    const std::vector<std::string>& getSceneCapture() const { return captureFiles; }
    // Scenes drawn while blind change no pixel and are not shown (see the
    // device's setBlind); for scripted runs that need only some pictures.
    void setBlind(bool blind);
    bool getBlind() const { return blind; }
    static void CreateDirectDrawInterface() {}
    static void ReleaseDirectDrawInterface() {}

    uint16_t getScreenWidth() const { return screenWidth; }
    uint16_t getScreenHeight() const { return screenHeight; }
    uint16_t getWindowWidth() const { return windowWidth; }
    uint16_t getWindowHeight() const { return windowHeight; }
    bool getFullscreen() const { return fullscreen; }
    // Whether the display runs in 32-bit colour (else 16-bit).
    bool getBits32() const { return bits32; }
    bool getVSync() const { return vsync; }
    unsigned getRefreshRate() const { return refreshRate; }
    float getFrameRate() const { return frameRate; }

    IDirect3DDevice8* getDevice() const { return device; }
    ID3DXSprite* getSprite() const { return sprite; }
    WindowRef getWindow() const { return window; }

    // The window's content rectangle for a window of `width` x `height` on
    // the desktop: shrunk (keeping its shape) when it does not fit, centred.
    static RECT adjustWindowRect(int width, int height, const RECT& desktop, const RECT& frame);

    // True while the window is being replaced; the application then ignores
    // its close and destroy messages.
    static bool g_Resetting;

    // Where the adapter object comes from; tests put a stand-in here to
    // inject start-up failures or record what the device is sent.
    using AdapterFactory = IDirect3D8* (*)(UINT version);
    static AdapterFactory s_createAdapter;
    // Where the sprite batch comes from; tests put a stand-in here to record
    // what the drawing classes draw.
    using SpriteFactory = HRESULT (*)(IDirect3DDevice8* device, ID3DXSprite** sprite);
    static SpriteFactory s_createSprite;

protected:
    // A graph server without a window or device, for stand-ins that only
    // need the state the frame loop reads.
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
    // Releases everything, disposes of the window and leaves the application.
    void abandon();
    void createWindow(const std::string& title);
    // The window's content rectangle on the desktop when not in full screen.
    RECT windowedRect() const;
    // A window (not full screen) placed at windowedRect(); remembers whether
    // its frame was known then.
    void fitWindow();
    // The window manager may put its frame (title bar, borders) around the
    // window only after it is shown: once the frame is known, a window
    // placed without it is fitted again, unless the player resized it.
    void fitWindowOnceFrameKnown();
    void init_params();
    void reset_device();
    void log_mode(const char* label, const D3DDISPLAYMODE& mode);
    void readRefreshRate();
    void createSpriteAndFont();
    // Saves the scene drawn so far to the capture files.
    void saveCapturedScene();

    static inline aGraphServer* s_instance = nullptr;
    static inline WndProcPtr s_messageHandler = nullptr;
    static std::string& defaultTitle() {
        static std::string title;
        return title;
    }
    std::vector<std::string> captureFiles;
    bool blind = false;
    aAnim* cursor = nullptr;
    int cursorX = 0;
    int cursorY = 0;

    short fpsX = 0;
    short fpsY = 0;
    bool drawFPS = false;
    bool sceneOpen = false;
    // Whether the window was last fitted with its frame known (or is full
    // screen, which has none).
    bool frameFitted = true;
    WindowRef window = nullptr;
    IDirect3D8* adapter = nullptr;
    IDirect3DDevice8* device = nullptr;
    D3DPRESENT_PARAMETERS params{};
    D3DDISPLAYMODE displayMode{};
    int blendMode = 0;
    ID3DXSprite* sprite = nullptr;
    std::unique_ptr<MYSYSTEMFONT> systemFont;
    uint32_t bgColor = 0xFF000000;
    aRect clipRegion{0, 0, 0, 0};
    aRect cover{0, 0, 0, 0};
    int mode16 = -1;
    int mode32 = -1;
    // The mode full screen uses: mode32 or mode16, or -1 for none.
    int fullscreenMode = -1;
    int gammaAlpha = 255;
    int gammaRed = 255;
    int gammaGreen = 255;
    int gammaBlue = 255;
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

// The game window's message procedure: hands everything to the message
// handler (the application's), if one is set.
long WndProc(WindowRef window, unsigned message, unsigned wParam, long lParam);
