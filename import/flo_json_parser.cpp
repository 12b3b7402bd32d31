/*
 * Turns a JSON object of named lists into observations. ParseFloJson goes through the members of
 * the object chosen by Data and skips those that are no arrays. The list "cycles" goes to
 * TakeCycles and gives period starts; any other goes to TakeEvents, where EventKind picks a kind
 * from the entry's category or the list's name. A deleted entry keeps its place in the result as
 * kDeleted.
 */
#include "import/flo_json_parser.h"

#include <QJsonArray>
#include <QJsonObject>
#include <string>

#include "import/broken_source.h"
#include "import/json_source.h"
#include "import/source_date.h"

namespace quindra {
namespace {

// Without an "operationalData" object the lists are looked for at the top level, which is where
// IsFloJson also accepts "cycles".
QJsonObject Data(const QJsonDocument& document) {
  const QJsonObject top = document.object();
  const QJsonValue operational = top.value(QLatin1String("operationalData"));
  return operational.isObject() ? operational.toObject() : top;
}

void Add(const QJsonValue& date_value, ObservationKind kind, Observations& out) {
  const std::string date = JsonText(date_value).toStdString();
  out.push_back(Observed(IsoDatePrefix(date), kind, date));
}

bool Contains(const QString& text, const char* part) {
  return text.contains(QLatin1String(part), Qt::CaseInsensitive);
}

// Matches parts of words without regard to case, and the first match wins, so the order of the
// tests matters.
ObservationKind EventKind(const QJsonObject& event, const QString& list_name) {
  const QString category = JsonText(event.value(QLatin1String("category")));
  const QString subcategory = JsonText(event.value(QLatin1String("subcategory")));
  // The list's name stands in only when the entry has no category. In a list named "notes" such an
  // entry becomes kNote; in "point_events_manual_v2" it matches nothing and ends as kOther.
  const QString what = category.isEmpty() ? list_name : category;
  // Category Ovulation records an ovulation; OvulationTest, a test that only foretells one.
  if (Contains(what, "ovulation")) {
    return Contains(what, "test") ? ObservationKind::kOvulationTest : ObservationKind::kOvulation;
  }
  // Here the subcategory decides: one containing "none" or "dry" means no discharge, and anything
  // else, even an empty one, means discharge.
  if (Contains(what, "discharge") || Contains(what, "mucus")) {
    return Contains(subcategory, "none") || Contains(subcategory, "dry")
               ? ObservationKind::kNoDischarge
               : ObservationKind::kDischarge;
  }
  if (Contains(what, "spotting")) return ObservationKind::kSpotting;
  if (Contains(what, "note")) return ObservationKind::kNote;
  if (Contains(what, "temperature")) return ObservationKind::kTemperature;
  if (Contains(what, "mood") || Contains(what, "emotion")) return ObservationKind::kMood;
  if (Contains(what, "sex")) return ObservationKind::kSex;
  if (Contains(what, "pill") || Contains(what, "medic") || Contains(what, "contracep")) {
    return ObservationKind::kMedication;
  }
  if (Contains(what, "symptom") || Contains(what, "pain")) return ObservationKind::kPain;
  return ObservationKind::kOther;
}

void TakeCycles(const QJsonArray& cycles, Observations& out) {
  for (const QJsonValue& item : cycles) {
    const QJsonObject cycle = item.toObject();
    const QJsonValue start = cycle.value(QLatin1String("period_start_date"));
    // A cycle without a start date has nothing to place on a day, so it is dropped before its
    // deleted flag is read.
    if (start.isUndefined() || start.isNull()) continue;
    Add(start,
        JsonTruthy(cycle.value(QLatin1String("deleted"))) ? ObservationKind::kDeleted
                                                          : ObservationKind::kPeriodStart,
        out);
  }
}

// Any other list of dated entries: point events, notes and whatever a later version adds.
void TakeEvents(const QString& list_name, const QJsonArray& events, Observations& out) {
  for (const QJsonValue& item : events) {
    const QJsonObject event = item.toObject();
    const QJsonValue date = event.value(QLatin1String("date"));
    if (date.isUndefined()) continue;
    Add(date,
        JsonTruthy(event.value(QLatin1String("deleted"))) ? ObservationKind::kDeleted
                                                          : EventKind(event, list_name),
        out);
  }
}

}  // namespace

// One of the three marks is enough. A bare array is refused at once, as all of them are keys of an
// object.
bool IsFloJson(const QJsonDocument& document) {
  if (!document.isObject()) return false;
  const QJsonObject top = document.object();
  return top.value(QLatin1String("operationalData")).isObject() ||
         top.value(QLatin1String("cycles")).isArray() ||
         top.value(QLatin1String("point_events_manual_v2")).isArray();
}

Observations ParseFloJson(const QJsonDocument& document) {
  if (!IsFloJson(document)) throw BrokenSource("ni podatkov operationalData");
  const QJsonObject data = Data(document);
  Observations out;
  for (auto list = data.begin(); list != data.end(); ++list) {
    // Settings and other single values beside the lists are passed over.
    if (!list.value().isArray()) continue;
    if (list.key() == QLatin1String("cycles")) {
      TakeCycles(list.value().toArray(), out);
    } else {
      TakeEvents(list.key(), list.value().toArray(), out);
    }
  }
  return out;
}

}  // namespace quindra
