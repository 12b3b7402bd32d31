#pragma once

#include <QString>

#include "core/cycle_record.h"
#include "storage/calendar_file.h"
#include "storage/prompts.h"
#include "storage/settings_file.h"

namespace quindra {

// What the file commands need of the window: its dialogs, and the parts of it that show the
// document. Tests implement it with a fake that queues answers.
class DocumentWindow : public Prompts {
 public:
  virtual void SetCaption(const QString& caption) = 0;

  virtual ReportTab ActiveReportTab() const = 0;
  virtual void SetActiveReportTab(ReportTab tab) = 0;

  // After a record was loaded: statistics, predictions, both reports, then the grid.
  virtual void RecomputeAndRefresh() = 0;
  virtual void FillGrid() = 0;
  virtual void ClearReports() = 0;
};

// The caption for a calendar file name: "Quindra", or "Quindra - " and the name without its
// directory, its extension replaced by one blank.
QString CaptionForFileName(const QString& file_name);

// New, Open, Save, Save as and closing, with the file name and the modified flag they share.
class DocumentCommands {
 public:
  DocumentCommands(CycleRecord& record, DocumentWindow& window);

  const QString& CurrentFileName() const { return current_file_name_; }
  void SetCurrentFileName(const QString& name) { current_file_name_ = name; }
  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

  void UpdateCaption();

  void New();
  void Open();
  void Save();
  void SaveAs();

  // Start-up: reads the named calendar. A file that does not exist is passed over and its
  // name kept; something else that cannot be opened is passed over without its name; a file
  // that cannot be read whole is reported and neither it nor its name is taken; an empty name
  // reads nothing. Ends with the grid filled, the caption and a clear modified flag.
  void LoadAtStartup(const QString& file_name);

  // Saves the calendar and then the settings. Returns false when the window must stay open
  // (the calendar could not be written).
  bool Close(const QString& settings_path, const DisplayOptions& options);

 private:
  // A cancelled dialog lets New and closing go on; a failed write stops them.
  enum class SaveOutcome { kSaved, kCancelled, kFailed };

  // Shows the save dialog and writes there.
  SaveOutcome SaveUnderChosenName();
  // Writes the record; shows the error and returns false on failure.
  bool WriteTo(const QString& file_name);
  // Reads the file and takes it over only when read whole.
  bool LoadFile(const QString& file_name);

  CycleRecord& record_;
  DocumentWindow& window_;
  QString current_file_name_;
  bool modified_ = false;
};

}  // namespace quindra
