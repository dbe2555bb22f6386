#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "display/BitmapData.h"

namespace rt {

// PNG bytes of a bitmap (unpremultiplied RGBA).
std::vector<std::uint8_t> encodePng(const BitmapData& bitmap);
// Writes a PNG file; false when it cannot be written.
bool writePng(const BitmapData& bitmap, const std::string& path);

}  // namespace rt
