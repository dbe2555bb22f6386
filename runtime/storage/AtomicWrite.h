#pragma once
// Replacing a file so that a crash or a full disk leaves either the old or the new contents,
// never a torn mix: write a temporary sibling, fsync it, rename it over the target, fsync the
// folder so the rename itself survives.
#include <filesystem>
#include <string_view>

namespace rt {

// Throws FileError; the target is untouched when it fails.
void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace rt
