// Feeds arbitrary bytes to the calendar reader. Whatever it takes in, also the lines before a
// conversion error, must come back unchanged from the written form, the journal included.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "storage/calendar_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quindra::CalendarParseResult;
  using quindra::ReportTab;
  const CalendarParseResult parsed =
      quindra::ParseCalendar(std::string_view(reinterpret_cast<const char*>(data), size));
  if (parsed.Error && parsed.Error->Line < 1) std::abort();

  const ReportTab tab = parsed.Content.Tab.value_or(ReportTab::kPregnancy);
  const std::string written =
      quindra::SerializeCalendar(parsed.Content.Record, tab, parsed.Content.Journal);
  const CalendarParseResult again = quindra::ParseCalendar(written);
  if (again.Error || again.FirstDayOutOfRange || again.Content.Tab != tab) std::abort();
  if (again.IgnoredContent || again.DamagedJournal) std::abort();
  if (!(again.Content.Record == parsed.Content.Record)) std::abort();
  if (!(again.Content.Journal == parsed.Content.Journal)) std::abort();
  return 0;
}
