/*
 * Hands out the program's arguments in order and checks the text of their values. A front end
 * loops until done(), takes an option with next() and its value with value(), then passes that
 * text to one of the static checkers. The checkers keep no state and report a bad value as a
 * UsageError.
 */
#include "app/common/CommandLine.h"

#include <fstream>

#include "device/Capabilities.h"

namespace app {

namespace fs = std::filesystem;

// Skips the program name; with argc 0 there is none to skip and the list is empty.
CommandLine::CommandLine(int argc, char** argv) : args_(argv + (argc > 0 ? 1 : 0), argv + argc) {}

// Whatever follows is taken as the value, even if it looks like another option.
std::string CommandLine::value(const std::string& option) {
    if (done()) throw UsageError(option + " needs a value");
    return next();
}

std::int64_t CommandLine::wholeNumber(const std::string& option, const std::string& text, std::int64_t max) {
    auto fail = [&]() -> std::int64_t {
        throw UsageError(option + " wants a whole number from 0 to " + std::to_string(max) + ", not \"" + text + "\"");
    };
    // Without this an empty text would skip the loop and come out as 0.
    if (text.empty()) return fail();
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || v > (max - (c - '0')) / 10) return fail();
        v = v * 10 + (c - '0');
    }
    return v;
}

std::string CommandLine::profile(const std::string& option, const std::string& text) {
    // Gathered during the search, but used only in the error message.
    std::string names;
    for (const auto& n : rt::Capabilities::profileNames()) {
        if (n == text) return text;
        names += (names.empty() ? "" : ", ") + n;
    }
    throw UsageError(option + " wants a device profile (" + names + "), not \"" + text + "\"");
}

fs::path CommandLine::folder(const std::string& option, const std::string& text) {
    // With an error code the file system queries report failure by returning false instead of
    // throwing. A path that does not exist is accepted.
    std::error_code ec;
    if (text.empty()) throw UsageError(option + " wants a folder");
    if (fs::exists(text, ec) && !fs::is_directory(text, ec)) throw UsageError(option + ": " + text + " is not a folder");
    return text;
}

fs::path CommandLine::outputFile(const std::string& option, const std::string& text) {
    std::error_code ec;
    if (text.empty()) throw UsageError(option + " wants a file name");
    if (fs::is_directory(text, ec)) throw UsageError(option + ": " + text + " is a folder, not a file");
    return text;
}

fs::path CommandLine::readableFile(const std::string& what, const std::string& text) {
    std::error_code ec;
    if (fs::is_directory(text, ec)) throw UsageError(what + " " + text + " is a folder, not a file");
    // Opening the file tests the access rights, which its type alone does not show.
    if (!fs::is_regular_file(text, ec) || !std::ifstream(text)) throw UsageError(what + " " + text + " cannot be read");
    return text;
}

}  // namespace app
