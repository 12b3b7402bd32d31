#include "storage/calendar_file.h"

#include <QStringDecoder>
#include <string>
#include <vector>

#include "storage/day_text.h"
#include "storage/text_lines.h"
#include "storage/whole_file.h"

namespace quindra {

namespace {

constexpr char kMenstruationTabLine = '1';
constexpr char kPregnancyTabLine = '2';

// A day text is a few digits; a longer one is shown only in part, since a damaged file may
// hold a line of megabytes that no message box can show.
constexpr qsizetype kShownTextLength = 40;

QString Shortened(const QString& text) {
  if (text.size() <= kShownTextLength) return text;
  qsizetype length = kShownTextLength;
  if (text.at(length - 1).isHighSurrogate()) --length;
  return text.left(length) + QStringLiteral("…");
}

// Hand-edited files may hold any bytes; anything that is not UTF-8 is shown byte for byte.
QString TextForMessage(const std::string& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
  return Shortened(decoder.hasError() ? QString::fromLatin1(bytes.data(), qsizetype(bytes.size()))
                                      : text);
}

QString ConversionMessage(const QString& file_name, const CalendarConversionError& error) {
  return QStringLiteral(
             "Datoteke »%1« ni mogoče prebrati: v vrstici %2 besedilo »%3« ni veljavno celo "
             "število.")
      .arg(file_name, QString::number(error.Line), TextForMessage(error.Text));
}

QString ReadErrorMessage(const QString& file_name, const QString& error_text) {
  return QStringLiteral("Datoteke »%1« ni mogoče prebrati: %2").arg(file_name, error_text);
}

}  // namespace

CalendarParseResult ParseCalendar(std::string_view bytes) {
  CalendarParseResult result;
  const std::vector<std::string> lines = SplitTextLines(bytes);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    // An empty line reads as a single blank: a mark line without a day.
    const std::string line = lines[index].empty() ? std::string(" ") : lines[index];
    const char first = line.front();
    if (first == kMenstruationTabLine) {
      result.Content.Tab = ReportTab::kMenstruation;
      continue;
    }
    if (first == kPregnancyTabLine) {
      result.Content.Tab = ReportTab::kPregnancy;
      continue;
    }
    const std::string day_text = line.substr(1);
    const std::optional<DayNumber> day = ParseDayText(day_text);
    if (!day) {
      result.Error = CalendarConversionError{static_cast<int>(index + 1), day_text};
      return result;
    }
    if (first == kMenstruationMark) {
      result.Content.Record.AppendMenstruationDay(*day);
    } else {
      result.Content.Record.AppendOtherMark(*day, first);
    }
  }
  return result;
}

std::string SerializeCalendar(const CycleRecord& record, ReportTab tab) {
  std::vector<std::string> lines;
  lines.reserve(1 + record.Days.size() + record.OtherMarks.size());
  lines.emplace_back(1, tab == ReportTab::kMenstruation ? kMenstruationTabLine : kPregnancyTabLine);
  for (const DayNumber day : record.Days) {
    lines.push_back(kMenstruationMark + std::to_string(day));
  }
  for (const OtherMark& mark : record.OtherMarks) {
    lines.push_back(mark.Kind + std::to_string(mark.Day));
  }
  return JoinTextLines(lines);
}

CalendarReadResult ReadCalendarFile(const QString& file_name) {
  CalendarReadResult result;
  const WholeFileRead file = ReadWholeFile(file_name);
  if (file.Status == WholeFileStatus::kNotOpened) return result;
  if (file.Status == WholeFileStatus::kReadError) {
    result.Status = CalendarReadStatus::kReadError;
    result.Message = ReadErrorMessage(file_name, file.ErrorText);
    return result;
  }
  CalendarParseResult parsed =
      ParseCalendar(std::string_view(file.Bytes.constData(), std::size_t(file.Bytes.size())));
  result.Content = std::move(parsed.Content);
  if (parsed.Error) {
    result.Status = CalendarReadStatus::kConversionError;
    result.Message = ConversionMessage(file_name, *parsed.Error);
    return result;
  }
  result.Status = CalendarReadStatus::kRead;
  return result;
}

void WriteCalendarFile(const QString& file_name, const CycleRecord& record, ReportTab tab) {
  WriteWholeFile(file_name, SerializeCalendar(record, tab));
}

}  // namespace quindra
