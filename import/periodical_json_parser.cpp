/*
 * Turns a JSON array of named sections into observations. ParsePeriodicalJson insists on a data
 * section, takes its events first and then the notes and symptoms, while IsPeriodicalJson only
 * judges the shape of a document. All observations are made in Add, which keeps the source's text
 * when it is not a date, so such an entry is counted later instead of lost.
 */
#include "import/periodical_json_parser.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <string>

#include "import/broken_source.h"
#include "import/json_source.h"
#include "import/source_date.h"

namespace quindra {
namespace {

// The sections stand at the top of the array; a long array of something else is not looked
// through.
constexpr qsizetype kMaxSections = 8;

// A missing section comes back as an empty array, which is why notes and symptoms may be absent
// without an error.
QJsonArray Section(const QJsonDocument& document, const char* name) {
  const QJsonArray sections = document.array();
  for (qsizetype i = 0; i < std::min(sections.size(), kMaxSections); ++i) {
    const QJsonValue section = sections.at(i).toObject().value(QLatin1String(name));
    if (section.isArray()) return section.toArray();
  }
  return {};
}

// Asks only for the key, whatever its value is, so it also finds sections that are not arrays.
bool HasSection(const QJsonDocument& document, const char* name) {
  const QJsonArray sections = document.array();
  for (qsizetype i = 0; i < std::min(sections.size(), kMaxSections); ++i) {
    if (sections.at(i).toObject().contains(QLatin1String(name))) return true;
  }
  return false;
}

void Add(const QJsonObject& entry, ObservationKind kind, Observations& out) {
  const std::string date = JsonText(entry.value(QLatin1String("eventdate"))).toStdString();
  out.push_back(Observed(CompactDate(date), kind, date));
}

// A missing field, an empty text and exactly "0" all mean that nothing was recorded.
bool Recorded(const QJsonObject& entry, const char* field) {
  const QString text = JsonText(entry.value(QLatin1String(field)));
  return !text.isEmpty() && text != QLatin1String("0");
}

// One event can give several observations of the same day: type "1" with a temperature of "36.5"
// gives a period start and a temperature. Type "0" with no other field gives none.
void TakeEvent(const QJsonObject& event, Observations& out) {
  const QString type = JsonText(event.value(QLatin1String("eventtype")));
  if (type == QLatin1String("1")) Add(event, ObservationKind::kPeriodStart, out);
  if (type == QLatin1String("2")) Add(event, ObservationKind::kBleeding, out);
  if (Recorded(event, "eventtemp")) Add(event, ObservationKind::kTemperature, out);
  // The cervix observation: its scale is the app's own, so it is counted, not guessed at.
  if (Recorded(event, "eventcvx")) Add(event, ObservationKind::kOther, out);
}

void TakeAll(const QJsonArray& entries, ObservationKind kind, Observations& out) {
  for (const QJsonValue& item : entries) Add(item.toObject(), kind, out);
}

}  // namespace

// The order matters: an empty array has no section, so the test ends before first(), which must
// not be called on an empty array. A first element with a "type" key marks another kind of
// document.
bool IsPeriodicalJson(const QJsonDocument& document) {
  return document.isArray() && (HasSection(document, "version") || HasSection(document, "data")) &&
         !document.array().first().toObject().contains(QLatin1String("type"));
}

Observations ParsePeriodicalJson(const QJsonDocument& document) {
  if (!document.isArray() || !HasSection(document, "data")) {
    throw BrokenSource("ni razdelka data");
  }
  Observations out;
  for (const QJsonValue& item : Section(document, "data")) TakeEvent(item.toObject(), out);
  TakeAll(Section(document, "notes"), ObservationKind::kNote, out);
  TakeAll(Section(document, "symptoms"), ObservationKind::kPain, out);
  return out;
}

}  // namespace quindra
