/*
 * Answers the export prompts with dialogs opened over a parent widget that it does not own.
 */
#pragma once

#include <QPointer>
#include <QWidget>

#include "app/window/export_prompts.h"

namespace quindra {

// The export and print dialogs of the window.
class DialogExportPrompts : public ExportPrompts {
 public:
  explicit DialogExportPrompts(QWidget* parent) : parent_(parent) {}

  std::optional<ExportTarget> ChooseExportFile(ExportFormat format, const QString& folder,
                                               const QString& suggested_name) override;
  void ShowPrintPreview(const DoctorSheet& sheet) override;

 private:
  // Turns null when the window is destroyed; a dialog then simply has no parent.
  QPointer<QWidget> parent_;
};

}  // namespace quindra
