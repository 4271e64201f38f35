#pragma once

#include <cstddef>

#include "device/d3d8types.h"

// A block of 16-bit or 32-bit vertex indices in memory.
class IDirect3DIndexBuffer8 {
public:
    // Made by IDirect3DDevice8::CreateIndexBuffer. Entries are 2 bytes for
    // D3DFMT_INDEX16, 4 for any other format.
    static IDirect3DIndexBuffer8* create(D3DFORMAT format);
    // Gives the buffer its block of `length` bytes; false when it cannot be had.
    bool allocate(UINT length);

    // Hands out the block plus `offset` (-1 and null when the offset lies
    // beyond the block). Nothing is locked; size and flags are not used.
    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
    HRESULT Unlock() { return D3D_OK; }
    // Frees the block and the buffer.
    HRESULT Release();

    const BYTE* data() const { return m_data; }
    size_t length() const { return m_length; }
    // Bytes per index: 2 or 4.
    unsigned indexSize() const { return m_indexSize; }

private:
    IDirect3DIndexBuffer8() = default;
    ~IDirect3DIndexBuffer8();
    IDirect3DIndexBuffer8(const IDirect3DIndexBuffer8&) = delete;
    IDirect3DIndexBuffer8& operator=(const IDirect3DIndexBuffer8&) = delete;

    BYTE* m_data = nullptr;
    size_t m_length = 0;
    unsigned m_indexSize = 2;
};
