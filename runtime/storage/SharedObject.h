#pragma once
// Local shared objects: a named bag of values that survives restarts. getLocal gives one
// instance per name for the whole run; flush writes its data as one JSON file in the
// app-storage folder. A file that cannot be read back as a JSON object counts as empty (the
// platform also starts afresh on a damaged store) and the fact goes to the trace.
#include <filesystem>
#include <memory>
#include <string>

#include "core/Value.h"

namespace rt {

class SharedObject {
public:
    // Throws std::invalid_argument for an empty or overlong name. Any other text is a valid
    // name: it is encoded into the file name, so it can never leave the folder.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name);

    // Writes every instance, as the platform does when the application closes.
    static void flushAll();
    // Drops every instance, so the next getLocal reads its file again (tests, a new storage
    // folder).
    static void forgetAll();

    explicit SharedObject(std::string name, std::filesystem::path file);

    const std::string& name() const { return name_; }
    // The data object; a Value shares its object, so members set on a copy land here.
    const Value& data() const { return data_; }
    const std::filesystem::path& file() const { return file_; }

    // False when the file could not be written (the failure is in the trace).
    bool flush();
    // Empties the data and removes the file.
    void clear();

private:
    void read();

    std::string name_;
    std::filesystem::path file_;
    Value data_ = Value::makeObject();
};

}  // namespace rt
