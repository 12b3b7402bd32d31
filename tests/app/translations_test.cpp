#include "app/shared/translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/window/dialog_prompts.h"

namespace quindra {
namespace {

void AddText(QSet<QString>& texts, const QString& text) {
  if (!text.isEmpty()) texts.insert(text);
}

// Every text a user can meet in a dialog: its title, labels, buttons and their tool tips,
// combo box items and the header sections of its views.
QSet<QString> VisibleTexts(const QWidget& dialog) {
  QSet<QString> texts;
  AddText(texts, dialog.windowTitle());
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    if (label->isVisible()) AddText(texts, label->text());
  }
  for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
    if (!button->isVisible()) continue;
    AddText(texts, button->text());
    AddText(texts, button->toolTip());
  }
  for (const QComboBox* box : dialog.findChildren<QComboBox*>()) {
    if (!box->isVisible()) continue;
    for (int i = 0; i < box->count(); ++i) AddText(texts, box->itemText(i));
  }
  for (const QHeaderView* header : dialog.findChildren<QHeaderView*>()) {
    if (!header->isVisible() || header->model() == nullptr) continue;
    for (int i = 0; i < header->count(); ++i)
      AddText(texts, header->model()->headerData(i, header->orientation()).toString());
  }
  return texts;
}

// Runs a prompt whose dialog is modal and collects the texts of that dialog once it shows; the
// dialog is then rejected, which every prompt takes as a cancel or a No.
QSet<QString> TextsOfModalPrompt(const std::function<void()>& prompt) {
  QSet<QString> texts;
  bool seen = false;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return;
    seen = true;
    texts = VisibleTexts(*dialog);
    dialog->close();
  });
  prompt();
  if (!seen) qWarning("no modal dialog appeared");
  return texts;
}

bool HasLetters(const QString& text) {
  for (const QChar c : text) {
    if (c.isLetter()) return true;
  }
  return false;
}

void RemoveTranslations() {
  for (QTranslator* translator : qApp->findChildren<QTranslator*>()) delete translator;
}

}  // namespace

// The dialogs the window shows, with and without the translations for a locale. A text that
// both show alike is a text no translation reached.
class TranslationsTest : public QObject {
  Q_OBJECT

 private:
  QSet<QString> DialogTexts() {
    QWidget window;
    DialogPrompts prompts(&window);
    QSet<QString> texts =
        TextsOfModalPrompt([&] { prompts.ChooseFileToSave(QString(), CalendarKind::kPlain); });
    texts += TextsOfModalPrompt([&] { prompts.AskYesNo(QStringLiteral("Shranim?")); });
    texts += TextsOfModalPrompt([&] { prompts.AskYesNoCancel(QStringLiteral("Shranim?")); });
    QTabBar tabs;
    for (const QToolButton* scroll : tabs.findChildren<QToolButton*>())
      AddText(texts, scroll->accessibleName());
    // The context menu of the report views.
    QPlainTextEdit report;
    const std::unique_ptr<QMenu> menu(report.createStandardContextMenu());
    for (const QAction* action : menu->actions()) AddText(texts, action->text());
    return texts;
  }

  // Texts of the program's own and the names of the directory the dialog shows.
  QSet<QString> OwnTexts() const {
    QSet<QString> own = {QStringLiteral("Quindra"), QStringLiteral("quindra (*.tvk)"),
                         QStringLiteral("Zaklenjeni koledar (*.tvkz)"), QStringLiteral("Shranim?")};
    for (const QString& part : dir_.path().split(QLatin1Char('/'))) own.insert(part);
    own.insert(dir_.path());
    return own;
  }

  QTemporaryDir dir_;

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    QDir::setCurrent(dir_.path());
  }

  void cleanup() { RemoveTranslations(); }

  void slovenianLeavesNoEnglishText() {
    const QSet<QString> english = DialogTexts();
    QVERIFY(english.contains(QStringLiteral("&Yes")));
    QVERIFY(english.contains(QStringLiteral("Look in:")));
    QVERIFY(std::any_of(english.begin(), english.end(), [](const QString& text) {
      return text.startsWith(QStringLiteral("Select All"));
    }));

    InstallTranslations(*qApp, QLocale(QStringLiteral("sl_SI")));
    const QSet<QString> slovenian = DialogTexts();
    QStringList leaked;
    for (const QString& text : slovenian) {
      if (english.contains(text) && HasLetters(text) && !OwnTexts().contains(text))
        leaked.append(text);
    }
    leaked.sort();
    QVERIFY2(leaked.isEmpty(), qPrintable(leaked.join(QStringLiteral(" | "))));
    QVERIFY(slovenian.contains(QStringLiteral("&Da")));
    QVERIFY(slovenian.contains(QStringLiteral("Shrani kot")));
  }

  // Texts that no dialog above shows offscreen: the type of a folder in every file list, and
  // the printer properties, which need a CUPS printer.
  void slovenianReachesFoldersAndPrinterProperties() {
    QCOMPARE(QFileIconProvider().type(QFileInfo(dir_.path())), QStringLiteral("Folder"));
    InstallTranslations(*qApp, QLocale(QStringLiteral("sl_SI")));
    QCOMPARE(QFileIconProvider().type(QFileInfo(dir_.path())), QStringLiteral("Mapa"));
    const std::pair<const char*, const char*> texts[] = {
        {"QPrintPropertiesDialog", "Printer Properties"},
        {"QPrintPropertiesDialog", "Job Options"},
        {"QCupsJobWidget", "Job Control"},
        {"QCupsJobWidget", "Scheduled printing:"},
        {"QCupsJobWidget", "Print Immediately"},
        {"QCupsJobWidget", "Billing information:"},
        {"QCupsJobWidget", "Job priority:"},
        {"QCupsJobWidget", "Banner Pages"},
        {"QCupsJobWidget", "Start:"},
        {"QCupsJobWidget", "End:"},
        {"QCupsJobWidget", "None"},
    };
    for (const auto& [context, text] : texts) {
      const QString translated = QCoreApplication::translate(context, text);
      QVERIFY2(translated != QString::fromLatin1(text), text);
    }
  }

  void otherLocalesKeepQtsCatalogue() {
    InstallTranslations(*qApp, QLocale(QStringLiteral("de_DE")));
    const QSet<QString> german = DialogTexts();
    QVERIFY(german.contains(QStringLiteral("&Ja")));
    QVERIFY(german.contains(QStringLiteral("Speichern unter")));
  }

  void unknownLanguageKeepsQtsOwnTexts() {
    InstallTranslations(*qApp, QLocale(QLocale::Esperanto));
    QVERIFY(DialogTexts().contains(QStringLiteral("&Yes")));
  }
};

}  // namespace quindra

QTEST_MAIN(quindra::TranslationsTest)
#include "translations_test.moc"
