#pragma once

#include <QUndoCommand>

#include "core/calendar_document.h"

namespace quindra {

// The whole record replaced in one step, as an import does; undo brings the earlier record
// back.
class ReplaceRecordCommand : public QUndoCommand {
 public:
  ReplaceRecordCommand(CalendarDocument& document, CycleRecord after, const QString& text);

  void redo() override;
  void undo() override;

 private:
  CalendarDocument& document_;
  CycleRecord before_;
  CycleRecord after_;
};

}  // namespace quindra
