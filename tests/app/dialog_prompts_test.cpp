// The real message boxes and file dialogs: their default and Escape answers, and the save
// dialog driven as a user drives it.
#include "app/window/dialog_prompts.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "app/window/access_keys.h"
#include "app/window/dialog_export_prompts.h"
#include "app/window/dialog_import_prompts.h"
#include "app/window/password_dialog.h"
#include "flow/calendar_session.h"
#include "tests/support/file_helpers.h"
#include "tests/support/fixed_date_text.h"

namespace quindra {

// Drives real modal dialogs from inside a test and checks both what they show and what the prompt
// call returns. A prompt call blocks in its own event loop, so a test queues a timer callback
// first. The callback finds the active modal widget, copies what is to be checked into local
// variables and answers by key, by button state or through the dialog's slots. Once the call
// returns, the test compares those copies and the answer. Slots ending in _data supply the rows
// that the slot of the same name fetches. The password dialog is shown without blocking, and the
// access key function is called directly.
class DialogPromptsTest : public QObject {
  Q_OBJECT

 private slots:
  // The buttons of a question with choices of the program's own (the file changed on disk,
  // closing unsaved) each have an access key, none twice, and keep their words.
  void choicesGetAccessKeysOfTheirOwn() {
    QWidget window;
    DialogPrompts prompts(&window);
    const QStringList choices = {QStringLiteral("Vseeno shrani"), QStringLiteral("Shrani kot …"),
                                 QStringLiteral("Ne shrani"), QStringLiteral("Prekliči")};
    QStringList shown;
    // Queued before Choose, because nothing after that call runs until the box is answered. The
    // delay of zero lets it fire as soon as the box's event loop turns.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      for (QAbstractButton* button : box->buttons()) shown.append(button->text());
      // A box presses the button whose access key is typed.
      QTest::keyClick(box, Qt::Key_N);
    });
    // Typing N picks "Ne shrani", index 2. That is neither the default, 1, nor the last choice, 3,
    // so the result can come from neither of those.
    QCOMPARE(prompts.Choose(QStringLiteral("?"), choices, 1), 2);
    // If the callback found no box, the list is still empty and the loop below would check
    // nothing; this comparison catches that.
    QCOMPARE(shown.size(), choices.size());
    QSet<int> keys;
    for (const QString& text : shown) {
      // Looked up by text rather than by position, since a message box may order its buttons
      // differently from the choices passed in.
      QVERIFY(choices.contains(QString(text).remove(QLatin1Char('&'))));
      const QKeySequence key = QKeySequence::mnemonic(text);
      QVERIFY2(!key.isEmpty(), qPrintable(text));
      // The mnemonic is Alt plus a key; key() drops the modifier. The set swallows duplicates, so
      // two buttons sharing a key would leave it smaller than the list of choices.
      keys.insert(key[0].key());
    }
    QCOMPARE(keys.size(), choices.size());
  }

  // The preview's text is named for a screen reader; its buttons have access keys.
  void importPreviewIsNamed() {
    QWidget window;
    DialogImportPrompts prompts(&window);
    QString name;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog == nullptr) return;
      auto* text = dialog->findChild<QPlainTextEdit*>(QStringLiteral("ImportPreviewText"));
      if (text != nullptr)
        name = QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name);
      // Texts are copied while the dialog is still open; the checks run after ConfirmImport has
      // returned.
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        buttons.append(button->text());
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QVERIFY(!prompts.ConfirmImport(QStringLiteral("3 prvi dnevi")));
    QCOMPARE(name, QStringLiteral("Predogled uvoza"));
    // Also keeps the loop below from passing on an empty list.
    QCOMPARE(buttons.size(), 2);
    for (const QString& text : buttons)
      QVERIFY2(!QKeySequence::mnemonic(text).isEmpty(), qPrintable(text));
  }

  // A protected ZIP's password is asked in the import's own window and comes back as the UTF-8
  // bytes typed; Escape gives none.
  void zipPasswordIsAskedForTheImport_data() {
    QTest::addColumn<bool>("again");
    QTest::addColumn<QString>("typed");  // null: Escape
    // The č takes two bytes in UTF-8, so a password converted to a one-byte encoding would fail
    // the comparison.
    QTest::newRow("first") << false << QString::fromUtf8("skrivnost č");
    QTest::newRow("after a wrong one") << true << QString::fromUtf8("ž");
    // QString() is null, which differs from an empty string. The test tells the Escape row from a
    // typed password by isNull().
    QTest::newRow("cancelled") << false << QString();
  }

  void zipPasswordIsAskedForTheImport() {
    QFETCH(bool, again);
    QFETCH(QString, typed);
    QWidget window;
    DialogImportPrompts prompts(&window);
    QString title;
    QString text;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog == nullptr) return;
      title = dialog->windowTitle();
      text = dialog->findChild<QLabel*>(QStringLiteral("PasswordText"))->text();
      if (typed.isNull()) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        return;
      }
      dialog->findChild<QLineEdit*>(QStringLiteral("Password"))->setText(typed);
      QTest::keyClick(dialog, Qt::Key_Return);
    });
    const std::optional<SecretBytes> password =
        prompts.AskZipPassword(QStringLiteral("/tmp/clue.zip"), again);
    QCOMPARE(title, QStringLiteral("Uvozi"));
    // A repeated request differs by the sentence put in front; the file is named in both cases.
    QCOMPARE(text, (again ? QString::fromUtf8("Napačno geslo. ") : QString()) +
                       QString::fromUtf8("Datoteka »/tmp/clue.zip« je zaščitena z geslom."));
    // Escape must give no value at all, not an empty password.
    QCOMPARE(password.has_value(), !typed.isNull());
    // toStdString() encodes as UTF-8, so this compares bytes, not characters.
    if (password) QCOMPARE(password->View(), typed.toStdString());
  }

  void accessKeysAreGivenOnce_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("keyed");
    QTest::newRow("first letters")
        << QStringList{"Shrani kot …", "Zapri brez shranjevanja", "Ostani v programu"}
        << QStringList{"&Shrani kot …", "&Zapri brez shranjevanja", "&Ostani v programu"};
    // "Obnovi" takes O. "Obdrži" has one word and its O is gone, so it gets the next letter, b.
    // "Odstrani geslo" also loses O, but its second word starts with a free g, which is preferred
    // to a letter inside the first word.
    QTest::newRow("a later word, then any letter")
        << QStringList{"Obnovi", "Obdrži", "Odstrani geslo"}
        << QStringList{"&Obnovi", "O&bdrži", "Odstrani &geslo"};
    // The t marked in "Na&tisni" counts as used, so "Tiskaj" moves on to i.
    QTest::newRow("an own key is kept and taken") << QStringList{"Na&tisni", "Tiskaj", "&Nova"}
                                                  << QStringList{"Na&tisni", "T&iskaj", "&Nova"};
  }

  void accessKeysAreGivenOnce() {
    QFETCH(QStringList, texts);
    QFETCH(QStringList, keyed);
    QCOMPARE(WithAccessKeys(texts), keyed);
  }

  // The dialog grows to show its whole text, also when the mismatch line appears below it.
  void passwordDialogShowsEveryLine() {
    QWidget parent;
    const QString warning = QString::fromUtf8(
        "Koledar bo shranjen zaklenjen z geslom. Brez gesla ga ne more odpreti nihče, tudi ti "
        "ne: pozabljenega gesla ni mogoče obnoviti, ne v tem programu ne drugje. Geslo si "
        "zapomni ali zapiši na varno mesto, izvoz koledarja pa shrani kot rezervno kopijo.");
    PasswordDialog dialog(PasswordDialog::Purpose::kSet, warning, &parent);
    dialog.show();
    // Sizes are meaningful once the window is on screen and laid out, so the first measurement
    // waits for that.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Measures anew at each call, so the same check serves before and after the mismatch line
    // appears.
    const auto every_line_shown = [&dialog] {
      const QRect buttons = dialog.findChild<QDialogButtonBox*>()->geometry();
      for (QLabel* label : dialog.findChildren<QLabel*>()) {
        // The mismatch label may exist while hidden; its geometry would then say nothing about the
        // layout.
        if (!label->isVisible()) continue;
        // heightForWidth() is the height the wrapped text needs at the label's present width; a
        // lower label cuts lines off.
        if (label->height() < label->heightForWidth(label->width())) return false;
        // bottom() is the last pixel row inside the label, so equality with the top of the buttons
        // already means an overlap of one row.
        if (label->geometry().bottom() >= buttons.top()) return false;
      }
      // Catches a dialog that stayed too small and pushed its buttons over the edge.
      return dialog.rect().contains(buttons);
    };
    QVERIFY(every_line_shown());
    // The two entries differ in the last letter alone, "geslo" against "gesla", which is enough to
    // bring up the mismatch line.
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("Password")),
                     QStringLiteral("geslo"));
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("RepeatedPassword")),
                     QStringLiteral("gesla"));
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("PasswordMismatch"))->isVisible());
    // No wait comes before this second measurement, so the dialog must have grown while the keys
    // were being handled.
    QVERIFY(every_line_shown());

    // Fields and buttons each have an access key of their own.
    QSet<int> keys;
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts.append(label->text());
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
      texts.append(button->text());
    for (const QString& text : texts) {
      const QKeySequence key = QKeySequence::mnemonic(text);
      if (!key.isEmpty()) keys.insert(key[0].key());
    }
    // Texts without a mnemonic were skipped and a shared key is stored once, so four means four
    // different keys.
    QCOMPARE(keys.size(), 4);
  }

  // Every question that can lose data offers the safe answer on Return and on Escape.
  void questionsDefaultAndEscapeToTheSafeAnswer() {
    QWidget window;
    DialogPrompts prompts(&window);
    QString default_text;
    const auto escape_next_box = [&] {
      // Cleared first, so that a box that fails to appear cannot pass on the text left by the
      // question before it.
      default_text.clear();
      // This callback runs after escape_next_box has returned. It touches default_text alone,
      // which belongs to the test function and is still alive.
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        default_text = box->defaultButton()->text();
        QTest::keyClick(box, Qt::Key_Escape);
      });
    };

    escape_next_box();
    QVERIFY(!prompts.AskYesNo(QStringLiteral("Zamenjam?")));
    QCOMPARE(default_text, QStringLiteral("&No"));

    escape_next_box();
    // Return and Escape differ here: Return would answer Yes and save, while Escape cancels, and
    // neither drops the data.
    QCOMPARE(prompts.AskYesNoCancel(QStringLiteral("Shranim?")), Answer::kCancel);
    QCOMPARE(default_text, QStringLiteral("&Yes"));

    escape_next_box();
    const QStringList choices = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // Escape gives the last choice, index 2, while Return would press the default, index 1.
    QCOMPARE(prompts.Choose(QStringLiteral("?"), choices, 1), 2);
    QCOMPARE(default_text, QStringLiteral("&b"));
  }

  void saveChoiceCompletesATypedName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("bare name") << "koledar"
                               << "koledar.tvk";
    QTest::newRow("whole name") << "koledar.tvk"
                                << "koledar.tvk";
    // An extension the user typed is kept; .tvk is added to the bare name.
    QTest::newRow("other extension") << "koledar.txt"
                                     << "koledar.txt";
  }

  void saveChoiceCompletesATypedName() {
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    QWidget window;
    DialogPrompts prompts(&window);
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      // The folder is set before the name, because a relative name is resolved against the
      // dialog's current folder.
      dialog->setDirectory(dir.path());
      dialog->selectFile(typed);
      // accept() is protected in QFileDialog, so it is called through the meta-object system;
      // within one thread that is a direct call.
      QMetaObject::invokeMethod(dialog, "accept");
    });

    const std::optional<SaveChoice> choice =
        prompts.ChooseFileToSave(QString(), CalendarKind::kPlain);

    // QVERIFY leaves the function on failure, so the optional is not dereferenced when empty.
    QVERIFY(choice.has_value());
    QCOMPARE(choice->path, dir.filePath(chosen));
  }

  // The save dialog opens where the calendar is and offers its name.
  void saveDialogOpensAtTheCalendar() {
    QTemporaryDir dir;
    QWidget window;
    DialogPrompts prompts(&window);
    QString folder;
    QString offered;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      folder = dialog->directory().absolutePath();
      // fileNameEdit is the object name Qt gives the name field of its own widget dialog; a native
      // platform dialog would have no such child.
      offered = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      dialog->reject();
    });

    QVERIFY(!prompts.ChooseFileToSave(dir.filePath(QStringLiteral("ana.tvk")), CalendarKind::kPlain)
                 .has_value());

    // Both sides go through QDir, so they are compared in the same path form.
    QCOMPARE(folder, QDir(dir.path()).absolutePath());
    QCOMPARE(offered, QStringLiteral("ana.tvk"));
  }

  void replacingAnotherCalendarIsAskedAboutHoweverNamed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("picked");
    QTest::newRow("picked") << "koledar.tvk" << true;
    QTest::newRow("typed whole") << "koledar.tvk" << false;
    // "koledar" itself does not exist in the folder. The question must therefore be asked about
    // the completed name, koledar.tvk.
    QTest::newRow("typed without extension") << "koledar" << false;
  }

  // The real dialog, driven as a user drives it: the question appears, and its Escape keeps
  // the other calendar; the dialog then comes again and is cancelled.
  void replacingAnotherCalendarIsAskedAboutHoweverNamed() {
    QFETCH(QString, name);
    QFETCH(bool, picked);
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("koledar.tvk"));
    QVERIFY(testing::WriteBytes(other, "1\r\nM40000\r\n"));
    QWidget window;
    DialogPrompts prompts(&window);
    CalendarDocument document(40100, DayMonthYearText);
    CalendarSession commands(document, prompts);
    // The mark makes the document differ from the file on disk, so a save that went through would
    // change the bytes compared at the end.
    commands.History().ToggleMark(40028, kMenstruationMark, CalendarHistory::Toggle::kClick);

    QStringList questions;
    int dialogs = 0;
    // A repeating timer, since one SaveAs brings up several windows in turn: the dialog, the
    // question, and the dialog again.
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        questions.append(box->text());
        QTest::keyClick(box, Qt::Key_Escape);
      } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        // The second dialog is cancelled; without this the same name would be given again and the
        // question would return without end.
        if (++dialogs > 1) return dialog->reject();
        dialog->setDirectory(dir.path());
        if (picked) {
          dialog->selectFile(name);
          // Selecting in the list fills the name field only while the field lacks the focus,
          // which depends on what earlier tests left active; the user then sees the same.
          auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
          if (edit->text().isEmpty()) edit->setText(name);
        } else {
          auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
          // Removes any offered name, so the typed keys are the whole entry.
          edit->clear();
          QTest::keyClicks(edit, name);
        }
        QTest::keyClick(dialog, Qt::Key_Return);
      }
    });
    timer.start(20);

    commands.SaveAs();
    // Stopped at once, so that no later tick answers a dialog this test did not open.
    timer.stop();

    QCOMPARE(questions.size(), 1);
    QVERIFY(questions.first().contains(QStringLiteral("že obstaja")));
    QVERIFY(questions.first().contains(other));
    // One dialog that led to the question and one after the refusal. More would mean that
    // cancelling did not end SaveAs.
    QCOMPARE(dialogs, 2);
    QCOMPARE(testing::ReadBytes(other), std::string("1\r\nM40000\r\n"));
    // A cancelled SaveAs must not leave the session attached to the other calendar's file.
    QVERIFY(commands.CurrentFileName().isEmpty());
  }

  // Only the iCalendar dialog offers neutral titles, and the answer carries the choice.
  void icalendarDialogOffersTheDiscreetChoice_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("offered");
    // The format travels through the table as an int and is cast back for the call.
    QTest::newRow("ics") << int(ExportFormat::kIcalendar) << true;
    QTest::newRow("csv") << int(ExportFormat::kCsv) << false;
    QTest::newRow("pdf") << int(ExportFormat::kPdf) << false;
  }

  void icalendarDialogOffersTheDiscreetChoice() {
    QFETCH(int, format);
    QFETCH(bool, offered);
    QTemporaryDir dir;
    QWidget window;
    DialogExportPrompts prompts(&window);
    bool shown = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      auto* choice = dialog->findChild<QCheckBox*>(QStringLiteral("Diskretno"));
      shown = choice != nullptr && choice->isVisible();
      // Ticked wherever it exists, so the answer can be true for ics; the other formats must
      // answer false.
      if (choice) choice->setChecked(true);
      dialog->setDirectory(dir.path());
      QMetaObject::invokeMethod(dialog, "accept");
    });

    const std::optional<ExportTarget> target = prompts.ChooseExportFile(
        static_cast<ExportFormat>(format), QString(), QStringLiteral("ana"));

    QVERIFY(target.has_value());
    QCOMPARE(shown, offered);
    QCOMPARE(target->Discreet, offered);
    // The row's tag doubles as the expected extension: the "ics" row must end in /ana.ics.
    QVERIFY(target->File.endsWith(QStringLiteral("/ana.") + QTest::currentDataTag()));
  }
};

}  // namespace quindra

// Supplies main() with a QApplication, which widgets need before they can be created.
QTEST_MAIN(quindra::DialogPromptsTest)
#include "dialog_prompts_test.moc"
