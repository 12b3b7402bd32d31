#pragma once

#include <QString>
#include <cstddef>
#include <string_view>

#include "core/result.h"
#include "storage/secret_bytes.h"

namespace quindra {

// Far beyond any password typed by hand, and small enough for locked memory.
inline constexpr std::size_t kMaxPasswordSize = 1024;

// The password's bytes (UTF-8 as typed), or why there are none: a sentence in Slovenian.
using PasswordInput = Result<SecretBytes>;

// The first line of a file (also a pipe), without its line end (LF or CR LF). An empty first
// line, or one longer than kMaxPasswordSize, is an error.
PasswordInput ReadPasswordFile(const QString& file_name);

// Writes the prompt to prompt_fd and reads one line from the terminal input_fd with echo off;
// the terminal's settings come back on every path. Ctrl-C (or a hang-up, SIGTERM) ends the
// prompt at once: the settings come back, then the signal is raised again; Ctrl-Z takes effect
// when the line is ended. An input that is no terminal is an error.
PasswordInput ReadPasswordFromTerminal(int input_fd, int prompt_fd, std::string_view prompt);

// The UTF-8 bytes of a password typed into a dialog; the text itself is wiped and emptied
// (when another QString still shares it, that copy is the caller's to clear).
SecretBytes TakePassword(QString& text);

}  // namespace quindra
