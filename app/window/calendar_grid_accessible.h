#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace quindra {

// The calendar grid as a screen reader meets it: a table of the days, each cell read by its
// words (its accessible text) with its visible text as the description, and one action that
// says what it does to the day: "Označi", "Odstrani oznako", or "Preklopi oznako" while the
// active mark is not known. Qt's own cells would name the action "Toggle", in English, and a
// translation of that would rename every other toggle in the program too.
//
// For QAccessible::installFactory; answers only for the calendar grid.
QAccessibleInterface* CalendarGridAccessibleFactory(const QString& class_name, QObject* object);

}  // namespace quindra
