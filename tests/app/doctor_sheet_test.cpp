#include "app/sheet/doctor_sheet.h"

#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "app/chart/cycle_chart_layout.h"
#include "app/sheet/column_flow.h"
#include "app/sheet/doctor_sheet_output.h"
#include "app/sheet/doctor_sheet_painter.h"
#include "app/sheet/print_preview_size.h"
#include "core/cycle_stats.h"
#include "tests/support/fixed_date_text.h"

namespace quindra {
namespace {

// 1 March 2026 and first days 28, 29 and 28 days apart; today ten days after the last.
const DayNumber kFirst = static_cast<DayNumber>(FromCivilDate(2026, 3, 1));
const DayNumber kToday = static_cast<DayNumber>(kFirst + 95);

using Calendar = CalendarDocument;

Calendar Recomputed(std::vector<int> offsets) {
  CycleRecord record;
  for (int offset : offsets) record.FirstDays.push_back(static_cast<DayNumber>(kFirst + offset));
  Calendar calendar(kToday, DayMonthYearText);
  calendar.LoadContent(CalendarContent{record, std::nullopt});
  return calendar;
}

DayNumber Date(int year, unsigned month, unsigned day) {
  return static_cast<DayNumber>(FromCivilDate(year, month, day));
}

Calendar CalendarOn(DayNumber today, const std::vector<DayNumber>& days) {
  CycleRecord record;
  record.FirstDays = days;
  Calendar calendar(today, DayMonthYearText);
  calendar.LoadContent(CalendarContent{record, std::nullopt});
  return calendar;
}

// Every text the sheet paints, page by page, as a paint engine receives it.
class TextRecorder : public QPaintEngine {
 public:
  explicit TextRecorder(QList<QStringList>& pages) : pages_(pages) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawTextItem(const QPointF&, const QTextItem& item) override {
    pages_.back().append(item.text());
  }
  Type type() const override { return QPaintEngine::User; }

 private:
  QList<QStringList>& pages_;
};

// An A4 page at 96 dots an inch that keeps the texts painted on it.
class TextPages : public QPaintDevice {
 public:
  TextPages() : engine_(pages) {}
  ~TextPages() override = default;
  QPaintEngine* paintEngine() const override { return &engine_; }
  QList<QStringList> pages = {{}};

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return 794;
      case PdmHeight:
        return 1123;
      case PdmWidthMM:
        return 210;
      case PdmHeightMM:
        return 297;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return 1 << 24;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  mutable TextRecorder engine_;
};

QList<QStringList> TextsByPage(const DoctorSheet& sheet) {
  TextPages device;
  QPainter painter(&device);
  PaintDoctorSheet(painter, QRectF(57, 57, 680, 1009), sheet, [&] {
    device.pages.append(QStringList());
    return true;
  });
  painter.end();
  return device.pages;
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
    // Every cycle started within the last year, so both columns agree.
    QCOMPARE(sheet.NumberHeads, (QStringList{"", "Zadnje leto", "Vsi ciklusi"}));
    const QStringList numbers[] = {{"Število ciklusov", "3", "3"},
                                   {"Povprečna dolžina", "28,3 dneva", "28,3 dneva"},
                                   {"Vzorčni standardni odklon", "0,58 dneva", "0,58 dneva"},
                                   {"Najkrajši ciklus", "28 dni", "28 dni"},
                                   {"Najdaljši ciklus", "29 dni", "29 dni"},
                                   {"Mediana", "28 dni", "28 dni"}};
    QCOMPARE(sheet.Numbers, QList<QStringList>(std::begin(numbers), std::end(numbers)));
    // Ten days after the last first day (25 May): day 11 of the cycle, the next one not late.
    const QStringList facts[] = {{"Zadnja menstruacija", "25.\u00A05.\u00A02026"},
                                 {"Dan ciklusa ob izpisu", "11."},
                                 {"Pričakovana naslednja", "22.\u00A06.\u00A02026 ± 1 dan"},
                                 {"80-odstotni razpon", "20.\u00A06.–25.\u00A06.\u00A02026"}};
    QCOMPARE(sheet.Facts, QList<QStringList>(std::begin(facts), std::end(facts)));
    // Under the chart: three cycles are too few to replay a prediction.
    QCOMPARE(sheet.TrackRecord,
             QStringLiteral("Natančnost dosedanjih napovedi: za oceno so potrebni vsaj štirje "
                            "ciklusi."));
    QVERIFY(sheet.Pregnancy.isEmpty());
    QCOMPARE(sheet.CalendarName, QStringLiteral("Ana"));
    // From four weeks before the last first day (27 April, in the fortnight from 20 April) to
    // the expected one; today is shown, and every prediction whatever the window's options.
    QCOMPARE(sheet.GridCaption, QStringLiteral("Koledar od 20. 4. 2026 do 28. 6. 2026"));
    QVERIFY(sheet.TodayCell.has_value());
    QCOMPARE(sheet.Grid.Text(sheet.TodayCell->column, sheet.TodayCell->row).substr(0, 6),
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
    const DoctorSheet days = SheetOf(Recomputed({0, 1, 3, 6, 10}));
    const QStringList lengths = {days.Cycles[0][2], days.Cycles[1][2], days.Cycles[2][2],
                                 days.Cycles[3][2]};
    QCOMPARE(lengths, (QStringList{"1 dan", "2 dneva", "3 dnevi", "4 dnevi"}));
    QCOMPARE(days.Numbers[5], (QStringList{"Mediana", "2,5 dneva", "2,5 dneva"}));
    QCOMPARE(days.Numbers[6], (QStringList{"Zunaj 15–45 dni", "4", "4"}));
    const DoctorSheet sheet = SheetOf(Recomputed({0, 28, 57, 85}));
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
      record.FirstDays.push_back(static_cast<DayNumber>(kFirst + offset));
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

  // A late cycle: the last first day 31 October, expected 30 November, printed 20 January.
  // The sheet says how late, shows the weeks from before the last first day to today, and no
  // fertile days or ovulation, which a pregnancy would make meaningless.
  void lateCycleSaysHowLateAndShowsNoFertileDays() {
    const DayNumber printed = Date(2027, 1, 20);
    const DoctorSheet sheet =
        SheetOf(CalendarOn(printed, {Date(2026, 7, 2), Date(2026, 8, 1), Date(2026, 8, 31),
                                     Date(2026, 10, 1), Date(2026, 10, 31)}));
    const QStringList facts[] = {
        {"Zadnja menstruacija", "31.\u00A010.\u00A02026"},
        {"Dan ciklusa ob izpisu", "82."},
        {"Menstruacija zamuja 51 dni (pričakovana 30.\u00A011.\u00A02026 ± 1 dan)"},
        // Late: the window holds no day before the one printed.
        {"80-odstotni razpon", "20.\u00A01.–8.\u00A02.\u00A02027"}};
    QCOMPARE(sheet.Facts, QList<QStringList>(std::begin(facts), std::end(facts)));
    QVERIFY(!sheet.Pregnancy.isEmpty());
    QCOMPARE(sheet.GridCaption,
             QStringLiteral("Koledar od 21.\u00A09.\u00A02026 do 24.\u00A01.\u00A02027"));
    QVERIFY(sheet.TodayCell.has_value());
    std::string all;
    for (const auto& column : sheet.Grid.Columns)
      for (const std::string& text : column) all += text;
    QVERIFY(all.find('?') != std::string::npos);
    QVERIFY(all.find('!') == std::string::npos);
    QVERIFY(all.find('+') == std::string::npos);
    QCOMPARE(sheet.Legend.size(), 5);
    for (const QString& entry : sheet.Legend)
      QVERIFY2(!entry.startsWith(QLatin1Char('!')) && !entry.startsWith(QLatin1Char('+')),
               qPrintable(entry));
    // The recorded first day is a part of its own, which the painter sets in bold.
    QCOMPARE(sheet.Grid.Parts[2][13].FirstDay, std::string("M"));
    QCOMPARE(sheet.Grid.Parts[2][13].Date.substr(0, 6), std::string("31.10."));
  }

  // Ten years: the first days flow in columns over the pages, the heading and the column heads
  // on each, no page with a row or two alone; the last year's numbers stand beside all of them.
  void tenYearsFlowInColumnsWithHeadingsOnEveryPage() {
    std::vector<DayNumber> days;
    for (int i = 0; i <= 130; ++i) days.push_back(static_cast<DayNumber>(kFirst + i * 28 + i % 3));
    const DoctorSheet sheet = SheetOf(CalendarOn(static_cast<DayNumber>(days.back() + 10), days));
    QCOMPARE(sheet.Numbers[0], (QStringList{"Število ciklusov", "12", "130"}));
    const QList<QStringList> pages = TextsByPage(sheet);
    QCOMPARE(pages.size(), 2);
    const QString heading = QStringLiteral("Prvi dnevi menstruacije in dolžine ciklusov");
    QVERIFY(pages[0].contains(heading));
    QVERIFY(pages[1].contains(heading + QStringLiteral(" (nadaljevanje)")));
    QVERIFY(pages[0].count(QStringLiteral("Št.")) >= 3);
    QVERIFY(pages[1].count(QStringLiteral("Št.")) >= 3);
    QCOMPARE(pages[1].count(QStringLiteral("še traja")), 1);
  }

  // The table's rows go into newspaper columns: full ones on a page that is not the last,
  // shared evenly on the last, which never holds a row or two alone.
  void rowsFlowIntoColumns() {
    using Pages = std::vector<PageColumns>;
    QCOMPARE(FlowIntoColumns(27, 4, 40, 60), (Pages{{{0, 7}, {7, 7}, {14, 7}, {21, 6}}}));
    QCOMPARE(FlowIntoColumns(5, 4, 40, 60), (Pages{{{0, 5}}}));
    QCOMPARE(FlowIntoColumns(10, 4, 40, 60), (Pages{{{0, 5}, {5, 5}}}));
    QCOMPARE(FlowIntoColumns(130, 4, 10, 60), (Pages{{{0, 10}, {10, 10}, {20, 10}, {30, 10}},
                                                     {{40, 23}, {63, 23}, {86, 23}, {109, 21}}}));
    // No room for three rows on the first page: the table begins on the next.
    QCOMPARE(FlowIntoColumns(12, 2, 2, 60), (Pages{{}, {{0, 6}, {6, 6}}}));
    // One row more than a page holds: four go to the last page.
    QCOMPARE(FlowIntoColumns(241, 4, 60, 60),
             (Pages{{{0, 60}, {60, 60}, {120, 60}, {180, 57}}, {{237, 4}}}));
    // A page never holds more rows a column than it has room for.
    QCOMPARE(FlowIntoColumns(20, 2, 5, 60), (Pages{{{0, 5}, {5, 5}}, {{10, 5}, {15, 5}}}));
  }

  void printPreviewOpensFittedToTheWidthOfMostOfTheScreen() {
    QPrinter printer;
    QPrintPreviewDialog preview(&printer);
    FitPrintPreviewToScreen(preview);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    const QRect available = preview.screen()->availableGeometry();
    QVERIFY2(preview.height() >= available.height() * 0.8,
             qPrintable(QStringLiteral("%1 of %2").arg(preview.height()).arg(available.height())));
    QVERIFY(preview.frameGeometry().height() <= available.height());
    const auto* widget = preview.findChild<QPrintPreviewWidget*>();
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->zoomMode(), QPrintPreviewWidget::FitToWidth);
  }

  // Two years of cycles, overdue, fit one page; every page carries its number and the name.
  void twoYearsFitOnePage() {
    std::vector<int> days;
    for (int i = 0; i <= 26; ++i) days.push_back(i * 28 + (i % 3));
    CycleRecord record;
    for (int offset : days) record.FirstDays.push_back(static_cast<DayNumber>(kFirst + offset));
    Calendar calendar(static_cast<DayNumber>(kFirst + days.back() + 60), DayMonthYearText);
    calendar.LoadContent(CalendarContent{record, std::nullopt});
    const DoctorSheet sheet = SheetOf(calendar);
    QVERIFY(!sheet.Pregnancy.isEmpty());
    QCOMPARE(sheet.Cycles.size(), 27);
    // Counted in the PDF itself, at its own resolution.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QVERIFY(WriteDoctorSheetPdf(path, sheet).ok());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString pdf = QString::fromLatin1(file.readAll());
    QCOMPARE(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))), 1);
  }

  void pdfIsWrittenOrTheFailureReported() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QVERIFY(WriteDoctorSheetPdf(path, SheetOf(Recomputed({0, 28}))).ok());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF"));
    const Status failed = WriteDoctorSheetPdf(dir.filePath(QStringLiteral("no/such/dir/sheet.pdf")),
                                              SheetOf(Recomputed({0})));
    QVERIFY(!failed.ok());
    QVERIFY(QString::fromStdString(failed.reason()).contains(QStringLiteral("sheet.pdf")));
  }
};

}  // namespace quindra

QTEST_MAIN(quindra::DoctorSheetTest)
#include "doctor_sheet_test.moc"
