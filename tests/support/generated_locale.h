#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace quindra::testing {

// Sets the process's locale to `name`, such as "sl_SI.UTF-8". A machine often has only the C
// locales, and CI must not skip the tests that need another one, so a missing locale is built
// with localedef from glibc's sources (Debian's `locales`) into a folder of its own, read once
// through LOCPATH and removed again. Returns false when neither works.
inline bool SetLocaleBuildingIfMissing(const std::string& name) {
  if (std::setlocale(LC_ALL, name.c_str()) != nullptr) return true;
  const std::string::size_type dot = name.find('.');
  if (dot == std::string::npos) return false;
  std::string folder = (std::filesystem::temp_directory_path() / "quindra-locale-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return false;
  const std::string command = "localedef -i " + name.substr(0, dot) + " -f " +
                              name.substr(dot + 1) + " " + folder + "/" + name + " >/dev/null 2>&1";
  bool set = false;
  if (std::system(command.c_str()) == 0) {
    setenv("LOCPATH", folder.c_str(), 1);
    set = std::setlocale(LC_ALL, name.c_str()) != nullptr;
    unsetenv("LOCPATH");
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return set;
}

}  // namespace quindra::testing
