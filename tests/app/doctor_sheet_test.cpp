#include "app/sheet/doctor_sheet.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "app/chart/cycle_chart_layout.h"
#include "app/sheet/doctor_sheet_output.h"
#include "app/sheet/doctor_sheet_painter.h"
#include "core/cycle_stats.h"
#include "core/reports.h"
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

QStringList ToStrings(const ReportLines& lines) {
  QStringList texts;
  for (const std::string& line : lines) texts.append(QString::fromStdString(line));
  return texts;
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
  void sheetHoldsTheCyclesTheNumbersAndBothReports() {
    const Calendar calendar = Recomputed({0, 28, 57, 85});
    const DoctorSheet sheet = SheetOf(calendar);
    QVERIFY(sheet.Subtitle.contains(QStringLiteral("Ana")));
    QVERIFY(sheet.Subtitle.contains(QString::fromStdString(DayMonthYearText(kToday))));
    QCOMPARE(sheet.Cycles.size(), 4);
    QCOMPARE(sheet.Cycles[0], (QStringList{"1", "01.03.26", "28 dni"}));
    QCOMPARE(sheet.Cycles[1][2], QStringLiteral("29 dni"));
    QCOMPARE(sheet.Cycles[3][2], QStringLiteral("traja"));
    const QStringList numbers[] = {
        {"Število ciklusov", "3"},      {"Povprečna dolžina", "28.3 dni"},
        {"Odstopanje", "0.47 dni"},     {"Najkrajši ciklus", "28 dni"},
        {"Najdaljši ciklus", "29 dni"}, {"Mediana", "28.0 dni"}};
    QCOMPARE(sheet.Numbers, QList<QStringList>(std::begin(numbers), std::end(numbers)));
    const Reports& reports = calendar.CurrentReports();
    QCOMPARE(sheet.MenstruationReport, ToStrings(reports.Menstruation));
    QCOMPARE(sheet.PregnancyReport, ToStrings(reports.Pregnancy));
    // Today is shown, and the grid shows every prediction whatever the window's options.
    QCOMPARE(sheet.Grid.Text(sheet.Grid.Current.column, sheet.Grid.Current.row).substr(0, 6),
             std::string("04.06."));
    std::string all;
    for (const auto& column : sheet.Grid.Columns)
      for (const std::string& text : column) all += text;
    for (const char* symbol : {"M", "?", "!", "+"})
      QVERIFY2(all.find(symbol) != std::string::npos, symbol);
  }

  void emptyCalendarStillGivesASheet() {
    const DoctorSheet sheet = SheetOf(Recomputed({}));
    QVERIFY(sheet.Cycles.isEmpty());
    QCOMPARE(sheet.Numbers[1][1], QStringLiteral("–"));
    QCOMPARE(sheet.MenstruationReport, QStringList{"Premalo podatkov za analizo!"});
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
    QCOMPARE(sheet.Chart.NextText, QStringLiteral("Naslednja menstruacija predvidoma 22.06.26 ± 1 "
                                                  "dan (od 21.06.26 do 23.06.26)."));
    QImage image;
    PaintedPages(sheet, &image);
    QVERIFY(chart_pixels(image) > 0);
    PaintedPages(SheetOf(Recomputed({0})), &image);
    QCOMPARE(chart_pixels(image), 0);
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
