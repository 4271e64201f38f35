/*
 * Holds index bytes in a zeroed block: create fixes the entry size, allocate replaces the block,
 * Lock points into it, and Release deletes the object and its block.
 */
#include "device/IDirect3DIndexBuffer8.h"

#include <cstdlib>
#include <new>

IDirect3DIndexBuffer8* IDirect3DIndexBuffer8::create(D3DFORMAT format) {
    auto* buffer = new (std::nothrow) IDirect3DIndexBuffer8;
    if (buffer != nullptr) buffer->m_indexSize = format == D3DFMT_INDEX16 ? 2 : 4;
    return buffer;
}

bool IDirect3DIndexBuffer8::allocate(UINT length) {
    std::free(m_data);
    // A zero length still takes one byte, so success never leaves m_data null while m_length stays
    // 0.
    m_data = static_cast<BYTE*>(std::calloc(length > 0 ? length : 1, 1));
    m_length = m_data != nullptr ? length : 0;
    return m_data != nullptr;
}

IDirect3DIndexBuffer8::~IDirect3DIndexBuffer8() { std::free(m_data); }

HRESULT IDirect3DIndexBuffer8::Lock(UINT offset, UINT, BYTE** data, DWORD) {
    if (data == nullptr) return -1;
    if (offset > m_length) {
        *data = nullptr;
        return -1;
    }
    *data = m_data + offset;
    return D3D_OK;
}

HRESULT IDirect3DIndexBuffer8::Release() {
    delete this;
    return D3D_OK;
}
