#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <string>

#include "core/calendar_document.h"
#include "flow/prompts.h"
#include "storage/recovery_file.h"
#include "storage/secret_bytes.h"

namespace quindra {

class CalendarSession;

// Keeps the marks of a changed calendar in a recovery copy while its window runs, so that a
// crash, a kill or a power cut loses none shown for longer than a second. It follows the
// calendar's history and the name of its file: a change only starts a timer, and the copy is
// written when it runs, through the safe writer, outside the click; a calendar that matches
// its file again (saved, opened, emptied, undone) loses this window's copy.
class RecoveryCopy {
 public:
  // Without a directory no copy is kept. While the calendar holds a password, the copy is
  // sealed with the key of the calendar's file, so it lies no more readable on disk than the
  // file. The copy is the one follower of the commands' file name while it lives.
  RecoveryCopy(const CalendarDocument& document, CalendarSession& commands, Prompts& prompts,
               QString directory);
  ~RecoveryCopy();
  RecoveryCopy(const RecoveryCopy&) = delete;
  RecoveryCopy& operator=(const RecoveryCopy&) = delete;

  // A copy left by another window whose changes this window took over: it goes once this
  // window's own copy stands, or the calendar is saved. Several may be taken over.
  void Adopt(const QString& path);

  // The window closes with its calendar written, or its changes dropped by choice: the copies
  // go and no other comes. A copy kept for the next start stays.
  void Remove();
  // The window ends with marks not in their file: they are copied now, and the copy stays for
  // the next start. False when they could not be copied.
  bool KeepForNextStart();

  // The copy this window wrote last; empty when it has none.
  const QString& CopyPath() const { return written_path_; }
  static constexpr int kDelayMs = 500;

 private:
  // A changed calendar is copied within a second; an unchanged one loses its copy.
  void FollowChanges();
  void FollowFileName(const QString& calendar_name);
  bool Write();
  void RemoveFiles();

  const CalendarDocument& document_;
  CalendarSession& commands_;
  Prompts& prompts_;
  QString directory_;
  QString window_id_;
  RecoveryOwner owner_;
  QTimer timer_;
  QString calendar_name_;
  QString written_path_;
  // What the last copy held, before any sealing: sealed bytes differ at every write.
  SecretBytes written_plain_;
  SecretBytes written_base_;
  bool written_locked_ = false;
  QStringList adopted_paths_;
  bool stopped_ = false;
  bool kept_ = false;
  bool failure_shown_ = false;
};

}  // namespace quindra
