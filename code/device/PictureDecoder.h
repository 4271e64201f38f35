#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes a PNG, JPEG or JNG file held in memory, chosen by its signature (not by
// a file name), into width x height colour words 0xAARRGGBB with straight
// (not premultiplied) alpha, rows top to bottom. False, with a log line
// naming what failed, for anything it cannot decode; never reads past `size`.
bool DecodePicture(const void* data, size_t size, uint32_t& width, uint32_t& height, std::vector<uint32_t>& pixels);
