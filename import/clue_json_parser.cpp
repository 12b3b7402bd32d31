/*
 * Turns a parsed JSON document into observations, whether its entries are single measurements or
 * whole days. ParseClueJson takes the entry list from Entries and sends each entry by its keys to
 * TakeMeasurement, which adds one observation, or to TakeDay, which adds one for each type key.
 * Both let KindOf choose the kind: a few types are judged by the options in their value, the
 * others by a fixed table. IsClueJson uses the same list and the same key tests, but looks only at
 * the first entry.
 */
#include "import/clue_json_parser.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <array>

#include "import/broken_source.h"
#include "import/json_source.h"
#include "import/source_date.h"

namespace quindra {
namespace {

// A row of the table KindOf searches after normalizing the type, so Type has to be written in
// lower case with underscores or it never matches.
struct TypeKind {
  const char* Type;
  ObservationKind Kind;
};

// Types whose kind does not depend on their value.
constexpr std::array<TypeKind, 22> kTypeKinds = {{
    {"spotting", ObservationKind::kSpotting},
    {"bbt", ObservationKind::kTemperature},
    {"temperature", ObservationKind::kTemperature},
    {"pain", ObservationKind::kPain},
    {"symptoms", ObservationKind::kPain},
    {"digestion", ObservationKind::kPain},
    {"skin", ObservationKind::kPain},
    {"hair", ObservationKind::kPain},
    {"feelings", ObservationKind::kMood},
    {"emotions", ObservationKind::kMood},
    {"mind", ObservationKind::kMood},
    {"mood", ObservationKind::kMood},
    {"energy", ObservationKind::kMood},
    {"sex", ObservationKind::kSex},
    {"sex_life", ObservationKind::kSex},
    {"sex_drive", ObservationKind::kSex},
    {"pill", ObservationKind::kMedication},
    {"medication", ObservationKind::kMedication},
    {"birth_control", ObservationKind::kMedication},
    {"contraception", ObservationKind::kMedication},
    {"notes", ObservationKind::kNote},
    {"note", ObservationKind::kNote},
}};

// Brings spellings together before they are compared: " Very Heavy" and "very-heavy" both become
// "very_heavy". Each blank or hyphen gives its own underscore; runs are not merged.
QString Normalized(const QString& text) {
  QString normal = text.trimmed().toLower();
  normal.replace(QLatin1Char('-'), QLatin1Char('_'));
  normal.replace(QLatin1Char(' '), QLatin1Char('_'));
  return normal;
}

// Flattens a value into normalized texts, calling itself for array items: [{"option": "Heavy"},
// "light"] gives heavy and light. An object without "option" adds nothing.
void AppendOptions(const QJsonValue& value, QStringList& options) {
  if (value.isArray()) {
    for (const QJsonValue& item : value.toArray()) AppendOptions(item, options);
  } else if (value.isObject()) {
    const QJsonObject object = value.toObject();
    if (object.contains(QLatin1String("option"))) {
      options.append(Normalized(JsonText(object.value(QLatin1String("option")))));
    }
  } else if (!JsonText(value).isEmpty()) {
    options.append(Normalized(JsonText(value)));
  }
}

// Flow wins over spotting whatever the order, so {spotting, light} is kBleeding. That is why all
// options are searched for flow before spotting is tried. An empty list gives kOther.
ObservationKind PeriodKind(const QStringList& options) {
  static const QStringList kBleeding = {QStringLiteral("light"), QStringLiteral("medium"),
                                        QStringLiteral("heavy"), QStringLiteral("very_heavy")};
  for (const QString& option : options) {
    if (kBleeding.contains(option)) return ObservationKind::kBleeding;
  }
  if (options.contains(QStringLiteral("spotting"))) return ObservationKind::kSpotting;
  return ObservationKind::kOther;
}

// One option other than none and dry is enough: {dry, creamy} is kDischarge. An empty list also
// ends as kNoDischarge.
ObservationKind DischargeKind(const QStringList& options) {
  for (const QString& option : options) {
    if (option != QLatin1String("none") && option != QLatin1String("dry")) {
      return ObservationKind::kDischarge;
    }
  }
  return ObservationKind::kNoDischarge;
}

// Only the start of an option is compared, so whatever follows "ovulation" in it does not change
// the kind.
ObservationKind TestKind(const QStringList& options) {
  for (const QString& option : options) {
    if (option.startsWith(QLatin1String("ovulation"))) return ObservationKind::kOvulationTest;
  }
  return ObservationKind::kOther;
}

QStringList Options(const QJsonValue& value) {
  QStringList options;
  AppendOptions(value, options);
  return options;
}

// Types judged by their value are handled before the table, which knows nothing of values. A type
// found in neither place becomes kOther, so the entry still yields an observation.
ObservationKind KindOf(const QString& raw_type, const QJsonValue& value) {
  const QString type = Normalized(raw_type);
  if (type == QLatin1String("period")) return PeriodKind(Options(value));
  if (type == QLatin1String("discharge") || type == QLatin1String("fluid") ||
      type == QLatin1String("cervical_mucus") || type == QLatin1String("mucus")) {
    return DischargeKind(Options(value));
  }
  if (type == QLatin1String("tests") || type == QLatin1String("ovulation_test")) {
    return TestKind(Options(value));
  }
  for (const TypeKind& entry : kTypeKinds) {
    if (type == QLatin1String(entry.Type)) return entry.Kind;
  }
  return ObservationKind::kOther;
}

// The flag may stand on the entry or inside the value. On a day entry the outer flag excludes
// every observation of that day, the inner one only its own.
bool IsExcluded(const QJsonObject& entry, const QJsonValue& value) {
  return JsonTruthy(entry.value(QLatin1String("excluded"))) ||
         (value.isObject() && JsonTruthy(value.toObject().value(QLatin1String("excluded"))));
}

void Add(const QString& date_text, ObservationKind kind, bool excluded, Observations& out) {
  const std::string date = date_text.toStdString();
  out.push_back(Observed(IsoDatePrefix(date), kind, date));
  out.back().Excluded = excluded;
}

// Gives one observation however many options the value lists; they only help to choose the kind.
void TakeMeasurement(const QJsonObject& entry, Observations& out) {
  const QJsonValue value = entry.value(QLatin1String("value"));
  Add(JsonText(entry.value(QLatin1String("date"))),
      KindOf(JsonText(entry.value(QLatin1String("type"))), value), IsExcluded(entry, value), out);
}

// A .cluedata day: every key but "day" is a type.
void TakeDay(const QJsonObject& entry, Observations& out) {
  const QString date = JsonText(entry.value(QLatin1String("day")));
  for (auto field = entry.begin(); field != entry.end(); ++field) {
    // The day's own "excluded" flag is no type either; IsExcluded reads it for each observation
    // below.
    if (field.key() == QLatin1String("day") || field.key() == QLatin1String("excluded")) continue;
    Add(date, KindOf(field.key(), field.value()), IsExcluded(entry, field.value()), out);
  }
}

// Qt returns an empty object or array when the type does not fit, so a document without a "data"
// list gives no entries instead of failing.
QJsonArray Entries(const QJsonDocument& document) {
  if (document.isArray()) return document.array();
  return document.object().value(QLatin1String("data")).toArray();
}

bool IsMeasurement(const QJsonObject& entry) {
  return entry.contains(QLatin1String("type")) && entry.contains(QLatin1String("date"));
}

bool IsClueDay(const QJsonObject& entry) { return entry.contains(QLatin1String("day")); }

}  // namespace

bool IsClueJson(const QJsonDocument& document) {
  const QJsonArray entries = Entries(document);
  if (entries.isEmpty()) {
    // With no entry to look at, only the "data" list can speak for the format: {"data": []} is
    // accepted, a bare [] is not.
    return document.isObject() && document.object().value(QLatin1String("data")).isArray();
  }
  // A first item that is no object becomes an empty one and fails both tests.
  const QJsonObject first = entries.first().toObject();
  return IsMeasurement(first) || IsClueDay(first);
}

Observations ParseClueJson(const QJsonDocument& document) {
  // Entries cannot tell a missing list from an empty one, so this is checked first: {} throws,
  // while {"data": []} gives no observations.
  if (!document.isArray() && !document.object().value(QLatin1String("data")).isArray()) {
    throw BrokenSource("ni seznama meritev (measurements) ali dni (data)");
  }
  const QJsonArray entries = Entries(document);
  Observations out;
  // One per entry is only a starting size; a day entry may add several.
  out.reserve(static_cast<std::size_t>(entries.size()));
  for (const QJsonValue& item : entries) {
    const QJsonObject entry = item.toObject();
    // An entry with both "type" and "date" counts as a measurement even if it also has "day". One
    // that fits neither shape is passed over.
    if (IsMeasurement(entry)) {
      TakeMeasurement(entry, out);
    } else if (IsClueDay(entry)) {
      TakeDay(entry, out);
    }
  }
  return out;
}

}  // namespace quindra
