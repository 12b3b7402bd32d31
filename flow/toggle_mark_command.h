#pragma once

#include <QUndoCommand>
#include <vector>

#include "core/calendar_document.h"

namespace quindra {

// A mark toggled on a day, or a run of key moves that toggled one kind of mark on each day
// reached. Undo takes the toggles back exactly, last first.
class ToggleMarkCommand : public QUndoCommand {
 public:
  // `run` numbers a run of key moves; 0 for a click, which merges with nothing.
  ToggleMarkCommand(CalendarDocument& document, DayNumber day, MarkKind kind, int run);

  void redo() override;
  void undo() override;
  int id() const override;
  bool mergeWith(const QUndoCommand* other) override;

 private:
  void UpdateText();

  CalendarDocument& document_;
  MarkKind kind_;
  int run_;
  std::vector<DayNumber> days_;
  std::vector<MarkEdit> edits_;  // as the last redo made them
};

// The undo item's words for the days of a step: "M 16. 12. 2026", or the first and last day
// of a run, "M 10. 12. 2026 – 16. 12. 2026".
QString ToggleStepText(MarkKind kind, DayNumber first, DayNumber last);

}  // namespace quindra
