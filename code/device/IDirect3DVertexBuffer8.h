#pragma once

#include <cstddef>

#include "device/d3d8types.h"

// A block of vertex data in memory; drawing reads it directly.
class IDirect3DVertexBuffer8 {
public:
    // Made by IDirect3DDevice8::CreateVertexBuffer; null when the block of
    // `length` bytes cannot be had.
    static IDirect3DVertexBuffer8* create(UINT length);

    // Hands out the block plus `offset` (-1 and null when the offset lies
    // beyond the block). Nothing is locked; size and flags are not used.
    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
    HRESULT Unlock() { return D3D_OK; }
    // Frees the block and the buffer.
    HRESULT Release();

    const BYTE* data() const { return m_data; }
    size_t length() const { return m_length; }

private:
    IDirect3DVertexBuffer8() = default;
    ~IDirect3DVertexBuffer8();
    IDirect3DVertexBuffer8(const IDirect3DVertexBuffer8&) = delete;
    IDirect3DVertexBuffer8& operator=(const IDirect3DVertexBuffer8&) = delete;

    BYTE* m_data = nullptr;
    size_t m_length = 0;
};
