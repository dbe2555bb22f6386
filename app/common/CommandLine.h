#pragma once
// The front ends' arguments, one at a time, with every value checked before anything starts:
// a missing or malformed value, an unknown profile or a script that is no readable file is a
// UsageError whose message names the option, and the front ends exit with status 2 on it.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CommandLine {
public:
    CommandLine(int argc, char** argv);

    bool done() const { return at_ >= args_.size(); }
    // The next argument (an option or a plain argument).
    std::string next() { return args_.at(at_++); }
    // The value that must follow `option`.
    std::string value(const std::string& option);

    // A whole number from 0 to `max`, written in decimal digits only.
    static std::int64_t wholeNumber(const std::string& option, const std::string& text, std::int64_t max);
    // One of the device profiles.
    static std::string profile(const std::string& option, const std::string& text);
    // A folder that is there or can be made: anything but an existing file.
    static std::filesystem::path folder(const std::string& option, const std::string& text);
    // A file to write: anything but an existing folder.
    static std::filesystem::path outputFile(const std::string& option, const std::string& text);
    // A regular file that can be read.
    static std::filesystem::path readableFile(const std::string& what, const std::string& text);

private:
    std::vector<std::string> args_;
    std::size_t at_ = 0;
};

}  // namespace app
