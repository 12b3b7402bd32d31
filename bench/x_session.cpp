/*
 * Runs a private X server and session bus, and measures programs started inside them. The
 * constructor makes the folders, takes the first display number that works and then starts the
 * bus. Each measurement opens its own X connection, asks for window events before it spawns the
 * program, waits for a map event from that process, lets it settle, and reads its memory from
 * /proc. The process is ended only after the last reading, since those files describe a live
 * process.
 */
#include "bench/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace quindra::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Display numbers are tried upwards from here, clear of the low ones that desktop sessions usually
// take.
constexpr int kFirstDisplay = 90;
constexpr int kLastDisplay = 130;
constexpr auto kServerWait = std::chrono::seconds(5);
constexpr auto kWindowWait = std::chrono::seconds(30);
constexpr int kIdlePollMs = 100;
constexpr int kIdlePolls = 3;  // this many polls without processor time: idle
// At 100 ms a poll this gives up after about 10 s, and the memory is then read from a process that
// is still busy.
constexpr int kIdleMaxPolls = 100;

// Closes the connection it holds; a null display is allowed.
struct DisplayCloser {
  void operator()(Display* display) const {
    if (display != nullptr) XCloseDisplay(display);
  }
};
using DisplayConnection = std::unique_ptr<Display, DisplayCloser>;

// Empty when no server answers, which StartServer uses to ask again until a new server is up.
DisplayConnection Connect(const QString& display) {
  return DisplayConnection(XOpenDisplay(display.toLocal8Bit().constData()));
}

// The process id that the program has put on its window as a property, or -1 when there is none in
// the expected form.
long WindowProcessId(Display* display, Window window) {
  const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &remaining, &data) == Success &&
      data != nullptr && count == 1 && format == 32) {
    // Xlib returns items of format 32 as an array of long, 8 bytes each on 64-bit Linux, so
    // reading them through a 32-bit type would be wrong.
    pid = *reinterpret_cast<const long*>(data);
  }
  // Outside the check above, because a property that fails it, such as an empty one, can still
  // come with a buffer.
  if (data != nullptr) XFree(data);
  return pid;
}

// Waits for a top-level window of the process to be mapped; the time it was, or nothing.
std::optional<Clock::time_point> WaitForMappedWindow(Display* display, pid_t pid) {
  const Clock::time_point deadline = Clock::now() + kWindowWait;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  while (Clock::now() < deadline) {
    // XPending comes first because events already in Xlib's queue would not wake poll. The wait of
    // at most 100 ms brings the loop back to its deadline when nothing arrives, where XNextEvent
    // alone would block.
    if (XPending(display) == 0) {
      poll(&connection, 1, 100);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != MapNotify) continue;
    // Taken before the window is asked for its process id, so that this round trip to the server
    // is not counted as start-up.
    const Clock::time_point mapped = Clock::now();
    if (WindowProcessId(display, event.xmap.window) == pid) return mapped;
  }
  return std::nullopt;
}

// User and system time together, in clock ticks, or -1 when it cannot be read.
long ProcessorTicks(pid_t pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  // After the name in parentheses: state is field 3, utime and stime fields 14 and 15.
  const QByteArray line = stat.readAll();
  // The name may itself hold spaces and parentheses, so the split begins after the last one. Field
  // 3 is then at index 0, and fields 14 and 15 are at 11 and 12.
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) return -1;
  return fields[11].toLong() + fields[12].toLong();
}

// Idle is three equal readings in a row after the first, so at least 300 ms; a change starts the
// count again. A process that has exited gains no ticks either, so the wait ends for it too.
void WaitUntilIdle(pid_t pid) {
  long last = ProcessorTicks(pid);
  int quiet = 0;
  for (int attempt = 0; attempt < kIdleMaxPolls && quiet < kIdlePolls; ++attempt) {
    QThread::msleep(kIdlePollMs);
    const long now = ProcessorTicks(pid);
    quiet = now == last ? quiet + 1 : 0;
    last = now;
  }
}

// Resident kB of each mapping's file (or [heap], [stack], [anon] for anonymous memory).
std::map<QString, long> ResidentByMapping(pid_t pid) {
  QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
  std::map<QString, long> resident;
  if (!smaps.open(QIODevice::ReadOnly)) return resident;
  QString mapping;
  for (const QByteArray& line : smaps.readAll().split('\n')) {
    // Folding the padding between columns keeps empty fields out of the split. An empty line still
    // gives one empty field, so front() is valid.
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.front() == "Rss:" && fields.size() >= 2) {
      // Summed, since one file often has several mappings, for code, constants and writable data.
      // The name comes from the last mapping line read before this one.
      resident[mapping] += fields[1].toLong();
    } else if (fields.size() >= 5 && fields.front().contains('-') &&
               !fields.front().endsWith(':')) {
      // A mapping's first line: range, permissions, offset, device, inode and maybe a path.
      mapping = fields.size() < 6 ? QStringLiteral("[anon]")
                                  : QFileInfo(QString::fromLocal8Bit(fields[5])).fileName();
    }
  }
  return resident;
}

// The whole process's resident kB, as the kernel sums it.
long ResidentKilobytes(pid_t pid) {
  QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
  if (!rollup.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : rollup.readAll().split('\n')) {
    // "Rss:    5120 kB" gives 5120: first the label goes, then the padding, then the unit.
    if (line.startsWith("Rss:")) return line.mid(4).trimmed().split(' ').front().toLong();
  }
  return -1;
}

// Allows about 5 s after SIGTERM before SIGKILL. Either way waitpid collects the child, so no
// zombie stays behind.
void EndProcess(pid_t pid) {
  kill(pid, SIGTERM);
  for (int wait = 0; wait < 50; ++wait) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    QThread::msleep(100);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

std::vector<std::string> Strings(const QStringList& list) {
  std::vector<std::string> strings;
  for (const QString& text : list) strings.push_back(text.toStdString());
  return strings;
}

// The argument or environment array for posix_spawn, with the null pointer that ends it. It points
// into the strings, so they must stay alive and unchanged while it is used.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

XSession::XSession() {
  // Nothing is started without a folder, and Ready() stays false.
  if (!home_.isValid()) return;
  for (const char* folder : {"config", "state", "cache", "data", "runtime"}) {
    QDir(home_.path()).mkpath(QString::fromLatin1(folder));
  }
  // The XDG rules want a runtime folder that only its owner can use.
  QFile::setPermissions(home_.filePath(QStringLiteral("runtime")),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  for (int number = kFirstDisplay; number <= kLastDisplay; ++number) {
    if (StartServer(number)) break;
  }
  if (!display_.isEmpty()) StartBus();
}

XSession::~XSession() {
  // Both processes end here, before home_ is destroyed and removes the folders they were given.
  for (QProcess* process : {&bus_, &server_}) {
    process->terminate();
    if (!process->waitForFinished(5000)) process->kill();
    process->waitForFinished();
  }
}

bool XSession::StartServer(int number) {
  // A running X server keeps this lock file for its display, so a taken number is passed over
  // without starting anything.
  if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) return false;
  const QString display = QStringLiteral(":%1").arg(number);
  // Without -noreset the server starts over whenever its last client leaves, refusing
  // connections meanwhile.
  server_.start(QStringLiteral("Xvfb"),
                {display, QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                 QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                 QStringLiteral("1280x1024x24")});
  if (!server_.waitForStarted()) return false;
  const Clock::time_point deadline = Clock::now() + kServerWait;
  // Also ends as soon as the server exits, for instance because the number was taken in the
  // meantime.
  while (Clock::now() < deadline && server_.state() == QProcess::Running) {
    if (Connect(display)) {
      display_ = display;
      return true;
    }
    QThread::msleep(20);
  }
  // The same QProcess serves the next number, and it cannot start again while still running.
  server_.kill();
  server_.waitForFinished();
  return false;
}

void XSession::StartBus() {
  bus_.start(QStringLiteral("dbus-daemon"),
             {QStringLiteral("--session"), QStringLiteral("--nofork"),
              QStringLiteral("--print-address=1")});
  // The daemon prints its address as a line on standard output, descriptor 1. If that does not
  // come within 5 s, the address stays empty and Ready() is false.
  if (!bus_.waitForStarted() || !bus_.waitForReadyRead(5000)) return;
  bus_address_ = QString::fromLocal8Bit(bus_.readLine()).trimmed();
}

QStringList XSession::Environment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  environment.insert(QStringLiteral("DISPLAY"), display_);
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_address_);
  environment.insert(QStringLiteral("HOME"), home_.path());
  for (const auto& [name, folder] : {std::pair{"XDG_CONFIG_HOME", "config"},
                                     {"XDG_STATE_HOME", "state"},
                                     {"XDG_CACHE_HOME", "cache"},
                                     {"XDG_DATA_HOME", "data"},
                                     {"XDG_RUNTIME_DIR", "runtime"}}) {
    environment.insert(QString::fromLatin1(name), home_.filePath(QString::fromLatin1(folder)));
  }
  return environment.toStringList();
}

std::optional<WindowStart> MeasureWindowStart(const XSession& session, const QString& program,
                                              const QStringList& arguments) {
  const DisplayConnection display = Connect(session.Display());
  if (!display) return std::nullopt;
  // XSync makes sure the server has the request before the program starts; a window mapped earlier
  // would go unseen and the wait would run out.
  XSelectInput(display.get(), DefaultRootWindow(display.get()), SubstructureNotifyMask);
  XSync(display.get(), False);
  // Kept in named variables because argv and envp point into them until the spawn.
  std::vector<std::string> argument_strings = Strings(QStringList{program} + arguments);
  std::vector<std::string> environment_strings = Strings(session.Environment());
  std::vector<char*> argv = Pointers(argument_strings);
  std::vector<char*> envp = Pointers(environment_strings);
  const std::string path = program.toStdString();

  pid_t pid = 0;
  const Clock::time_point started = Clock::now();
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
    return std::nullopt;
  }
  const std::optional<Clock::time_point> mapped = WaitForMappedWindow(display.get(), pid);
  std::optional<WindowStart> start;
  if (mapped) {
    WaitUntilIdle(pid);
    WindowStart measured;
    measured.milliseconds = std::chrono::duration<double, std::milli>(*mapped - started).count();
    measured.resident_kilobytes = ResidentKilobytes(pid);
    measured.resident_by_mapping = ResidentByMapping(pid);
    // An unreadable total is -1, which leaves the result empty.
    if (measured.resident_kilobytes > 0) start = std::move(measured);
  }
  // Reached without a window as well, so the program does not outlive the call.
  EndProcess(pid);
  return start;
}

}  // namespace quindra::bench
