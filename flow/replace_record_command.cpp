/*
 * Keeps the record as it stood at construction beside its replacement, so the command must be
 * built before the document changes; redo and undo write one back.
 */
#include "flow/replace_record_command.h"

#include <utility>

namespace quindra {

ReplaceRecordCommand::ReplaceRecordCommand(CalendarDocument& document, CycleRecord after,
                                           const QString& text)
    : document_(document), before_(document.Record()), after_(std::move(after)) {
  setText(text);
}

void ReplaceRecordCommand::redo() { document_.ReplaceRecord(after_); }

void ReplaceRecordCommand::undo() { document_.ReplaceRecord(before_); }

}  // namespace quindra
