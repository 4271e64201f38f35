/*
 * Answers adapter questions for the single adapter 0 from the platform's display services and
 * OpenGL's strings, and makes devices. Mode queries read the main display's mode list afresh on
 * each call and turn each entry into a D3DDISPLAYMODE through readMode. CreateDevice sends the
 * parameters through the new device's Reset and hands the device out only when that succeeds.
 */
#include "device/IDirect3D8.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "device/IDirect3DDevice8.h"
#include "platform/MacWindow.h"

namespace {

// Bits per pixel become the format. SDL counts the 8-bit-per-channel
// desktop format (one unused byte) as 24 bits, so 24 is a 32-bit mode too.
// Other depths leave the format as the caller had it.
void readMode(const MacDisplayMode& from, D3DDISPLAYMODE& to) {
    to.Width = static_cast<UINT>(from.width);
    to.Height = static_cast<UINT>(from.height);
    // A zero or negative rate from the platform becomes 0.
    to.RefreshRate = from.refreshRate > 0 ? static_cast<UINT>(from.refreshRate) : 0;
    switch (from.bitsPerPixel) {
        case 16: to.Format = D3DFMT_A1R5G5B5; break;
        case 24:
        case 32: to.Format = D3DFMT_A8R8G8B8; break;
        case 8: to.Format = D3DFMT_P8; break;
        default: break;
    }
}

std::vector<MacDisplayMode> displayModes() {
    // The platform is asked twice: first for the count with no room, then to fill. A list that
    // shrank in between is cut to what was filled, and a negative answer gives an empty list.
    const int count = MacGetDisplayModes(nullptr, 0);
    std::vector<MacDisplayMode> modes(static_cast<size_t>(count > 0 ? count : 0));
    if (!modes.empty()) {
        const int filled = MacGetDisplayModes(modes.data(), static_cast<int>(modes.size()));
        if (filled < static_cast<int>(modes.size())) modes.resize(static_cast<size_t>(filled > 0 ? filled : 0));
    }
    return modes;
}

}  // namespace

IDirect3D8* Direct3DCreate8(UINT) { return new (std::nothrow) IDirect3D8; }

HRESULT IDirect3D8::GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER8* identifier) {
    if (adapter != 0 || identifier == nullptr) return -1;
    // Cleared first, so every field the platform does not supply reads as zero or an empty string.
    std::memset(identifier, 0, sizeof *identifier);
    // What OpenGL reports once a window's context is current: the renderer,
    // and the version with its vendor. It gives no driver version number
    // and no memory size; those stay 0.
    if (!MacHasCurrentContext()) return D3D_OK;
    const auto text = [](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        // A missing string becomes empty, so the tests below need no null checks.
        return value != nullptr ? value : "";
    };
    std::snprintf(identifier->Description, sizeof identifier->Description, "%s", text(GL_RENDERER));
    const char* version = text(GL_VERSION);
    const char* vendor = text(GL_VENDOR);
    // Without a version the driver text stays empty; without a vendor the parentheses are left
    // out.
    if (version[0] != '\0')
        std::snprintf(identifier->Driver, sizeof identifier->Driver, "OpenGL %s%s%s%s", version,
                      vendor[0] != '\0' ? " (" : "", vendor, vendor[0] != '\0' ? ")" : "");
    return D3D_OK;
}

HRESULT IDirect3D8::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
    if (adapter != 0 || mode == nullptr) return -1;
    MacDisplayMode current{};
    if (!MacGetCurrentDisplayMode(current)) return -1;
    readMode(current, *mode);
    return D3D_OK;
}

UINT IDirect3D8::GetAdapterModeCount(UINT adapter) {
    if (adapter != 0) return 0;
    const int count = MacGetDisplayModes(nullptr, 0);
    // An empty or failed list still counts one mode.
    return count > 0 ? static_cast<UINT>(count) : 1;
}

HRESULT IDirect3D8::EnumAdapterModes(UINT adapter, UINT index, D3DDISPLAYMODE* mode) {
    if (adapter != 0 || mode == nullptr) return -1;
    const std::vector<MacDisplayMode> modes = displayModes();
    if (index >= modes.size()) return -1;
    readMode(modes[index], *mode);
    return D3D_OK;
}

HRESULT IDirect3D8::CreateDevice(UINT adapter, D3DDEVTYPE, HWND focusWindow, DWORD, D3DPRESENT_PARAMETERS* parameters,
                                 IDirect3DDevice8** device) {
    // Cleared before the checks, so every failure leaves the out-pointer null.
    if (device != nullptr) *device = nullptr;
    if (adapter != 0 || parameters == nullptr || device == nullptr) return -1;
    auto* made = new (std::nothrow) IDirect3DDevice8;
    if (made == nullptr) return -1;
    // Reset reads the window from the parameters, so it is stored there first.
    parameters->hDeviceWindow = focusWindow;
    const HRESULT result = made->Reset(parameters);
    if (result < 0) {
        // A failed Reset releases the half-made device and passes its result on.
        made->Release();
        return result;
    }
    *device = made;
    return result;
}

HRESULT IDirect3D8::Release() {
    delete this;
    return D3D_OK;
}
