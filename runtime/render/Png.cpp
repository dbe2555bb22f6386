/*
 * Encodes a bitmap as PNG in memory through Cairo's stream writer and saves those bytes to a file,
 * with failure shown by an empty vector or false.
 */
#include "render/Png.h"

#include <cairo.h>

#include <fstream>

#include "render/CairoCanvas.h"

namespace rt {

namespace {

// Cairo hands over the PNG in successive chunks, so each is appended to the vector that `closure`
// points to.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const BitmapData& bitmap) {
    std::vector<std::uint8_t> bytes;
    cairo_surface_t* surface = CairoCanvas::wrap(bitmap);
    if (!surface) return bytes;  // PNG has no 0 × 0 image
    // A failure midway leaves a partial PNG in the vector; clearing it keeps empty as the one sign
    // of failure.
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS) bytes.clear();
    cairo_surface_destroy(surface);
    return bytes;
}

bool writePng(const BitmapData& bitmap, const std::string& path) {
    std::vector<std::uint8_t> bytes = encodePng(bitmap);
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Flushing here brings late write errors into the result.
    return bool(out.flush());
}

}  // namespace rt
