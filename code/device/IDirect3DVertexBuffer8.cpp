/*
 * Holds vertex bytes in a zeroed block sized once by create; Lock points into it, and Release
 * deletes the object, whose destructor frees the block.
 */
#include "device/IDirect3DVertexBuffer8.h"

#include <cstdlib>
#include <new>

IDirect3DVertexBuffer8* IDirect3DVertexBuffer8::create(UINT length) {
    auto* buffer = new (std::nothrow) IDirect3DVertexBuffer8;
    if (buffer == nullptr) return nullptr;
    // calloc so that a buffer drawn before it is filled reads zeros, not garbage.
    buffer->m_data = static_cast<BYTE*>(std::calloc(length > 0 ? length : 1, 1));
    // Without its block the buffer is deleted and create returns null.
    if (buffer->m_data == nullptr) {
        delete buffer;
        return nullptr;
    }
    buffer->m_length = length;
    return buffer;
}

IDirect3DVertexBuffer8::~IDirect3DVertexBuffer8() { std::free(m_data); }

HRESULT IDirect3DVertexBuffer8::Lock(UINT offset, UINT, BYTE** data, DWORD) {
    if (data == nullptr) return -1;
    // An offset equal to the length passes and gives the end of the block.
    if (offset > m_length) {
        *data = nullptr;
        return -1;
    }
    *data = m_data + offset;
    return D3D_OK;
}

HRESULT IDirect3DVertexBuffer8::Release() {
    delete this;
    return D3D_OK;
}
