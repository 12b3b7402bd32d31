/*
 * Checks how a cycle record, a view and display options become the text, the spoken description
 * and the position of each cell in a grid of day columns. The cases call the single-cell functions
 * with a day counted from one reference date, then compose a whole grid and compare it cell by
 * cell with those functions. Dates come from injected text functions, so the results don't depend
 * on the machine's locale. A small fixture shares one record whose marks and predictions overlap
 * on purpose. Day numbers end at 65535, and several cases sit at that edge.
 */
#include "view/grid_model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/fixed_date_text.h"
#include "view/navigation.h"

namespace quindra {
namespace {

// Returns the same text whatever the day, so a case can feed in any date format. The lambda
// captures a copy, because it outlives the parameter.
DateTextFn FixedText(std::string text) {
  return [text](DayCount32) { return text; };
}

// The three flags gate the symbols "?", "!" and "+", in that order. "M" and the other marks have
// no flag, so they show even under kNoOptions.
constexpr DisplayOptions kAllOptions{true, true, true};
constexpr DisplayOptions kNoOptions{false, false, false};

// A Wednesday with day number 45000. Since 45000 % 14 is 4, the expression kDay - kDay % 14 + 2
// used further down gives 44998, Monday 13 March 2023.
const DayNumber kDay = static_cast<DayNumber>(FromCivilDate(2023, 3, 15));

TEST(GridModelTest, WeekdayColumnHasAnEmptyCornerAndTwoWeeks) {
  const std::array<std::string, kGridRows> expected = {"",    "PON", "TOR", "SRE", "ČET",
                                                       "PET", "SOB", "NED", "PON", "TOR",
                                                       "SRE", "ČET", "PET", "SOB", "NED"};
  EXPECT_EQ(WeekdayColumn(), expected);
}

// The cell is expected to be the date text less its last two characters, padded with spaces to
// eight, followed by the symbol "M".
struct DateShapeCase {
  const char* name;
  std::string date_text;
  std::string cell;
};

// The symbols must always start after the eighth character, however the locale writes dates.
TEST(GridModelTest, ShortenedDateIsPaddedToEightCharacters) {
  CycleRecord record;
  record.AppendMenstruationDay(kDay);
  // Cutting and padding count characters, not bytes: "ČČ.ŠŠ.žž" loses both "ž" and gets two
  // spaces. Padding never truncates: "Wednesday 15" keeps its ten remaining characters, so there
  // the symbol comes after the tenth. A text of fewer than two characters becomes eight spaces.
  const DateShapeCase cases[] = {
      {"two-digit year", "15.03.23", "15.03.  M"},
      {"exactly eight left", "2023-03-15", "2023-03-M"},
      {"longer than eight", "Wednesday 15", "Wednesday M"},
      {"two-byte characters cut", "ČČ.ŠŠ.žž", "ČČ.ŠŠ.  M"},
      {"three-byte characters cut", "a€€", "a       M"},
      {"shorter than two", "ž", "        M"},
  };
  for (const DateShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DayCellText(kDay, record, kNoOptions, FixedText(c.date_text)), c.cell);
  }
}

struct SymbolCase {
  const char* name;
  int offset;  // days after kDay
  DisplayOptions options;
  std::string symbols;
};

// A prediction P puts "!" on P - 11 and "+" on the eight days from P - 16 to P - 9. Relative to
// kDay, the three predictions therefore give the windows -16 to -9, -13 to -6 and -5 to 2.
class DayCellSymbolsTest : public ::testing::Test {
 protected:
  // kDay is recorded and predicted and is also the predicted ovulation of kDay + 11; the fertile
  // windows of kDay and kDay + 3 overlap.
  DayCellSymbolsTest() {
    record_.AppendMenstruationDay(kDay);
    record_.Predictions = {kDay, static_cast<DayNumber>(kDay + 3),
                           static_cast<DayNumber>(kDay + 11)};
    // The marks of kDay are appended with another day's mark between them, so a cell has to gather
    // its marks from the whole list and keep the order in which they were appended.
    record_.AppendOtherMark(kDay, 'o');
    record_.AppendOtherMark(kDay + 1, 'x');
    record_.AppendOtherMark(kDay, 'x');
  }

  // Cutting at byte 8 is right only because DayMonthYearText gives plain ASCII: "15.03.23" becomes
  // six characters and two spaces. A date with multi-byte letters would need a different cut.
  std::string Symbols(DayNumber day, const DisplayOptions& options) const {
    return DayCellText(day, record_, options, DayMonthYearText).substr(8);
  }

  CycleRecord record_;
};

TEST_F(DayCellSymbolsTest, SymbolsFollowTheDateInTheirOrder) {
  // Offset -9 is the last day of the first window and also lies in the second, yet shows a single
  // "+". Offset 3 is itself a predicted day, so its empty result also proves that the first flag
  // hides "?".
  const SymbolCase cases[] = {
      {"everything on one day", 0, kAllOptions, "M?+!ox"},
      {"options off", 0, kNoOptions, "Mox"},
      {"recorded and predicted", 0, {true, false, false}, "M?ox"},
      {"ovulation inside the fertile window", -11, kAllOptions, "+!"},
      {"in two fertile windows", -9, {false, false, true}, "+"},
      {"fertile window opens", -16, kAllOptions, "+"},
      {"fertile window closes", 2, kAllOptions, "+"},
      {"before the fertile window", -17, kAllOptions, ""},
      {"after the fertile window", 3, {false, true, true}, ""},
      {"fertile day with an other mark", 1, kAllOptions, "+x"},
  };
  for (const SymbolCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Symbols(static_cast<DayNumber>(kDay + c.offset), c.options), c.symbols);
  }
}

// What was recorded and what is predicted stay apart, so the window can draw them unlike;
// joined, the parts are the cell's text.
TEST_F(DayCellSymbolsTest, PartsTellRecordsFromPredictions) {
  // The parts are, in order, the padded date, the recorded "M", the predicted symbols and the
  // other marks. Records stand on both sides of the predictions, so joining them in another order
  // would change the cell's text.
  const struct {
    const char* name;
    int offset;
    DayCellParts parts;
  } cases[] = {
      {"everything on one day", 0, {"15.03.  ", "M", "?+!", "ox"}},
      {"ovulation inside the fertile window", -11, {"04.03.  ", "", "+!", ""}},
      {"fertile day with an other mark", 1, {"16.03.  ", "", "+", "x"}},
      {"nothing", 4, {"19.03.  ", "", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto day = static_cast<DayNumber>(kDay + c.offset);
    const DayCellParts parts = ComposeDayCellParts(day, record_, kAllOptions, DayMonthYearText);
    EXPECT_EQ(parts, c.parts);
    EXPECT_EQ(parts.Text(), DayCellText(day, record_, kAllOptions, DayMonthYearText));
  }
  // The same must hold in a composed grid. Parts has no entry for the weekday column, hence column
  // - 1, and row 0 is passed over because it holds the month header.
  ViewState view;
  view.FirstShownDay = HomeFirstShownDay(kDay);
  const GridContent grid = ComposeGrid(view, record_, kAllOptions, DayMonthYearText);
  for (int column = 1; column < view.ColumnCount; ++column) {
    for (int row = 1; row < kGridRows; ++row)
      EXPECT_EQ(grid.Parts[column - 1][row].Text(), grid.Text(column, row));
  }
}

struct DescriptionCase {
  const char* name;
  int offset;  // days after kDay
  DisplayOptions options;
  std::string words;
};

// Each symbol of the cell in words, in the cell's order, after the date in words.
TEST_F(DayCellSymbolsTest, DescriptionSpellsOutTheSymbolsInTheirOrder) {
  // The last case falls on a predicted day with "?" switched off: with nothing left to name, the
  // colon goes too. The day and the month are joined by a no-break space, which a plain space in
  // an expected text would not match.
  const DescriptionCase cases[] = {
      {"everything on one day", 0, kAllOptions,
       "sreda, 15.\u00A0marca 2023: prvi dan menstruacije, pričakovani prvi dan menstruacije, "
       "pričakovani plodni dan, pričakovana ovulacija, ovulacija, drugo"},
      {"options off", 0, kNoOptions,
       "sreda, 15.\u00A0marca 2023: prvi dan menstruacije, ovulacija, drugo"},
      {"ovulation inside the fertile window", -11, kAllOptions,
       "sobota, 4.\u00A0marca 2023: pričakovani plodni dan, pričakovana ovulacija"},
      {"fertile day with an other mark", 1, kAllOptions,
       "četrtek, 16.\u00A0marca 2023: pričakovani plodni dan, drugo"},
      {"no symbols", 3, {false, true, true}, "sobota, 18.\u00A0marca 2023"},
  };
  for (const DescriptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DayCellDescription(static_cast<DayNumber>(kDay + c.offset), record_, c.options),
              c.words);
  }
}

// The first predicted first day carries its 80 % window; the later ones do not.
TEST(GridModelTest, FirstPredictionCarriesItsWindowInWords) {
  CycleRecord record;
  // Being first in Predictions decides which day gets the window, so kDay + 28 is described
  // without it although the same text is passed in. With the options off, the prediction and its
  // window both disappear.
  record.Predictions = {kDay, static_cast<DayNumber>(kDay + 28)};
  const std::string window = "z 80-odstotno verjetnostjo med 12. 3. in 18. 3. 2023";
  EXPECT_EQ(DayCellDescription(kDay, record, kAllOptions, window),
            "sreda, 15.\u00A0marca 2023: pričakovani prvi dan menstruacije (" + window + ")");
  EXPECT_EQ(DayCellDescription(static_cast<DayNumber>(kDay + 28), record, kAllOptions, window),
            "sreda, 12.\u00A0aprila 2023: pričakovani prvi dan menstruacije");
  EXPECT_EQ(DayCellDescription(kDay, record, kNoOptions, window), "sreda, 15.\u00A0marca 2023");
}

// A kind byte the program never writes is named, never taken for the symbol it looks like.
TEST(GridModelTest, DescriptionNamesUnknownKindsByTheirCharacter) {
  CycleRecord record;
  // 'i' is a known kind and gets its own word. 'M' and '?' are appended here as other marks, so
  // they must not be read as a recorded or predicted first day. Byte E8 is named by the letter it
  // stands for in the code page, U+010D.
  for (const char kind : {'i', 'M', '?', '\xE8'}) record.AppendOtherMark(kDay, kind);
  EXPECT_EQ(DayCellDescription(kDay, record, kAllOptions),
            "sreda, 15.\u00A0marca 2023: izcedek, oznaka M, oznaka ?, oznaka \u010D");
}

// The look-ahead for "!" and "+" wraps at the end of the day range like all day arithmetic.
TEST(GridModelTest, PredictionLookAheadWrapsPastTheLastDay) {
  CycleRecord record;
  // 65530 + 11 is 65541, which wraps to 5 in 16 bits, so day 65530 is the ovulation day of this
  // prediction and lies in its fertile window.
  record.Predictions = {5};
  EXPECT_EQ(DayCellText(65530, record, kAllOptions, FixedText("xx")), "        +!");
}

// Kinds above 127 come from files of the Central European code page and read as such.
TEST(GridModelTest, KindsFromFilesShowInTheirCodePage) {
  CycleRecord record;
  // Byte 81 has no character in that code page and shows as the replacement character U+FFFD
  // instead of being dropped, so each mark still takes one place in the cell.
  for (const char kind : {'\xE8', '\x8A', 'o', '\x81'}) record.AppendOtherMark(kDay, kind);
  EXPECT_EQ(DayCellText(kDay, record, kNoOptions, FixedText("15.03.23")),
            "15.03.  \u010D\u0160o\uFFFD");
}

// The column count includes the weekday column, so a count of 4 shows three columns of 14 days.
// The first shown day should be a Monday, or the days would not line up with the weekday names.
ViewState ViewAt(DayNumber first_shown_day, int column_count = kInitialColumnCount) {
  ViewState view;
  view.FirstShownDay = first_shown_day;
  view.SelectedDay = first_shown_day;
  view.ColumnCount = column_count;
  return view;
}

struct HeaderCase {
  int year;
  unsigned month;
  unsigned day;
  const char* first_header;
  const char* second_header;
};

TEST(GridModelTest, HeaderNamesTheMonthOfTheColumnsMonday) {
  // Each first day is a Monday at the end of a month, so most of its column belongs to the next
  // month and the header must still name the Monday's. The second column starts 14 days later: 30
  // December 2024 is followed by 13 January 2025.
  const HeaderCase cases[] = {
      {2022, 1, 31, "JAN 2022", "FEB 2022"},
      {2023, 7, 31, "JUL 2023", "AVG 2023"},
      {2024, 12, 30, "DEC 2024", "JAN 2025"},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.first_header);
    const ViewState view = ViewAt(static_cast<DayNumber>(FromCivilDate(c.year, c.month, c.day)));
    const GridContent grid = ComposeGrid(view, CycleRecord{}, kNoOptions, DayMonthYearText);
    EXPECT_EQ(grid.Text(1, 0), c.first_header);
    EXPECT_EQ(grid.Text(2, 0), c.second_header);
  }
}

struct CellCase {
  GridCell cell;
  int offset;  // days after the first shown day
};

// The offset is (column - 1) * 14 + row - 1, so cell {3, 13} is 28 + 12 = 40 days after the first
// shown day.
TEST(GridModelTest, CellsAndDaysMapBothWays) {
  const ViewState view = ViewAt(kDay - kDay % 14 + 2);
  const CellCase cases[] = {
      {{1, 1}, 0}, {{1, 14}, 13}, {{2, 1}, 14}, {{3, 13}, 40}, {{8, 14}, 111}};
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.offset);
    const DayNumber day = static_cast<DayNumber>(view.FirstShownDay + c.offset);
    EXPECT_EQ(CellDay(view, c.cell.column, c.cell.row), day);
    EXPECT_EQ(DayCell(view, day), c.cell);
  }
  // Nine columns, one of them for weekdays, show 8 * 14 = 112 days, so offsets -1 and 112 are the
  // nearest ones outside. Column 0 and row 0 are labels and map to no day.
  EXPECT_EQ(DayCell(view, view.FirstShownDay - 1), std::nullopt);
  EXPECT_EQ(DayCell(view, view.FirstShownDay + 112), std::nullopt);
  for (const GridCell outside : {GridCell{0, 1}, GridCell{1, 0}, GridCell{9, 1}, GridCell{1, 15}}) {
    EXPECT_EQ(CellDay(view, outside.column, outside.row), std::nullopt);
  }
}

TEST(GridModelTest, EveryCellShowsTheDayItsClickMapsTo) {
  const ViewState view = ViewAt(kDay - kDay % 14 + 2, 4);
  const GridContent grid = ComposeGrid(view, CycleRecord{}, kNoOptions, DayMonthYearText);
  ASSERT_EQ(grid.Columns.size(), 3u);
  for (int column = 1; column < view.ColumnCount; ++column) {
    for (int row = 1; row <= kDaysPerColumn; ++row) {
      const auto day = CellDay(view, column, row);
      ASSERT_TRUE(day.has_value());
      // The first six characters are the day and month, such as "13.03."; the cut year leaves room
      // for two spaces.
      EXPECT_EQ(grid.Text(column, row), DayMonthYearText(*day).substr(0, 6) + "  ");
    }
  }
}

struct ShownSymbolsCase {
  GridCell cell;
  const char* symbols;
};

// Marks just outside the view must not leak into it; predictions beyond it still show.
TEST(GridModelTest, GridShowsTheMarksOfItsFirstAndLastDays) {
  const ViewState view = ViewAt(kDay - kDay % 14 + 2, 3);
  const DayNumber first = view.FirstShownDay;
  // Three columns give two of days, 28 in all, so the last day is 27 after the first.
  const DayNumber last = first + 27;
  CycleRecord record;
  for (const DayNumber day : {first - 1, first + 0, last + 0, last + 1}) {
    record.AppendMenstruationDay(static_cast<DayNumber>(day));
  }
  // This prediction lies outside the view, but its ovulation falls on the last day and its window
  // opens five days earlier, in cell {2, 9}. Cell {2, 8} is the day before and stays empty.
  record.Predictions = {static_cast<DayNumber>(last + 11)};
  // The marks are deliberately appended out of day order. Only the order within one day counts,
  // which is why the last cell ends in "xo".
  record.AppendOtherMark(last, 'x');
  record.AppendOtherMark(first - 1, 'o');
  record.AppendOtherMark(first, 'i');
  record.AppendOtherMark(last + 1, 'o');
  record.AppendOtherMark(last, 'o');
  const GridContent grid = ComposeGrid(view, record, kAllOptions, DayMonthYearText);
  const ShownSymbolsCase cases[] = {
      {{1, 1}, "Mi"}, {{2, 8}, ""}, {{2, 9}, "+"}, {{2, 13}, "+"}, {{2, 14}, "M+!xo"}};
  for (const ShownSymbolsCase& c : cases) {
    SCOPED_TRACE(c.cell.column * 100 + c.cell.row);
    EXPECT_EQ(grid.Text(c.cell.column, c.cell.row).substr(8), c.symbols);
  }
}

struct CurrentCellCase {
  const char* name;
  int selected_offset;
  GridCell current;
};

// A selected day outside the view, on either side, leaves the current cell at {1, 1}, so the grid
// has a current cell in each of these cases.
TEST(GridModelTest, CurrentCellIsTheSelectedDaysOrTheFirst) {
  const CurrentCellCase cases[] = {
      {"first shown", 0, {1, 1}},      {"inside", 40, {3, 13}},
      {"last shown", 111, {8, 14}},    {"before the view", -1, {1, 1}},
      {"after the view", 112, {1, 1}},
  };
  for (const CurrentCellCase& c : cases) {
    SCOPED_TRACE(c.name);
    ViewState view = ViewAt(kDay - kDay % 14 + 2);
    view.SelectedDay = static_cast<DayNumber>(view.FirstShownDay + c.selected_offset);
    EXPECT_EQ(ComposeGrid(view, CycleRecord{}, kNoOptions, DayMonthYearText).Current, c.current);
  }
}

// The last columns would otherwise wrap to day 0, which is no Monday, and a click there would
// mark a day of 1899.
TEST(GridModelTest, CellsPastTheLastDayAreEmptyAndUnmapped) {
  // The first column runs from Monday 22 May 2079 to day 65535, Sunday 4 June, and fills all 14
  // rows. The two columns after it hold no days, so even their month headers are empty.
  ViewState view = ViewAt(kLastViewDay, 4);
  view.SelectedDay = 65535;
  const GridContent grid = ComposeGrid(view, CycleRecord{}, kNoOptions, DayMonthYearText);
  EXPECT_EQ(grid.Text(1, 0), "MAJ 2079");
  EXPECT_EQ(grid.Text(1, 14), "04.06.  ");
  EXPECT_EQ(grid.Current, (GridCell{1, 14}));
  for (int column = 2; column <= 3; ++column) {
    for (int row = 0; row <= kDaysPerColumn; ++row) {
      EXPECT_EQ(grid.Text(column, row), "");
      if (row > 0) {
        EXPECT_EQ(CellDay(view, column, row), std::nullopt);
      }
    }
  }
}

// The grid's descriptions belong to the cells whose texts ComposeGrid writes, up to the last day.
TEST(GridModelTest, GridDescriptionsFollowTheCells) {
  CycleRecord record;
  // 65515 % 14 is 9, so the view starts at 65508. Its second column ends exactly on day 65535 and
  // the third lies wholly past it, which covers described and empty cells in one grid.
  const DayNumber first = 65535 - 20;
  record.AppendMenstruationDay(65535);
  const ViewState view = ViewAt(static_cast<DayNumber>(first - first % 14 + 2), 4);
  const auto descriptions = DescribeGrid(view, record, kNoOptions);
  ASSERT_EQ(descriptions.size(), 3u);
  for (int column = 1; column < view.ColumnCount; ++column) {
    // Row 0 is the month header, which has no description of its own.
    EXPECT_EQ(descriptions[column - 1][0], "");
    for (int row = 1; row <= kDaysPerColumn; ++row) {
      const auto day = CellDay(view, column, row);
      EXPECT_EQ(descriptions[column - 1][row],
                day ? DayCellDescription(*day, record, kNoOptions) : "");
    }
  }
  EXPECT_EQ(DayCellDescription(65535, record, kNoOptions),
            "nedelja, 4.\u00A0junija 2079: prvi dan menstruacije");
}

}  // namespace
}  // namespace quindra
