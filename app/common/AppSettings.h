#pragma once
// What the front ends take from assets/settings.json, read and checked at start. A file that
// is missing or malformed, or a field of the wrong kind or out of its range, stops the start
// with a message that names the file and the field. The game reads its own fields itself.
#include <filesystem>
#include <string>

#include "core/Json.h"

namespace app {

struct AppSettings {
    static constexpr double MIN_FRAME_RATE = 1;
    static constexpr double MAX_FRAME_RATE = 120;

    std::string document;           // "document": the document class or symbol
    double frameRate = 24;          // "frameRate": frames a second
    bool allowRemoteHosts = false;  // "allowRemoteHosts": HTTP beyond loopback addresses
    rt::Json native = rt::Json::object();  // "native": settings of the stand-in native sides
    rt::Json all = rt::Json::object();     // the whole file

    // Throws std::runtime_error naming the file (and the field).
    static AppSettings read(const std::filesystem::path& file);
    static AppSettings parse(const std::string& fileName, const std::string& text);
};

}  // namespace app
