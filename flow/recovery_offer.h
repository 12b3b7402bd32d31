#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/calendar_document.h"
#include "core/day_field_changes.h"
#include "flow/calendar_session.h"
#include "flow/prompts.h"

namespace quindra {

// What a restore would change, in lines of their own: "Obnovi doda 2 oznaki: M 3. 11. 2026,
// o 17. 11. 2026." and "Obnovi odstrani 1 oznako: …", each by date, the first ten named and the
// rest counted ("in še 5").
QString RestoreChangesText(const std::vector<FieldChange>& changes);

// Start-up, after the calendar is loaded: offers, one after another, each recovery copy that a
// window left behind when it ended before saving, for this calendar or for one without a name,
// to restore, keep for later or delete; keeping is the safe answer. Obnovi applies the copy's
// own changes (against the file it began from; an old copy without one only adds) onto the
// calendar as it is now, as one step that Undo takes back, so nothing saved since and no copy
// restored before is lost; the offer names what it adds and removes. A copy whose changes the
// calendar has already goes unasked, a copy whose window still runs is left alone, and a copy
// that cannot be read is named with the reason and may be deleted. A copy without a name is
// restored as a calendar without a name, in place of a named one still unchanged.
// Returns the copies whose changes the window took over, which the window's own copy replaces.
QStringList OfferRecoveryCopies(const QString& directory, CalendarSession& commands,
                                CalendarDocument& document, Prompts& prompts);

}  // namespace quindra
