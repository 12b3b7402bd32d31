/*
 * Creates the window's menu bar and hands back pointers to what it holds, so that other code can
 * connect, check or disable the commands. BuildMainMenu makes the bar first, because the menus
 * take it as their parent, then passes one MainMenu through a helper for each top-level menu.
 * Within a menu, the order of the calls is the order on screen. Nothing is connected here. Qt's
 * parent links own the widgets and actions, so the returned struct can be copied freely but must
 * not be used after the window is gone.
 */
#include "app/window/main_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/window/standard_shortcuts.h"

namespace quindra {
namespace {

// A parent gives the menu an owner, not a place on screen; the caller must still pass it to
// addMenu. Titles are read as UTF-8 because some hold letters such as "ž" and "č".
QMenu* AddMenu(QWidget& parent, const char* title, const char* name) {
  auto* menu = new QMenu(QString::fromUtf8(title), &parent);
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

QAction* AddAction(QMenu& menu, const char* text, const char* name) {
  QAction* action = menu.addAction(QString::fromUtf8(text));
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

QAction* AddOption(QMenu& menu, const char* text, const char* name, bool checked) {
  QAction* action = AddAction(menu, text, name);
  // Checkable must come first, since a check mark has effect only on a checkable action.
  action->setCheckable(true);
  action->setChecked(checked);
  return action;
}

QKeySequence Keys(const char* keys) { return QKeySequence(QString::fromLatin1(keys)); }

// The desktop's keys for the file commands, beside their access keys.
void AddFileCommands(MainMenu& menu) {
  QMenu& file = *menu.File;
  menu.New = AddAction(file, "&Nova", "newAction");
  SetStandardShortcut(*menu.New, QKeySequence::New, Keys("Ctrl+N"));
  menu.Open = AddAction(file, "&Odpri", "openAction");
  SetStandardShortcut(*menu.Open, QKeySequence::Open, Keys("Ctrl+O"));
  menu.Save = AddAction(file, "&Shrani", "saveAction");
  SetStandardShortcut(*menu.Save, QKeySequence::Save, Keys("Ctrl+S"));
  // The access key is K because S already belongs to Shrani; the letters after "&" differ within
  // Datoteka, so one key press picks one command.
  menu.SaveAs = AddAction(file, "Shrani &kot", "saveAsAction");
  SetStandardShortcut(*menu.SaveAs, QKeySequence::SaveAs, Keys("Ctrl+Shift+S"));
}

// What comes in and what goes out stand together.
void AddImportAndExports(MainMenu& menu) {
  QMenu& file = *menu.File;
  menu.Import = AddAction(file, "&Uvozi …", "importAction");
  menu.Export = AddMenu(file, "&Izvozi", "exportMenu");
  // This call puts the submenu between Uvozi and Natisni; moving it would move Izvozi.
  file.addMenu(menu.Export);
  menu.ExportIcalendar = AddAction(*menu.Export, "&iCalendar…", "exportIcalendarAction");
  menu.ExportCsv = AddAction(*menu.Export, "&CSV…", "exportCsvAction");
  menu.ExportPdf = AddAction(*menu.Export, "&PDF…", "exportPdfAction");
  menu.Print = AddAction(file, "Na&tisni…", "printAction");
  menu.Print->setShortcut(Keys("Ctrl+P"));
}

// The lock after minutes without input is on until she turns it off.
void AddPasswordCommands(MainMenu& menu, int idle_minutes) {
  QMenu& file = *menu.File;
  LockMenu& lock = menu.Lock;
  lock.SetPassword = AddAction(file, "Zakleni z &geslom …", "setPasswordAction");
  lock.RemovePassword = AddAction(file, "Odstrani g&eslo …", "removePasswordAction");
  lock.LockNow = AddAction(file, "Zakleni &zdaj", "lockNowAction");
  lock.LockNow->setShortcut(Keys("Ctrl+L"));
  lock.LockWhenIdle =
      AddOption(file, "Samodejno zak&leni po %1 minutah mirovanja", "lockWhenIdleAction", true);
  // The number goes in after the action exists, and the "&" in the text survives: with
  // idle_minutes 10 it reads "po 10 minutah".
  lock.LockWhenIdle->setText(lock.LockWhenIdle->text().arg(idle_minutes));
}

void AddFileMenu(MainMenu& menu, int idle_minutes) {
  menu.File = AddMenu(*menu.Bar, "&Datoteka", "fileMenu");
  AddFileCommands(menu);
  menu.File->addSeparator();
  AddImportAndExports(menu);
  menu.File->addSeparator();
  AddPasswordCommands(menu, idle_minutes);
  menu.File->addSeparator();
  menu.Quit = AddAction(*menu.File, "Iz&hod", "quitAction");
  SetStandardShortcut(*menu.Quit, QKeySequence::Quit, Keys("Ctrl+Q"));
}

// Both desktop habits for Uveljavi, whatever the platform's own binding.
void AddEditMenu(MainMenu& menu) {
  EditMenu& edit = menu.Edit;
  edit.Menu = AddMenu(*menu.Bar, "&Uredi", "editMenu");
  edit.Undo = AddAction(*edit.Menu, EditMenu::kUndoText, "undoAction");
  SetStandardShortcut(*edit.Undo, QKeySequence::Undo, Keys("Ctrl+Z"));
  edit.Redo = AddAction(*edit.Menu, EditMenu::kRedoText, "redoAction");
  edit.Redo->setShortcuts({Keys("Ctrl+Shift+Z"), Keys("Ctrl+Y")});
}

void AddOptionsMenu(MainMenu& menu) {
  menu.Options = AddMenu(*menu.Bar, "&Možnosti", "optionsMenu");
  // These check marks are the starting options: the window reads them into its settings before it
  // reads the settings file.
  menu.PredictFirstDays =
      AddOption(*menu.Options, "Napovej &menstruacijo (?)", "predictFirstDaysAction", true);
  menu.PredictOvulation =
      AddOption(*menu.Options, "Napovej &ovulacijo (!)", "predictOvulationAction", false);
  menu.PredictFertileDays =
      AddOption(*menu.Options, "Napovej &plodne dni (+)", "predictFertileDaysAction", false);
}

void AddViewMenu(MainMenu& menu) {
  menu.View = AddMenu(*menu.Bar, "Pre&gled", "viewMenu");
  menu.CycleChart = AddAction(*menu.View, "&Graf ciklusov", "cycleChartAction");
  menu.CycleChart->setShortcut(Keys("Ctrl+G"));
}

void AddHelpMenu(MainMenu& menu) {
  menu.Help = AddMenu(*menu.Bar, "&Pomoč", "helpMenu");
  menu.FirstUseHelp = AddAction(*menu.Help, "&Pred prvo uporabo", "firstUseHelpAction");
  menu.HelpContents = AddAction(*menu.Help, "Pomoč - &splošno", "helpContentsAction");
  SetStandardShortcut(*menu.HelpContents, QKeySequence::HelpContents, Keys("F1"));
}

}  // namespace

MainMenu BuildMainMenu(QMainWindow& window, int idle_minutes) {
  MainMenu menu;
  menu.Bar = new QMenuBar(&window);
  menu.Bar->setObjectName(QStringLiteral("mainMenu"));
  AddFileMenu(menu, idle_minutes);
  AddEditMenu(menu);
  AddOptionsMenu(menu);
  AddViewMenu(menu);
  AddHelpMenu(menu);
  // This list, not the order of the helpers above, sets the order on the bar.
  for (QMenu* each : {menu.File, menu.Edit.Menu, menu.Options, menu.View, menu.Help})
    menu.Bar->addMenu(each);
  window.setMenuBar(menu.Bar);
  return menu;
}

// The list is kept by hand. A command left out would not answer its keys in the chart window, nor
// be among those handed to the lock. Izvozi itself is a menu, so only its three actions appear.
QList<QAction*> MainMenu::Commands() const {
  return {New,
          Open,
          Save,
          SaveAs,
          Import,
          ExportIcalendar,
          ExportCsv,
          ExportPdf,
          Print,
          Lock.SetPassword,
          Lock.RemovePassword,
          Lock.LockNow,
          Lock.LockWhenIdle,
          Quit,
          Edit.Undo,
          Edit.Redo,
          PredictFirstDays,
          PredictOvulation,
          PredictFertileDays,
          CycleChart,
          FirstUseHelp,
          HelpContents};
}

QList<QAction*> MainMenu::CalendarCommands() const {
  QList<QAction*> commands = Commands();
  // Taking these three out, rather than listing the rest, means a command newly added to
  // Commands() counts as a calendar command unless it is named here. The remaining 19 of 22 keep
  // their order.
  for (QAction* open_while_locked : {Quit, FirstUseHelp, HelpContents})
    commands.removeOne(open_while_locked);
  return commands;
}

}  // namespace quindra
