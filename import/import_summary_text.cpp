/*
 * Writes the Slovenian text of an import summary from its counts, its span and its skipped groups.
 * ImportSummaryText puts the lines together from top to bottom, and SkippedGroupTitle words one
 * group by joining the words for its kind with the words for its reason. The reason kNotImported
 * has no wording of its own: it depends on the kind, so both word tables matter when a kind is
 * added. The file name and date texts from the source pass through VisibleText before they are
 * shown.
 */
#include "import/import_summary_text.h"

#include <QStringList>

#include "storage/visible_text.h"

namespace quindra {
namespace {

// The switch has no default, so a compiler can warn about a new kind without words; kOther leaves
// it for the general wording at the end.
QString KindWords(ObservationKind kind) {
  switch (kind) {
    case ObservationKind::kPeriodStart:
      return QStringLiteral("prvi dnevi menstruacije");
    case ObservationKind::kBleeding:
      return QStringLiteral("dnevi menstruacije");
    case ObservationKind::kSpotting:
      return QStringLiteral("madeži");
    case ObservationKind::kNoBleeding:
      return QStringLiteral("dnevi brez krvavitve");
    case ObservationKind::kDischarge:
      return QStringLiteral("izcedek");
    case ObservationKind::kNoDischarge:
      return QStringLiteral("dnevi brez izcedka");
    case ObservationKind::kOwnMark:
      return QStringLiteral("oznake");
    case ObservationKind::kOvulation:
      return QStringLiteral("ovulacije");
    case ObservationKind::kOvulationTest:
      return QStringLiteral("testi ovulacije");
    case ObservationKind::kTemperature:
      return QStringLiteral("temperatura");
    case ObservationKind::kNote:
      return QStringLiteral("zapiski");
    case ObservationKind::kMood:
      return QStringLiteral("razpoloženje in energija");
    case ObservationKind::kPain:
      return QStringLiteral("bolečine in drugi simptomi");
    case ObservationKind::kSex:
      return QStringLiteral("spolnost");
    case ObservationKind::kMedication:
      return QStringLiteral("zdravila in kontracepcija");
    case ObservationKind::kDeleted:
      return QStringLiteral("izbrisani zapisi");
    case ObservationKind::kOther:
      break;
  }
  return QStringLiteral("drugi zapisi");
}

// Why a kind the calendar does not record was left out.
QString NotImportedReason(ObservationKind kind) {
  // Kinds that usually become marks have no case here, because RuleRun does not skip them with
  // kNotImported; a new skipped kind gets the general wording unless it is listed.
  switch (kind) {
    case ObservationKind::kBleeding:
      return QStringLiteral("koledar zapiše le prvi dan");
    case ObservationKind::kSpotting:
      return QStringLiteral("ne začnejo menstruacije");
    case ObservationKind::kOvulationTest:
      return QStringLiteral("pozitiven test ovulacijo le napove");
    case ObservationKind::kDeleted:
      return QStringLiteral("izbrisani v izvornem programu");
    case ObservationKind::kNoBleeding:
    case ObservationKind::kNoDischarge:
      return QStringLiteral("ni česa zapisati");
    default:
      return QStringLiteral("koledar jih ne vodi");
  }
}

QString ReasonWords(const SkippedGroup& group) {
  switch (group.Reason) {
    case SkipReason::kNotImported:
      return NotImportedReason(group.Kind);
    case SkipReason::kExcluded:
      return QStringLiteral("dan je izključen");
    case SkipReason::kInvalidDate:
      return QStringLiteral("datum ni veljaven");
    case SkipReason::kBefore1900:
      return QStringLiteral("datum pred letom 1900");
    case SkipReason::kAfter2100:
      return QStringLiteral("datum po letu 2100");
    case SkipReason::kFuture:
      return QStringLiteral("datum v prihodnosti");
    case SkipReason::kBeyondCalendar:
      return QStringLiteral("datum po 4. 6. 2079, zadnjem dnevu koledarja");
  }
  // Each reason returns above; only a value outside the enum would reach this and leave the title
  // empty after its dash.
  return {};
}

QString SampleText(const SkipSample& sample) {
  if (sample.Day) return SlovenianDate(*sample.Day);
  // Only for a sample without a day: the source's own text in quotes, of which Observed kept at
  // most 40 bytes.
  return QStringLiteral("»%1«").arg(VisibleText(QString::fromUtf8(sample.Text)));
}

// The arguments go in one after another, so a title must hold no place marker such as %2, or the
// next count would land in it. Both callers pass fixed words.
QString CountsLine(const QString& title, const MarkCounts& counts) {
  return QStringLiteral("%1: dodano %2, že v koledarju %3\n")
      .arg(title)
      .arg(counts.Added)
      .arg(counts.AlreadyThere);
}

}  // namespace

QString SlovenianDate(DayCount32 day) {
  const CivilDate date = ToCivilDate(day);
  return QStringLiteral("%1. %2. %3").arg(date.day).arg(date.month).arg(date.year);
}

QString SkippedGroupTitle(const SkippedGroup& group) {
  // Spotting that was not imported reads "madeži – ne začnejo menstruacije".
  return QStringLiteral("%1 – %2").arg(KindWords(group.Kind), ReasonWords(group));
}

QString ImportSummaryText(const QString& file_name, const ImportSummary& summary) {
  // Both texts go in with a single arg call, so a file name that contains "%2" is shown as it is
  // and not filled with the format's title. The title is a string_view, hence its size is passed
  // along instead of relying on a closing null.
  QString text =
      QStringLiteral("Uvoz iz »%1« (%2)\n")
          .arg(VisibleText(file_name),
               QString::fromUtf8(SourceFormatTitle(summary.Format).data(),
                                 static_cast<qsizetype>(SourceFormatTitle(summary.Format).size())));
  text += CountsLine(QStringLiteral("Prvi dnevi menstruacije"), summary.FirstDays);
  text += CountsLine(QStringLiteral("Druge oznake"), summary.OtherMarks);
  // A source without a dated record of the cycle has no span, and the line is then left out.
  if (summary.FirstDay && summary.LastDay) {
    text += QStringLiteral("Obdobje: %1 – %2\n")
                .arg(SlovenianDate(*summary.FirstDay), SlovenianDate(*summary.LastDay));
  }
  if (summary.Skipped.empty()) return text + QStringLiteral("Izpuščeno: nič\n");
  text += QStringLiteral("Izpuščeno:\n");
  for (const SkippedGroup& group : summary.Skipped) {
    QStringList samples;
    for (const SkipSample& sample : group.Samples) samples.append(SampleText(sample));
    // The group holds only its earliest samples, so a larger count means there are others: 5
    // skipped days with 3 samples end in ", …", while 3 with 3 samples do not.
    const bool more = group.Count > static_cast<int>(group.Samples.size());
    // The samples go in last, together with the ending, because they may carry text from the
    // source; a percent sign in them is then not read as a place marker.
    text += QStringLiteral("  %1: %2 (%3%4)\n")
                .arg(SkippedGroupTitle(group))
                .arg(group.Count)
                .arg(samples.join(QStringLiteral(", ")), more ? QStringLiteral(", …") : QString());
  }
  return text;
}

}  // namespace quindra
