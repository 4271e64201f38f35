/*
 * Opens the game window and a Direct3D-style adapter and device, picks the full-screen display
 * mode, and runs each frame from beginScene to endScene. The constructor has a fixed order. It
 * creates the window, then the adapter, then enumerates the modes, then fills in the present
 * parameters, then creates the device, the sprite batch and the font. Any failure releases what
 * was built and throws a long code. setFullscreen switches modes by rebuilding the parameters and
 * resetting the same device. Between frames the class keeps the blend mode, clip region, cover and
 * gamma; beginScene resets them and endScene sends them to the device for the next frame. A scene
 * is opened and closed only through sceneOpen, so the two calls must alternate.
 */
#include "vorn/gfx/aGraphServer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "device/DeviceUtils.h"
#include "device/ID3DXSprite.h"
#include "device/IDirect3D8.h"
#include "device/IDirect3DDevice8.h"
#include "device/MYSYSTEMFONT.h"
#include "device/ScreenCapture.h"
#include "platform/MacUtils.h"
#include "vorn/gfx/aAnim.h"
#include "vorn/kernel/aLog.h"

// Set to true only inside reset_device, while the window moves in or out of full screen.
bool aGraphServer::g_Resetting = false;
// The constructor calls the adapter factory and createSpriteAndFont calls the sprite factory, so a
// replacement takes effect only for objects created after it is set.
aGraphServer::AdapterFactory aGraphServer::s_createAdapter = &Direct3DCreate8;
aGraphServer::SpriteFactory aGraphServer::s_createSprite = &D3DXCreateSprite;

namespace {

const char* const kDashes = "-----------------------------------------------------------------";

}  // namespace

// Reads the handler again on every message, so a handler installed after the window exists still
// takes over.
long WndProc(WindowRef window, unsigned message, unsigned wParam, long lParam) {
    if (WndProcPtr handler = aGraphServer::getMessageHandler()) return handler(window, message, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

// Builds no window, adapter or device; release and abandon find them all null and do nothing to
// them.
aGraphServer::aGraphServer(NoWindow, uint16_t width, uint16_t height)
    : screenWidth(width),
      screenHeight(height),
      windowWidth(width),
      windowHeight(height),
      clipRegion(0, 0, width, height) {
    s_instance = this;
}

aGraphServer::aGraphServer(uint16_t width, uint16_t height, bool full, bool b32, const char* title, short, bool vs,
                           bool)
    : screenWidth(width),
      screenHeight(height),
      windowWidth(width),
      windowHeight(height),
      fullscreen(full),
      bits32(b32),
      vsync(vs),
      clipRegion(0, 0, width, height) {
    // Registered before anything can fail, so abandon can unregister it again when the constructor
    // throws.
    s_instance = this;
    createWindow(title != nullptr ? std::string(title) : defaultTitle());

    // A null factory is handled like a factory that fails.
    adapter = s_createAdapter != nullptr ? s_createAdapter(220) : nullptr;
    if (adapter == nullptr) {
        a_log("aGraphServer. Error create D3D object");
        // A constructor that throws never runs its destructor, so abandon releases the adapter and
        // window by hand first.
        abandon();
        throw static_cast<long>(0x82000001);
    }

    D3DADAPTER_IDENTIFIER8 identifier{};
    if (adapter->GetAdapterIdentifier(0, 0, &identifier) >= 0) {
        // Only what the adapter really reports: an empty text, a version
        // of 0 and a made-up memory size say nothing true.
        a_log("%s", kDashes);
        if (identifier.Description[0] != '\0') a_log("Adapter: %s", identifier.Description);
        // Each half holds two 16-bit fields. For example, high 0x00050006 and low 0x000A0001 log
        // as version 5.6.10.1.
        const uint32_t high = static_cast<uint32_t>(identifier.DriverVersion.HighPart);
        const uint32_t low = identifier.DriverVersion.LowPart;
        if (identifier.Driver[0] != '\0' && (high | low) != 0)
            a_log("Driver:  %s, version %u.%u.%u.%u", identifier.Driver, high >> 16, high & 0xFFFF, low >> 16,
                  low & 0xFFFF);
        else if (identifier.Driver[0] != '\0')
            a_log("Driver:  %s", identifier.Driver);
        a_log("%s", kDashes);
    } else {
        a_log("aGraphServer. Error get default adapter identifier");
    }

    // displayMode gives the back-buffer format in windowed mode, and also in full screen when no
    // mode fits.
    const HRESULT modeResult = adapter->GetAdapterDisplayMode(0, &displayMode);
    if (modeResult < 0)
        a_log("aGraphServer. Get adapter mode failed (%s)", DXGetErrorString8(modeResult));
    else
        log_mode("Detected  windowed  mode:", displayMode);

    // Only modes of exactly the logical screen size count. For each format the highest refresh
    // rate wins, and on a tie the later index wins (>=). For example, 32-bit modes at index 3 (60
    // Hz) and index 7 (75 Hz) leave mode32 = 7.
    unsigned best16 = 0, best32 = 0;
    const UINT count = adapter->GetAdapterModeCount(0);
    for (UINT i = 0; i < count; ++i) {
        D3DDISPLAYMODE mode{};
        if (adapter->EnumAdapterModes(0, i, &mode) < 0) continue;
        if (mode.Width != screenWidth || mode.Height != screenHeight) continue;
        log_mode("Detected fullscreen mode:", mode);
        if (mode.Format == D3DFMT_R5G6B5 && mode.RefreshRate >= best16) {
            best16 = mode.RefreshRate;
            mode16 = static_cast<int>(i);
        }
        if (mode.Format == D3DFMT_A8R8G8B8 && mode.RefreshRate >= best32) {
            best32 = mode.RefreshRate;
            mode32 = static_cast<int>(i);
        }
    }
    // One line for the mode full screen will use: the wanted depth, else
    // the other one (a 16-bit mode is rarely listed), else none of the
    // screen's size, and the picture is scaled to the desktop's mode.
    fullscreenMode = bits32 && mode32 >= 0 ? mode32 : mode16;
    // With 16-bit wanted but none listed, the 32-bit mode is used. For example, bits32 false,
    // mode16 -1 and mode32 7 gives 7.
    if (fullscreenMode < 0) fullscreenMode = mode32;
    D3DDISPLAYMODE chosen{};
    // The mode is read again only to log it; if that read fails, -1 makes init_params fall back to
    // the desktop format.
    if (fullscreenMode >= 0 && adapter->EnumAdapterModes(0, static_cast<UINT>(fullscreenMode), &chosen) >= 0) {
        log_mode(fullscreenMode == mode32 ? "Selected fullscreen 32 bit mode:" : "Selected fullscreen 16 bit mode:",
                 chosen);
    } else {
        fullscreenMode = -1;
        a_log("aGraphServer. No %ux%u fullscreen mode: full screen scales the picture to the desktop's mode",
              static_cast<unsigned>(screenWidth), static_cast<unsigned>(screenHeight));
    }

    // init_params reads window, fullscreenMode and displayMode, so it has to follow all of the
    // steps above.
    init_params();
    const HRESULT created =
        adapter->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params, &device);
    if (created < 0 || device == nullptr) {
        a_log("aGraphServer. Error create device object (%s)", DXGetErrorString8(created));
        abandon();
        // -2087 is passed on unchanged; every other device failure is reported as 0x82000003.
        throw created == -2087 ? -2087L : 0x82000003L;
    }
    MacSetSwapInterval(vsync ? 1 : 0);
    // Read after the device exists, from the adapter's current mode; refreshRate stays 0 if the
    // query fails.
    readRefreshRate();
    createSpriteAndFont();
    CreateDirectDrawInterface();
}

aGraphServer::~aGraphServer() {
    // The window is the graph server's; the application only refers to it.
    abandon();
    // frameRateCount is 0 when no measurement was ever taken; the divisor of 1 then logs 0.0.
    a_log("aGraphServer. Average fps %4.1f",
          frameRateSum / static_cast<float>(frameRateCount > 0 ? frameRateCount : 1));
}

// The device objects go before the window they were created on. The instance is cleared only if it
// is still this one.
void aGraphServer::abandon() {
    release();
    if (s_instance == this) s_instance = nullptr;
    if (window != nullptr) {
        MacDisposeWindow(window);
        window = nullptr;
    }
}

// Dependents go first: font, sprite, then device, then adapter. Each pointer is nulled, so a
// second call does nothing.
void aGraphServer::release() {
    systemFont.reset();
    if (sprite != nullptr) {
        sprite->Release();
        sprite = nullptr;
    }
    if (device != nullptr) {
        device->Release();
        device = nullptr;
    }
    if (adapter != nullptr) {
        adapter->Release();
        adapter = nullptr;
    }
}

// The frame fields are the border thicknesses on each side. For example, an 800x600 screen on a
// 1024x600 desktop with a 22-pixel title bar gives fit = min(1.28, 578/600 = 0.963). The content
// then shrinks to 770x578 at left 127, top 22.
RECT aGraphServer::adjustWindowRect(int width, int height, const RECT& desktop, const RECT& frame) {
    const int horizontal = frame.left + frame.right;
    const int vertical = frame.top + frame.bottom;
    const int dw = desktop.right - desktop.left;
    const int dh = desktop.bottom - desktop.top;
    const float fit = std::min(static_cast<float>(dw - horizontal) / static_cast<float>(width),
                               static_cast<float>(dh - vertical) / static_cast<float>(height));
    int w = width, h = height;
    // fit of 1 or more leaves the size unchanged, so the window is never enlarged.
    if (fit < 1.0f) {
        w = static_cast<int>(static_cast<float>(width) * fit);
        h = static_cast<int>(static_cast<float>(height) * fit);
    }
    RECT r;
    r.left = desktop.left + (dw - w) / 2;
    // The centring is done inside the area below frame.top, so the title bar stays on the desktop.
    r.top = desktop.top + frame.top + (dh - h - frame.top) / 2;
    r.right = r.left + w;
    r.bottom = r.top + h;
    return r;
}

RECT aGraphServer::windowedRect() const {
    int dx = 0, dy = 0, dw = 0, dh = 0;
    MacGetDesktopRect(dx, dy, dw, dh);
    // The window system places the content; its frame is outside it and has
    // to fit the desktop's usable area too (known once the window is shown).
    RECT frame{0, 0, 0, 0};
    // Before the window exists the frame is all zeros, and only the content is fitted.
    if (window != nullptr) MacGetWindowFrame(window, frame.left, frame.top, frame.right, frame.bottom);
    return adjustWindowRect(screenWidth, screenHeight, RECT{dx, dy, dx + dw, dy + dh}, frame);
}

// In full screen the window takes the logical size at 0,0; otherwise it takes windowedRect's
// position and size.
void aGraphServer::createWindow(const std::string& title) {
    int x = 0, y = 0;
    if (fullscreen) {
        windowWidth = screenWidth;
        windowHeight = screenHeight;
    } else {
        const RECT r = windowedRect();
        x = r.left;
        y = r.top;
        windowWidth = static_cast<uint16_t>(r.right - r.left);
        windowHeight = static_cast<uint16_t>(r.bottom - r.top);
    }
    MacUseCustomWindow(false);
    MacUseWindowClass(fullscreen ? kPlainWindowClass : kDocumentWindowClass);
    // On failure it logs and throws the same code as a missing adapter.
    if (!MacCreateWindow(x, y, windowWidth, windowHeight, title.c_str(), &WndProc, this, &window)) {
        a_log("aGraphServer. Error create D3D object");
        abandon();
        throw static_cast<long>(0x82000001);
    }
    if (fullscreen) MacSetWindowFullscreen(window, true);
    MacSelectWindow(window);
    // The frame may be known only now: the window with its title bar must
    // not reach past the usable area (a task bar, the screen's edge).
    if (!fullscreen) fitWindow();
}

void aGraphServer::fitWindow() {
    RECT frame{0, 0, 0, 0};
    MacGetWindowFrame(window, frame.left, frame.top, frame.right, frame.bottom);
    // An all-zero frame means the window manager has not reported one yet; fitWindowOnceFrameKnown
    // then tries again.
    frameFitted = frame.left != 0 || frame.top != 0 || frame.right != 0 || frame.bottom != 0;
    const RECT r = windowedRect();
    int x = 0, y = 0, w = 0, h = 0;
    MacGetWindowContentRect(window, x, y, w, h);
    windowWidth = static_cast<uint16_t>(r.right - r.left);
    windowHeight = static_cast<uint16_t>(r.bottom - r.top);
    // The window is moved only when it differs, so a fit that changes nothing sends nothing to the
    // window system.
    if (r.left != x || r.top != y || windowWidth != w || windowHeight != h)
        MacSetWindowContentRect(window, r.left, r.top, windowWidth, windowHeight);
}

// Called at every beginScene. After a fit with a known frame sets frameFitted, this returns at
// once.
void aGraphServer::fitWindowOnceFrameKnown() {
    if (frameFitted || fullscreen || window == nullptr) return;
    int left = 0, top = 0, right = 0, bottom = 0;
    MacGetWindowFrame(window, left, top, right, bottom);
    if (left == 0 && top == 0 && right == 0 && bottom == 0) return;
    // Fitted whatever the window's size is now: a window manager that made
    // the window fit its frame before passing the frame on has changed the
    // size, not the player (who has had no time to). Taking its size would
    // make the window's size at each start depend on which of the two came
    // first.
    fitWindow();
}

// The format is logged as its integer value.
void aGraphServer::log_mode(const char* label, const D3DDISPLAYMODE& mode) {
    a_log("aGraphServer. %s %4ix%4i %3iHz %i", label, static_cast<int>(mode.Width), static_cast<int>(mode.Height),
          static_cast<int>(mode.RefreshRate), static_cast<int>(mode.Format));
}

// params is rebuilt from zero each time, so no field from the previous mode is kept.
void aGraphServer::init_params() {
    params = D3DPRESENT_PARAMETERS{};
    if (fullscreen) {
        // The mode chosen at start (see the constructor); without one the
        // screen size in the desktop's format.
        const int index = fullscreenMode;
        D3DDISPLAYMODE mode{};
        // The chosen mode has the screen's size, but its format is the one picked by depth. A
        // refresh rate of 0 leaves the rate to the adapter.
        if (index >= 0 && adapter != nullptr && adapter->EnumAdapterModes(0, static_cast<UINT>(index), &mode) >= 0) {
            params.BackBufferWidth = mode.Width;
            params.BackBufferHeight = mode.Height;
            params.BackBufferFormat = mode.Format;
        } else {
            params.BackBufferWidth = screenWidth;
            params.BackBufferHeight = screenHeight;
            params.BackBufferFormat = displayMode.Format;
        }
        params.BackBufferCount = 1;
        params.FullScreen_RefreshRateInHz = 0;
        params.hDeviceWindow = window;
        // Full screen flips one back buffer; a window copies the back buffer to the window in the
        // desktop's format.
        params.SwapEffect = D3DSWAPEFFECT_FLIP;
    } else {
        params.BackBufferWidth = screenWidth;
        params.BackBufferHeight = screenHeight;
        params.BackBufferFormat = displayMode.Format;
        params.SwapEffect = D3DSWAPEFFECT_COPY;
    }
    params.Windowed = !fullscreen;
}

void aGraphServer::readRefreshRate() {
    D3DDISPLAYMODE mode{};
    // If the query fails, the previous refreshRate is kept.
    if (adapter != nullptr && adapter->GetAdapterDisplayMode(0, &mode) >= 0) refreshRate = mode.RefreshRate;
}

void aGraphServer::createSpriteAndFont() {
    // If creation fails, sprite is left null; every later use in this class checks for null first.
    const HRESULT result = s_createSprite(device, &sprite);
    if (result < 0) {
        a_log("aGraphServer. Sprite creation failed (%s)", DXGetErrorString8(result));
        sprite = nullptr;
    }
    if (window != nullptr) {
        // The font is made with the window's context current, and only when there is a window.
        MacMakeCurrent(window);
        systemFont = std::make_unique<MYSYSTEMFONT>();
    }
}

void aGraphServer::setDrawFPS(bool on, short x, short y) {
    drawFPS = on;
    fpsX = x;
    fpsY = y;
}

void aGraphServer::setGamma(float red, float green, float blue, float alpha) {
    // Values are truncated and not clamped: 0.5 gives 127, and 1.2 gives 306.
    gammaRed = static_cast<int>(255.0f * red);
    gammaGreen = static_cast<int>(255.0f * green);
    gammaBlue = static_cast<int>(255.0f * blue);
    gammaAlpha = static_cast<int>(255.0f * alpha);
}

void aGraphServer::setClipRegion(const aRect& region) {
    // The region is stored even without a device, so later reads and uncoveredParts still see it.
    clipRegion = region;
    if (device == nullptr) return;
    // Negative positions reach the device as the same 32-bit values.
    D3DVIEWPORT8 viewport{static_cast<DWORD>(static_cast<int32_t>(region.x)),
                          static_cast<DWORD>(static_cast<int32_t>(region.y)),
                          region.w,
                          region.h,
                          0.0f,
                          1.0f};
    device->SetViewport(&viewport);
}

// For example, clip 0,0,800,600, cover x100 y100 w400 h300 and box 50.5,50 to 600,500 give seen
// 50,50-600,500 and hidden 100,100-500,400. The hidden area is 120000 pixels, at least 16384, so
// four bands come back: 550x50, 550x100, 50x300 and 100x300.
int aGraphServer::uncoveredParts(float left, float top, float right, float bottom, aRect parts[4]) const {
    // Splitting costs a draw for each part: worth it only where the cover
    // hides at least this many pixels of the box.
    constexpr long long kSplitPixels = 128 * 128;
    if (cover.w == 0 || cover.h == 0) return -1;
    // Whole pixels that the box touches; the comparisons fail for NaN.
    if (!(left >= -32768.0f && top >= -32768.0f && right <= 65536.0f && bottom <= 65536.0f)) return -1;
    const long boxLeft = std::lround(std::floor(left)), boxTop = std::lround(std::floor(top));
    const long boxRight = std::lround(std::ceil(right)), boxBottom = std::lround(std::ceil(bottom));
    // What the clip region shows of the box, and what the cover hides of that.
    const long seenLeft = std::max<long>(boxLeft, clipRegion.x), seenTop = std::max<long>(boxTop, clipRegion.y);
    const long seenRight = std::min<long>(boxRight, long{clipRegion.x} + clipRegion.w);
    const long seenBottom = std::min<long>(boxBottom, long{clipRegion.y} + clipRegion.h);
    if (seenLeft >= seenRight || seenTop >= seenBottom) return -1;
    const long hidLeft = std::max<long>(seenLeft, cover.x), hidTop = std::max<long>(seenTop, cover.y);
    const long hidRight = std::min<long>(seenRight, long{cover.x} + cover.w);
    const long hidBottom = std::min<long>(seenBottom, long{cover.y} + cover.h);
    if (hidLeft >= hidRight || hidTop >= hidBottom) return -1;
    // The cover hides every visible pixel, so nothing needs to be drawn.
    if (hidLeft == seenLeft && hidTop == seenTop && hidRight == seenRight && hidBottom == seenBottom) return 0;
    if (static_cast<long long>(hidRight - hidLeft) * (hidBottom - hidTop) < kSplitPixels) return -1;
    // The bands above and below the hidden part, then beside it.
    int count = 0;
    // Empty bands are skipped, so a cover that touches an edge of the box gives fewer than four
    // parts.
    const auto band = [&](long l, long t, long r, long b) {
        if (l < r && t < b)
            parts[count++] = aRect(static_cast<short>(l), static_cast<short>(t), static_cast<unsigned short>(r - l),
                                   static_cast<unsigned short>(b - t));
    };
    band(seenLeft, seenTop, seenRight, hidTop);
    band(seenLeft, hidBottom, seenRight, seenBottom);
    band(seenLeft, hidTop, hidLeft, hidBottom);
    band(hidRight, hidTop, seenRight, hidBottom);
    return count;
}

int aGraphServer::setBlendMode(int mode) {
    // An unchanged word returns before touching the device.
    if (mode == blendMode) return mode;
    if (device != nullptr) {
        const int colour = mode & 0xF00;
        // The colour nibble is sent only when it changes and is one of the five listed values.
        if (colour != (blendMode & 0xF00)) {
            DWORD arg1 = 0, arg2 = 0, op = 0;
            bool known = true;
            switch (colour) {
                case 0x000: arg1 = D3DTA_DIFFUSE, arg2 = D3DTA_TEXTURE, op = 4; break;
                case 0x100: arg1 = D3DTA_TEXTURE, arg2 = D3DTA_DIFFUSE, op = 7; break;
                case 0x200: arg1 = D3DTA_TEXTURE, arg2 = D3DTA_DIFFUSE, op = 10; break;
                case 0x300: arg1 = D3DTA_DIFFUSE, arg2 = D3DTA_TEXTURE, op = 10; break;
                case 0x400: arg1 = D3DTA_DIFFUSE, arg2 = D3DTA_TEXTURE, op = 2; break;
                default: known = false; break;
            }
            if (known) {
                device->SetTextureStageState(0, D3DTSS_COLORARG1, arg1);
                device->SetTextureStageState(0, D3DTSS_COLORARG2, arg2);
                device->SetTextureStageState(0, D3DTSS_COLOROP, op);
            }
        }
        const int alpha = mode & 0xF;
        // Only alpha values 0 and 1 send states; any other value is stored but changes no blend
        // state.
        if (alpha != (blendMode & 0xF) && (alpha == 0 || alpha == 1)) {
            device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            device->SetRenderState(D3DRS_DESTBLEND, alpha == 0 ? D3DBLEND_INVSRCALPHA : D3DBLEND_ONE);
        }
    }
    // Stored even without a device, so the next change is compared against this word.
    blendMode = mode;
    return mode;
}

void aGraphServer::setFullscreen(bool full) {
    if (full == fullscreen) return;
    fullscreen = full;
    // Without a window or device, only the flag changes.
    if (window == nullptr || device == nullptr) return;
    if (fullscreen) {
        windowWidth = screenWidth;
        windowHeight = screenHeight;
    } else {
        const RECT r = windowedRect();
        windowWidth = static_cast<uint16_t>(r.right - r.left);
        windowHeight = static_cast<uint16_t>(r.bottom - r.top);
    }
    init_params();
    reset_device();
    MacSelectWindow(window);
}

void aGraphServer::reset_device() {
    // The sprite and font belong to the device, so they are released before Reset and made again
    // after it.
    systemFont.reset();
    if (sprite != nullptr) {
        sprite->Release();
        sprite = nullptr;
    }
    // The same window and context serve both, so textures survive.
    g_Resetting = true;
    // g_Resetting is true exactly while the window changes mode.
    if (fullscreen) {
        MacSetWindowFullscreen(window, true);
    } else {
        MacSetWindowFullscreen(window, false);
        fitWindow();
    }
    g_Resetting = false;
    params.hDeviceWindow = window;
    const HRESULT result = device->Reset(&params);
    if (result < 0) a_log("aGraphServer. Device reset failed (%s)", DXGetErrorString8(result));
    // Reset leaves the viewport undefined here, so the clip goes back to the whole screen and any
    // earlier clip is lost.
    setClipRegion(aRect(0, 0, screenWidth, screenHeight));
    const HRESULT cleared = device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    if (cleared < 0) a_log("aGraphServer. Clear failed (%s)", DXGetErrorString8(cleared));
    createSpriteAndFont();
    readRefreshRate();
}

bool aGraphServer::beginScene() {
    if (sceneOpen) {
        a_log("aGraphServer::beginScene() - previous scene not finished");
        return false;
    }
    // The frame usually appears after the window is shown, so the check runs each frame until it
    // has worked.
    fitWindowOnceFrameKnown();
    cover = aRect(0, 0, 0, 0);
    if (device != nullptr) {
        const aRect saved = clipRegion;
        // Clear with no rectangles clears only the viewport, so the full-screen clip makes it
        // clear the whole target; the caller's clip comes back after.
        setClipRegion(aRect(0, 0, screenWidth, screenHeight));
        // A background colour of 0 skips the clear.
        if (bgColor != 0) {
            const HRESULT r = device->Clear(0, nullptr, D3DCLEAR_TARGET, bgColor, 1.0f, 0);
            if (r < 0) a_log("aGraphServer. Clear failed (%s)", DXGetErrorString8(r));
        }
        HRESULT r = device->BeginScene();
        if (r < 0) a_log("aGraphServer. BeginScene failed (%s)", DXGetErrorString8(r));
        if (sprite != nullptr && (r = sprite->Begin()) < 0)
            a_log("aGraphServer. BeginSprite failed (%s)", DXGetErrorString8(r));
        setClipRegion(saved);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        device->SetRenderState(D3DRS_LIGHTING, 0);
    }
    setGamma(1, 1, 1, 1);
    // Seeding 1 makes setBlendMode(0) see a change in the alpha bits and send the blend states
    // again. Both words have colour bits 0, so the colour operation is not re-sent.
    blendMode = 1;
    setBlendMode(0);
    sceneOpen = true;
    return true;
}

void aGraphServer::endScene() {
    if (!sceneOpen) {
        a_log("aGraphServer::endScene() - scene not started");
        return;
    }
    // The cover and clip are dropped before the cursor and fps text, so neither is split or cut.
    cover = aRect(0, 0, 0, 0);
    setClipRegion(aRect(0, 0, screenWidth, screenHeight));
    setGamma(1, 1, 1, 1);
    if (device != nullptr) {
        if (cursor != nullptr) cursor->drawf(static_cast<float>(cursorX), static_cast<float>(cursorY));
        if (drawFPS && systemFont) {
            char text[32];
            std::snprintf(text, sizeof text, "fps: %4.1f", frameRate);
            tagRECT rect{fpsX, fpsY, fpsX + 120, fpsY + 20};
            IDirect3DDevice8::Scope scope(device);
            // Pending sprites are drawn first so that the text lands on top of them.
            device->flushPending();  // the text goes over the sprites
            systemFont->DrawTextA(text, -1, &rect, 0, 0xFFFFFFFF);
        }
        HRESULT r = 0;
        if (sprite != nullptr && (r = sprite->End()) < 0)
            a_log("aGraphServer. EndSprite failed (%s)", DXGetErrorString8(r));
        if ((r = device->EndScene()) < 0) a_log("aGraphServer. EndScene failed (%s)", DXGetErrorString8(r));
        // Saved after EndScene but before Present, so the file holds the picture about to be
        // shown.
        if (!captureFiles.empty()) saveCapturedScene();
        if ((r = device->Present(nullptr, nullptr, nullptr, nullptr)) < 0)
            a_log("aGraphServer. Present failed (%s)", DXGetErrorString8(r));
    }

    float now = 0;
    // The first frame only starts the timer, so now stays 0 and no time is measured.
    if (firstFrame) {
        firstFrame = false;
        frameTimer.start();
    } else {
        now = frameTimer.getTimePeriodInSec();
        measuredTime += now - previousFrameEnd;
        ++measuredFrames;
        // A rate is computed at most every 0.3 s. For example, 20 frames in 0.33 s give 60.6 fps,
        // added to the sum that the destructor averages.
        if (now - lastMeasurement > 0.3f && measuredTime > 0) {
            frameRate = static_cast<float>(measuredFrames) / measuredTime;
            frameRateSum += frameRate;
            ++frameRateCount;
            lastMeasurement = now;
            measuredTime = 0;
            measuredFrames = 0;
        }
    }
    // The cursor advances by this frame's duration, which is 0 on the first frame.
    if (cursor != nullptr) cursor->update(now - previousFrameEnd);
    previousFrameEnd = now;
    sceneOpen = false;
}

void aGraphServer::setBlind(bool on) {
    blind = on;
    // The flag is stored even without a device.
    if (device != nullptr) device->setBlind(on);
}

void aGraphServer::saveCapturedScene() {
    // The list is taken first, so it is empty after this call whether or not saving succeeds;
    // clear makes the moved-from vector definitely empty.
    std::vector<std::string> files = std::move(captureFiles);
    captureFiles.clear();
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    // The picture is captured once and written to every path; a failed capture logs each file as
    // not saved.
    const bool captured = CapturePicture(*device, width, height, pixels);
    for (const std::string& file : files) {
        if (captured && WritePngFile(file, width, height, pixels))
            a_log("aGraphServer. Screenshot %ux%u saved: %s", width, height, file.c_str());
        else
            a_log("aGraphServer. Cannot save screenshot: %s", file.c_str());
    }
}
