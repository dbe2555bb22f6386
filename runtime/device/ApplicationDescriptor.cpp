/*
 * Reads the descriptor file whole, parses it and copies out a few fields. Failure to open or parse
 * is reported through error_ in the returned object, not by an exception.
 */
#include "device/ApplicationDescriptor.h"

#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "storage/File.h"

namespace rt {

ApplicationDescriptor ApplicationDescriptor::load(const std::filesystem::path& file) {
    ApplicationDescriptor d;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        d.error_ = "cannot read " + file.string();
        return d;
    }
    std::ostringstream text;
    text << in.rdbuf();
    pugi::xml_document doc;
    std::string raw = std::move(text).str();
    pugi::xml_parse_result parsed = doc.load_buffer(raw.data(), raw.size());
    if (!parsed) {
        d.error_ = file.string() + ": " + parsed.description();
        return d;
    }
    pugi::xml_node root = doc.document_element();
    // Moved only after parsing has used it; load_buffer works on its own copy, so the document
    // stays valid.
    d.text_ = std::move(raw);
    d.namespace_ = root.attribute("xmlns").value();
    // An absent element yields an empty string and leaves error_ unset, so valid() does not prove
    // that the fields were present.
    d.id_ = root.child_value("id");
    d.name_ = root.child_value("name");
    d.version_ = root.child_value("versionNumber");
    return d;
}

ApplicationDescriptor ApplicationDescriptor::loadDefault() {
    return load(File::applicationDirectory().resolvePath("assets/app.xml").path());
}

}  // namespace rt
