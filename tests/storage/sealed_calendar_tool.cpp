// Seals or opens a calendar file for the test with an independent libsodium binding:
//   sealed_calendar_tool seal|open PASSWORD_FILE IN OUT
// Sealing uses the least parameters a file may state, so the test stays short.
#include <QString>
#include <cstdio>
#include <cstring>
#include <string>

#include "storage/password_input.h"
#include "storage/sealed_calendar.h"
#include "storage/whole_file.h"

namespace {

using namespace quindra;

int Fail(const QString& message) {
  std::fprintf(stderr, "%s\n", message.toUtf8().constData());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5)
    return Fail(QStringLiteral("usage: sealed_calendar_tool seal|open PASSWORD_FILE IN OUT"));
  const PasswordInput password = ReadPasswordFile(QString::fromLocal8Bit(argv[2]));
  if (!password.Error.isEmpty()) return Fail(password.Error);
  const WholeFileRead in = ReadWholeFile(QString::fromLocal8Bit(argv[3]));
  if (in.Status != WholeFileStatus::kRead) return Fail(QStringLiteral("cannot read the input"));
  const QString out = QString::fromLocal8Bit(argv[4]);
  if (std::strcmp(argv[1], "seal") == 0) {
    WriteWholeFile(out, SealCalendar(in.Bytes, password.Password, kMinimumKdfParams));
    return 0;
  }
  const OpenedCalendar opened = OpenSealedCalendar(in.Bytes, password.Password);
  if (opened.Status != SealedStatus::kOpened) return Fail(SealedStatusReason(opened.Status));
  WriteWholeFile(out, opened.Plain.View());
  return 0;
}
