#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <optional>

namespace quindra::bench {

// An X server (Xvfb) and a session bus of the benchmark's own, as a desktop session gives a
// program, with empty configuration, state and cache folders. Ready() is false when either
// could not be started.
class XSession {
 public:
  XSession();
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool Ready() const { return !display_.isEmpty() && !bus_address_.isEmpty(); }
  const QString& Display() const { return display_; }
  // The environment a program started in this session gets: ours, with the display, the bus
  // and the folders replaced, and no platform chosen, so that Qt takes the X server.
  QStringList Environment() const;

 private:
  bool StartServer(int number);
  void StartBus();

  QTemporaryDir home_;
  QProcess server_;
  QProcess bus_;
  QString display_;
  QString bus_address_;
};

// One start of a program in the session: from exec to its first top-level window mapped on
// the X server, and the resident memory once the process has gone idle after that.
struct WindowStart {
  double milliseconds = 0;
  long resident_kilobytes = 0;
  std::map<QString, long> resident_by_mapping;  // kB by file, [heap], [anon] and the like
};

// Starts the program with the arguments in the session, measures it and ends it. Null when it
// did not show a window within 30 s or its memory could not be read.
std::optional<WindowStart> MeasureWindowStart(const XSession& session, const QString& program,
                                              const QStringList& arguments);

}  // namespace quindra::bench
