#pragma once

#include <stdexcept>
#include <string>

namespace quindra {

// A file that could not be written or read; the message is meant for the user (UTF-8).
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace quindra
