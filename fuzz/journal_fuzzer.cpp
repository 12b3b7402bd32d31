// Feeds arbitrary bytes to the day journal's reader, as the text after a calendar's Ctrl-Z.
// Whatever it reads must come back unchanged from the written form, within a calendar too,
// and every line it could not read must be counted and named.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "storage/calendar_file.h"
#include "storage/journal_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quindra::CalendarParseResult;
  using quindra::JournalParseResult;
  constexpr int kHeadingLine = 3;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const JournalParseResult parsed = quindra::ParseJournal(bytes, kHeadingLine);
  if (parsed.Damage && (parsed.Damage->FirstLine < kHeadingLine || parsed.Damage->LineCount < 1)) {
    std::abort();
  }
  if (parsed.Journal.IsEmpty()) return 0;
  for (const auto& [day, entry] : parsed.Journal.Days) {
    if (entry.IsEmpty()) std::abort();
  }

  const std::string written = quindra::JournalText(parsed.Journal);
  const JournalParseResult again = quindra::ParseJournal(written, kHeadingLine);
  if (again.Damage || again.IgnoredContent || !(again.Journal == parsed.Journal)) std::abort();

  const quindra::CycleRecord marks{{45000}, {}, {}};
  const std::string calendar =
      quindra::SerializeCalendar(marks, quindra::ReportTab::kPregnancy, parsed.Journal);
  const CalendarParseResult read = quindra::ParseCalendar(calendar);
  if (read.Error || read.IgnoredContent || read.DamagedJournal) std::abort();
  if (!(read.Content.Record == marks) || !(read.Content.Journal == parsed.Journal)) std::abort();
  return 0;
}
