#pragma once

#include "device/d3d8types.h"

class IDirect3DDevice8;

// The adapter object. It holds no state: every query goes to the platform's
// display services for the main display. Every method takes the adapter
// number first; any adapter but 0 fails with -1. The methods are virtual so
// that a stand-in can take the place of the real adapter.
class IDirect3D8 {
public:
    IDirect3D8() = default;
    virtual ~IDirect3D8() = default;
    IDirect3D8(const IDirect3D8&) = delete;
    IDirect3D8& operator=(const IDirect3D8&) = delete;

    // Clears the record. The platform gives no vendor or device numbers, so
    // VendorId and DeviceId stay 0 like the texts and the driver version.
    virtual HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8* identifier);
    // The main display's current mode; -1 when the platform gives none.
    virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode);
    // The number of the main display's modes; 1 when the platform lists
    // none, 0 for an adapter other than 0.
    virtual UINT GetAdapterModeCount(UINT adapter);
    // Entry `index` of the mode list; -1 when there is no list or no such entry.
    virtual HRESULT EnumAdapterModes(UINT adapter, UINT index, D3DDISPLAYMODE* mode);
    // Makes a device drawing into `focusWindow` (stored into the parameters'
    // hDeviceWindow) and returns the result of its first Reset. On failure
    // no device is handed out (*device is null). Type and flags are not used.
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviourFlags,
                                 D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice8** device);
    // Deletes the adapter object.
    virtual HRESULT Release();
};

// A new adapter object; the version number is not used.
IDirect3D8* Direct3DCreate8(UINT version);
