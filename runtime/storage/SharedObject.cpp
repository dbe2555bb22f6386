/*
 * Keeps named bags of values in memory and stores each as a JSON file. getLocal finds or makes the
 * instance in a process-wide map, and construction reads its file; after that the disk is touched
 * only by flush and clear. Each instance keeps the path it was made with, so a new storage folder
 * takes effect for a name only after forgetAll.
 */
#include "storage/SharedObject.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "core/Json.h"
#include "storage/AtomicWrite.h"
#include "storage/File.h"
#include "trace/Trace.h"

namespace rt {

namespace {

// At worst 64 bytes become 192, plus ".json" 197; the temporary name used while writing adds 8
// more.
constexpr std::size_t kMaxNameBytes = 64;  // encoded, a name stays well below NAME_MAX

std::map<std::string, std::shared_ptr<SharedObject>>& instances() {
    static std::map<std::string, std::shared_ptr<SharedObject>> map;
    return map;
}

// Letters, digits, '-' and '_' stay; every other byte (separators, dots, '%') becomes %XX,
// so "../x" and "a/b" are plain file names.
std::string fileNameFor(const std::string& name) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            // High half first: '/' is 0x2F and becomes "%2F". The unsigned char in the loop keeps
            // bytes above 127 from giving a negative index.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + ".json";
}

}  // namespace

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameBytes)
        throw std::invalid_argument("shared object name must have 1 to 64 bytes");
    auto& map = instances();
    if (auto it = map.find(name); it != map.end()) return it->second;
    auto file = File::applicationStorageDirectory().path() / fileNameFor(name);
    auto so = std::make_shared<SharedObject>(name, file);
    map.emplace(name, so);
    return so;
}

void SharedObject::flushAll() {
    // Iterates over a copy, whose pointers keep the instances alive if the map changes meanwhile.
    auto snapshot = instances();
    for (auto& [name, so] : snapshot) so->flush();
}

// Instances held elsewhere live on, so a later getLocal for that name makes a second object with
// its own data.
void SharedObject::forgetAll() { instances().clear(); }

SharedObject::SharedObject(std::string name, std::filesystem::path file)
    : name_(std::move(name)), file_(std::move(file)) {
    read();
}

void SharedObject::read() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;  // never flushed: empty
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = parseJson(text.str());
    if (parsed && parsed->isObject()) {
        data_ = *parsed;
        return;
    }
    trace("so", {{"name", name_}, {"error", "damaged file read as empty"}});
}

bool SharedObject::flush() {
    Json json = valueToJson(data_);
    Json line = {{"name", name_}, {"data", json}};
    bool ok = true;
    try {
        // The replace handler turns invalid UTF-8 into U+FFFD; the default one would throw and the
        // save would fail.
        writeFileAtomically(file_, json.dump(-1, ' ', false, Json::error_handler_t::replace));
    } catch (const std::exception& e) {
        line["error"] = e.what();
        ok = false;
    }
    trace("so", line);
    return ok;
}

void SharedObject::clear() {
    // Installs a new object, so Values copied from data() earlier keep the old members and no
    // longer reach this instance.
    data_ = Value::makeObject();
    File(file_).deleteFile();
}

}  // namespace rt
