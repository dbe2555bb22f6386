#pragma once
// The application descriptor (assets/app.xml): its text as it stands in the file, comments
// included (the game searches the text itself), its XML namespace, whose last path segment is
// the runtime version ("http://ns.piporakka.local/application/33.1"), and the main fields.
#include <filesystem>
#include <string>

namespace rt {

class ApplicationDescriptor {
public:
    // Every field is empty when the file is missing or is no XML; `error` says why.
    static ApplicationDescriptor load(const std::filesystem::path& file);
    // From the app folder.
    static ApplicationDescriptor loadDefault();

    const std::string& text() const { return text_; }
    const std::string& namespaceUri() const { return namespace_; }
    const std::string& id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::string& versionNumber() const { return version_; }
    const std::string& error() const { return error_; }
    bool valid() const { return error_.empty(); }

private:
    std::string text_, namespace_, id_, name_, version_, error_;
};

}  // namespace rt
