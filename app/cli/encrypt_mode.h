#pragma once

#include <QString>
#include <cstdio>
#include <optional>

#include "app/cli/command_line.h"
#include "app/cli/terminal_prompts.h"

namespace quindra {

// A calendar converted whole between its plain (.tvk) and its locked (.tvkz) form.
struct ConversionRequest {
  QString Input;
  std::optional<QString> Output;  // standard output when absent (--decrypt alone)
  PasswordSource Password;
};

// Locks the bytes of a plain calendar, exactly as they are, under a password asked twice on a
// terminal (or given by a file) and writes them through the safe writer, or to `out`. A locked,
// unreadable or unconvertible input is refused. Exit statuses of console.h; messages go to
// `err`.
int RunEncrypt(const ConversionRequest& request, std::FILE* out, std::FILE* err);

// Opens a locked calendar with its password and writes the plain bytes exactly, into the
// output file or to `out`. A wrong password or a damaged file writes nothing.
int RunDecrypt(const ConversionRequest& request, std::FILE* out, std::FILE* err);

// --encrypt or --decrypt, as the command line asks for it.
int RunConversionMode(const CommandLine& command_line);

}  // namespace quindra
