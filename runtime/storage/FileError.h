#pragma once
#include <stdexcept>

namespace rt {

// A file operation that the platform reports as an I/O error (missing source, refused copy,
// a folder that cannot be made).
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace rt
