#pragma once

#include <cstdint>
#include <string>
#include <vector>

class IDirect3DDevice8;

// Screenshots: the picture a device has drawn, as the window would show it,
// and a PNG file of it.

// Reads what `device` has drawn since its last Present (the back buffer)
// within the picture rectangle, the part of the window that shows the
// logical screen (without the black bars beside it), at the window's scale:
// width x height colour words 0xAARRGGBB, alpha always opaque, rows top to
// bottom. Call it after the last drawing of a scene and before Present.
// False for a device without a window.
bool CapturePicture(IDirect3DDevice8& device, uint32_t& width, uint32_t& height, std::vector<uint32_t>& pixels);

// Writes width x height colour words 0xAARRGGBB (rows top to bottom) as an
// 8-bit RGB PNG file at the real path `path` (no assign paths), alpha left
// out. False, with no file left behind, when the file cannot be written or
// the size does not match the words.
bool WritePngFile(const std::string& path, uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels);
