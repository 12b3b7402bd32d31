#include "import/apple_health_parser.h"

#include <QXmlStreamReader>
#include <array>
#include <set>
#include <string>
#include <utility>

#include "import/broken_source.h"
#include "import/source_date.h"

namespace quindra {
namespace {

constexpr QStringView kCategoryPrefix = u"HKCategoryTypeIdentifier";
constexpr QStringView kMenstrualFlow = u"HKCategoryTypeIdentifierMenstrualFlow";
constexpr QStringView kCervicalMucus = u"HKCategoryTypeIdentifierCervicalMucusQuality";
constexpr QStringView kBasalTemperature = u"HKQuantityTypeIdentifierBasalBodyTemperature";

// How often, in tokens, keep_going is asked: often enough for a progress dialog, rarely enough
// to cost nothing.
constexpr int kTokensPerCheck = 1 << 14;

struct TypeKind {
  QStringView Type;
  ObservationKind Kind;
};

// Category records whose kind does not depend on their value; the flow and the mucus do.
constexpr std::array<TypeKind, 15> kTypeKinds = {{
    {u"HKCategoryTypeIdentifierIntermenstrualBleeding", ObservationKind::kSpotting},
    {u"HKCategoryTypeIdentifierOvulationTestResult", ObservationKind::kOvulationTest},
    {u"HKCategoryTypeIdentifierSexualActivity", ObservationKind::kSex},
    {u"HKCategoryTypeIdentifierContraceptive", ObservationKind::kMedication},
    {u"HKCategoryTypeIdentifierPregnancyTestResult", ObservationKind::kOther},
    {u"HKCategoryTypeIdentifierProgesteroneTestResult", ObservationKind::kOther},
    {u"HKCategoryTypeIdentifierPregnancy", ObservationKind::kOther},
    {u"HKCategoryTypeIdentifierLactation", ObservationKind::kOther},
    {u"HKCategoryTypeIdentifierAbdominalCramps", ObservationKind::kPain},
    {u"HKCategoryTypeIdentifierBreastPain", ObservationKind::kPain},
    {u"HKCategoryTypeIdentifierBloating", ObservationKind::kPain},
    {u"HKCategoryTypeIdentifierLowerBackPain", ObservationKind::kPain},
    {u"HKCategoryTypeIdentifierPelvicPain", ObservationKind::kPain},
    {u"HKCategoryTypeIdentifierAcne", ObservationKind::kPain},
    {u"HKCategoryTypeIdentifierMoodChanges", ObservationKind::kMood},
}};

// Flow values end in Unspecified, Light, Medium, Heavy or None (MenstrualFlow… and, since
// iOS 18, VaginalBleeding…); old exports wrote their numbers 1 to 5.
ObservationKind FlowKind(QStringView value) {
  if (value.endsWith(u"None") || value == u"5") return ObservationKind::kNoBleeding;
  if (value.endsWith(u"Unspecified") || value.endsWith(u"Light") || value.endsWith(u"Medium") ||
      value.endsWith(u"Heavy") || value == u"1" || value == u"2" || value == u"3" ||
      value == u"4") {
    return ObservationKind::kBleeding;
  }
  return ObservationKind::kOther;
}

ObservationKind MucusKind(QStringView value) {
  return value.endsWith(u"Dry") || value == u"1" ? ObservationKind::kNoDischarge
                                                 : ObservationKind::kDischarge;
}

// Reads the record's children; true when one says that a cycle starts on its day.
bool StartsCycle(QXmlStreamReader& xml) {
  bool starts = false;
  while (xml.readNextStartElement()) {
    if (xml.name() == u"MetadataEntry") {
      const QXmlStreamAttributes attributes = xml.attributes();
      if (attributes.value(QLatin1String("key")) == u"HKMenstrualCycleStart" &&
          attributes.value(QLatin1String("value")) == u"1") {
        starts = true;
      }
    }
    xml.skipCurrentElement();
  }
  return starts;
}

std::optional<ObservationKind> KindOf(QStringView type, QStringView value) {
  if (type == kMenstrualFlow) return FlowKind(value);
  if (type == kCervicalMucus) return MucusKind(value);
  if (type == kBasalTemperature) return ObservationKind::kTemperature;
  if (!type.startsWith(kCategoryPrefix)) return std::nullopt;
  for (const TypeKind& entry : kTypeKinds) {
    if (type == entry.Type) return entry.Kind;
  }
  return std::nullopt;
}

// What the export said so far, a day and a kind at a time: a phone writes a flow record for every
// hour of some days, and an export of years holds millions, of which each day needs one.
class DayState {
 public:
  void Add(Observation observation) {
    if (observation.Day) {
      const auto key = std::pair{*observation.Day, observation.Kind};
      if (!seen_.insert(key).second) return;
    } else if (!texts_seen_.insert({observation.DateText, observation.Kind}).second ||
               texts_seen_.size() > kMaxUndatedTexts) {
      return;
    }
    out_.push_back(std::move(observation));
  }

  Observations Take() && { return std::move(out_); }

 private:
  // Records whose date is no date are shown by their text; this many different texts are kept.
  static constexpr std::size_t kMaxUndatedTexts = 1000;

  std::set<std::pair<DayCount32, ObservationKind>> seen_;
  std::set<std::pair<std::string, ObservationKind>> texts_seen_;
  Observations out_;
};

void TakeRecord(QXmlStreamReader& xml, DayState& out) {
  const QXmlStreamAttributes attributes = xml.attributes();
  const QStringView type = attributes.value(QLatin1String("type"));
  std::optional<ObservationKind> kind = KindOf(type, attributes.value(QLatin1String("value")));
  if (!kind) {
    xml.skipCurrentElement();
    return;
  }
  const std::string date = attributes.value(QLatin1String("startDate")).toString().toStdString();
  if (type == kMenstrualFlow) {
    if (StartsCycle(xml)) kind = ObservationKind::kPeriodStart;
  } else {
    xml.skipCurrentElement();
  }
  out.Add(Observed(IsoDatePrefix(date), *kind, date));
}

}  // namespace

bool IsAppleHealthHead(std::string_view head) {
  return head.find("<!DOCTYPE HealthData") != std::string_view::npos ||
         head.find("<HealthData") != std::string_view::npos;
}

Observations ParseAppleHealth(QIODevice& device, const KeepGoingFn& keep_going) {
  QXmlStreamReader xml(&device);
  DayState out;
  if (!xml.readNextStartElement() || xml.name() != u"HealthData") {
    if (xml.hasError()) {
      throw BrokenSource("besedilo XML ni pravilno", static_cast<int>(xml.lineNumber()),
                         static_cast<int>(xml.columnNumber()));
    }
    throw BrokenSource("ni podatkov HealthData", static_cast<int>(xml.lineNumber()));
  }
  int tokens = 0;
  while (xml.readNextStartElement()) {
    if (xml.name() == u"Record") {
      TakeRecord(xml, out);
    } else {
      xml.skipCurrentElement();
    }
    if (++tokens == kTokensPerCheck) {
      tokens = 0;
      if (keep_going && !keep_going()) throw ImportCancelled{};
    }
  }
  if (xml.hasError()) {
    throw BrokenSource(xml.error() == QXmlStreamReader::PrematureEndOfDocumentError
                           ? "datoteka se prezgodaj konča"
                           : "besedilo XML ni pravilno",
                       static_cast<int>(xml.lineNumber()), static_cast<int>(xml.columnNumber()));
  }
  return std::move(out).Take();
}

}  // namespace quindra
