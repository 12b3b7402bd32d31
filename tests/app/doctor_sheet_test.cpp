#include "app/sheet/doctor_sheet.h"

#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "app/chart/cycle_chart_layout.h"
#include "app/sheet/doctor_sheet_output.h"
#include "app/sheet/doctor_sheet_painter.h"
#include "core/cycle_stats.h"
#include "storage/file_error.h"
#include "tests/support/fixed_date_text.h"

namespace quindra {
namespace {

// 1 March 2026 and first days 28, 29 and 28 days apart; today ten days after the last.
const DayNumber kFirst = static_cast<DayNumber>(FromCivilDate(2026, 3, 1));
const DayNumber kToday = static_cast<DayNumber>(kFirst + 95);

using Calendar = CalendarDocument;

Calendar Recomputed(std::vector<int> offsets) {
  CycleRecord record;
  for (int offset : offsets) record.Days.push_back(static_cast<DayNumber>(kFirst + offset));
  Calendar calendar(kToday, DayMonthYearText);
  calendar.LoadContent(CalendarContent{record, std::nullopt});
  return calendar;
}

DoctorSheet SheetOf(const Calendar& calendar) {
  return BuildDoctorSheet(calendar, QStringLiteral("Ana"));
}

QImage BlankA4() {
  QImage image(794, 1123, QImage::Format_RGB32);  // 96 dpi
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  image.fill(Qt::white);
  return image;
}

// Paints on a white A4 image with 15 mm margins and counts the pages asked for.
int PaintedPages(const DoctorSheet& sheet, QImage* image_out = nullptr) {
  QImage image = BlankA4();
  int new_pages = 0;
  QPainter painter(&image);
  const int pages = PaintDoctorSheet(painter, QRectF(57, 57, 680, 1009), sheet, [&] {
    ++new_pages;
    return true;
  });
  painter.end();
  if (pages != new_pages + 1) qFatal("page count %d after %d new pages", pages, new_pages);
  if (image_out) *image_out = image;
  return pages;
}

}  // namespace

class DoctorSheetTest : public QObject {
  Q_OBJECT

 private slots:
  void sheetHoldsTheCyclesTheFactsAndTheNumbers() {
    const Calendar calendar = Recomputed({0, 28, 57, 85});
    const DoctorSheet sheet = SheetOf(calendar);
    // The sheet's own dates in one Slovenian form, its numbers with a decimal comma.
    QCOMPARE(sheet.Subtitle, QStringLiteral("Koledar: Ana · Datum izpisa: 4.\u00A06.\u00A02026"));
    QCOMPARE(sheet.Cycles.size(), 4);
    QCOMPARE(sheet.Cycles[0], (QStringList{"1", "1.\u00A03.\u00A02026", "28 dni"}));
    QCOMPARE(sheet.Cycles[1][2], QStringLiteral("29 dni"));
    QCOMPARE(sheet.Cycles[3][2], QStringLiteral("še traja"));
    const QStringList numbers[] = {
        {"Število ciklusov", "3"},           {"Povprečna dolžina", "28,3 dneva"},
        {"Standardni odklon", "0,47 dneva"}, {"Najkrajši ciklus", "28 dni"},
        {"Najdaljši ciklus", "29 dni"},      {"Mediana", "28 dni"}};
    QCOMPARE(sheet.Numbers, QList<QStringList>(std::begin(numbers), std::end(numbers)));
    // Ten days after the last first day (25 May): day 11 of the cycle, the next one not late.
    const QStringList facts[] = {{"Zadnja menstruacija", "25.\u00A05.\u00A02026"},
                                 {"Dan ciklusa ob izpisu", "11."},
                                 {"Pričakovana naslednja", "22.\u00A06.\u00A02026 ± 1 dan"}};
    QCOMPARE(sheet.Facts, QList<QStringList>(std::begin(facts), std::end(facts)));
    QVERIFY(sheet.Pregnancy.isEmpty());
    QCOMPARE(sheet.CalendarName, QStringLiteral("Ana"));
    // Today is shown, and the grid shows every prediction whatever the window's options.
    QCOMPARE(sheet.Grid.Text(sheet.Grid.Current.column, sheet.Grid.Current.row).substr(0, 6),
             std::string("04.06."));
    std::string all;
    for (const auto& column : sheet.Grid.Columns)
      for (const std::string& text : column) all += text;
    for (const char* symbol : {"M", "?", "!", "+"})
      QVERIFY2(all.find(symbol) != std::string::npos, symbol);
  }

  // Counts agree with their numbers ("2 dneva", never "2 dni"); each legend symbol stays with
  // its meaning.
  void lengthsAgreeAndTheLegendKeepsItsPairs() {
    const DoctorSheet sheet = SheetOf(Recomputed({0, 1, 3, 6, 10}));
    const QStringList lengths = {sheet.Cycles[0][2], sheet.Cycles[1][2], sheet.Cycles[2][2],
                                 sheet.Cycles[3][2]};
    QCOMPARE(lengths, (QStringList{"1 dan", "2 dneva", "3 dnevi", "4 dnevi"}));
    QCOMPARE(sheet.Numbers[5][1], QStringLiteral("2,5 dneva"));
    QCOMPARE(sheet.Legend.size(), 7);
    // A line may break after a dash even before a no-break space: a word joiner prevents it.
    QCOMPARE(sheet.Legend[0],
             QStringLiteral("M\u00A0–\u2060\u00A0prvi\u00A0dan\u00A0menstruacije"));
    QCOMPARE(sheet.Legend[3],
             QStringLiteral("+\u00A0–\u2060\u00A0pričakovani\u00A0plodni\u00A0dnevi"));
    for (const QString& entry : sheet.Legend)
      QVERIFY2(!entry.contains(QLatin1Char(' ')), qPrintable(entry));
  }

  // The program's own dates do not follow the system's language.
  void ownDatesAreTheSameUnderEveryLocale() {
    const QLocale previous;
    for (const char* name : {"C", "en_US", "sl_SI"}) {
      QLocale::setDefault(QLocale(QString::fromLatin1(name)));
      const DoctorSheet sheet = SheetOf(Recomputed({0, 28}));
      QCOMPARE(sheet.Cycles[0][1], QStringLiteral("1.\u00A03.\u00A02026"));
      QCOMPARE(sheet.Chart.FirstDayTexts[0], QStringLiteral("1.\u00A03.\u00A02026"));
      QVERIFY(sheet.Subtitle.endsWith(QStringLiteral("4.\u00A06.\u00A02026")));
    }
    QLocale::setDefault(previous);
  }

  void emptyCalendarStillGivesASheet() {
    const DoctorSheet sheet = SheetOf(Recomputed({}));
    QVERIFY(sheet.Cycles.isEmpty());
    // Nothing to count and nothing to date: no rows, rather than rows of dashes.
    QVERIFY(sheet.Numbers.isEmpty());
    QVERIFY(sheet.Facts.isEmpty());
    QVERIFY(sheet.Pregnancy.isEmpty());
    QImage image;
    QCOMPARE(PaintedPages(sheet, &image), 1);
    QVERIFY(image != BlankA4());
  }

  void paintingFillsOnePageOrBreaksIntoMore() {
    QImage image;
    QCOMPARE(PaintedPages(SheetOf(Recomputed({0, 28, 57, 85})), &image), 1);
    QVERIFY(image != BlankA4());
    std::vector<int> many;
    for (int i = 0; i < 120; ++i) many.push_back(i * 28);
    QVERIFY(PaintedPages(SheetOf(Recomputed(many))) > 1);
  }

  void sheetCarriesTheCycleChartBelowTheNumbers() {
    const auto chart_pixels = [](const QImage& image) {
      int count = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == kChartCycle;
      return count;
    };
    const DoctorSheet sheet = SheetOf(Recomputed({0, 28, 57, 85}));
    QCOMPARE(sheet.Chart.Cycles.size(), std::size_t{3});
    QCOMPARE(sheet.Chart.NextText,
             QStringLiteral("Pričakovana naslednja menstruacija: 22.\u00A06.\u00A02026, z "
                            "80-odstotno verjetnostjo med 20.\u00A06. in 25.\u00A06.\u00A02026."));
    QImage image;
    PaintedPages(sheet, &image);
    QVERIFY(chart_pixels(image) > 0);
    PaintedPages(SheetOf(Recomputed({0})), &image);
    QCOMPARE(chart_pixels(image), 0);
  }

  // Overdue: a pregnancy is dated as a doctor dates it, from the last first day. Worked by
  // hand: first days 1 March, 29 March, 27 April and 25 May 2026 (cycles 28, 29, 28, average
  // 28.3 rounds the adjustment to none); today 10 March 2027 is 289 days after 25 May 2026,
  // 41 weeks and 2 days; the due date 25 May 2026 + 280 days is 1 March 2027.
  void overdueCalendarDatesAPregnancy() {
    const DayNumber today = static_cast<DayNumber>(kFirst + 85 + 289);
    CycleRecord record;
    for (int offset : {0, 28, 57, 85})
      record.Days.push_back(static_cast<DayNumber>(kFirst + offset));
    Calendar calendar(today, DayMonthYearText);
    calendar.LoadContent(CalendarContent{record, std::nullopt});
    const DoctorSheet sheet = SheetOf(calendar);
    QCOMPARE(sheet.Pregnancy.size(), 2);
    QCOMPARE(sheet.Pregnancy[0][0], QStringLiteral("Gestacijska starost"));
    QVERIFY2(sheet.Pregnancy[0][1].startsWith(QStringLiteral("41 tednov in 2 dneva (41 + 2)")),
             qPrintable(sheet.Pregnancy[0][1]));
    QCOMPARE(sheet.Pregnancy[1][0], QStringLiteral("Pričakovani datum poroda"));
    QCOMPARE(sheet.Pregnancy[1][1],
             QStringLiteral("1.\u00A03.\u00A02027 (Naegelejevo pravilo, prilagojeno povprečni "
                            "dolžini ciklusa 28,3 dneva)"));
    // Within the predicted window nothing is dated yet.
    QVERIFY(SheetOf(Recomputed({0, 28, 57, 85})).Pregnancy.isEmpty());
  }

  // Two years of cycles, overdue, fit one page; every page carries its number and the name.
  void twoYearsFitOnePage() {
    std::vector<int> days;
    for (int i = 0; i <= 26; ++i) days.push_back(i * 28 + (i % 3));
    CycleRecord record;
    for (int offset : days) record.Days.push_back(static_cast<DayNumber>(kFirst + offset));
    Calendar calendar(static_cast<DayNumber>(kFirst + days.back() + 60), DayMonthYearText);
    calendar.LoadContent(CalendarContent{record, std::nullopt});
    const DoctorSheet sheet = SheetOf(calendar);
    QVERIFY(!sheet.Pregnancy.isEmpty());
    QCOMPARE(sheet.Cycles.size(), 27);
    // Counted in the PDF itself, at its own resolution.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    WriteDoctorSheetPdf(path, sheet);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString pdf = QString::fromLatin1(file.readAll());
    QCOMPARE(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))), 1);
  }

  void pdfIsWrittenOrTheFailureReported() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    WriteDoctorSheetPdf(path, SheetOf(Recomputed({0, 28})));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF"));
    bool thrown = false;
    try {
      WriteDoctorSheetPdf(dir.filePath(QStringLiteral("no/such/dir/sheet.pdf")),
                          SheetOf(Recomputed({0})));
    } catch (const FileError& error) {
      thrown = QString::fromUtf8(error.what()).contains(QStringLiteral("sheet.pdf"));
    }
    QVERIFY(thrown);
  }
};

}  // namespace quindra

QTEST_MAIN(quindra::DoctorSheetTest)
#include "doctor_sheet_test.moc"
