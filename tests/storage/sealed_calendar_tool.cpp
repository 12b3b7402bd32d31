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
  if (!password) return Fail(QString::fromStdString(password.reason()));
  const WholeFileRead in = ReadWholeFile(QString::fromLocal8Bit(argv[3]));
  if (in.Status != WholeFileStatus::kRead) return Fail(QStringLiteral("cannot read the input"));
  const QString out = QString::fromLocal8Bit(argv[4]);
  Result<FileStamp> written = Failure{};
  if (std::strcmp(argv[1], "seal") == 0) {
    const Result<std::string> sealed = SealCalendar(in.Bytes, *password, kMinimumKdfParams);
    if (!sealed) return Fail(QString::fromStdString(sealed.reason()));
    written = WriteWholeFile(out, *sealed);
  } else {
    const OpenedCalendar opened = OpenSealedCalendar(in.Bytes, *password);
    if (opened.Status != SealedStatus::kOpened) return Fail(SealedStatusReason(opened.Status));
    written = WriteWholeFile(out, opened.Plain.View());
  }
  if (!written) return Fail(QString::fromStdString(written.reason()));
  return 0;
}
