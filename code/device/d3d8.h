#pragma once

// The whole Direct3D-style drawing layer.
#include "device/D3DXCOLOR.h"
#include "device/D3DXVECTOR2.h"
#include "device/ID3DXSprite.h"
#include "device/IDirect3D8.h"
#include "device/IDirect3DDevice8.h"
#include "device/IDirect3DIndexBuffer8.h"
#include "device/IDirect3DTexture8.h"
#include "device/IDirect3DVertexBuffer8.h"
#include "device/d3d8types.h"
