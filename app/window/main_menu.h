#pragma once

#include <QList>

#include "app/window/edit_menu.h"
#include "app/window/lock_menu.h"

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

namespace quindra {

// The window's menu bar, whole and in its order, with every menu and command it holds:
//   Datoteka: Nova, Odpri, Shrani, Shrani kot | Uvozi …, Izvozi (iCalendar…, CSV…, PDF…),
//             Natisni… | the password commands | Izhod
//   Uredi:    Razveljavi, Uveljavi
//   Možnosti: the three predictions, each with its check mark
//   Pregled:  Graf ciklusov
//   Pomoč:    Pred prvo uporabo, Pomoč - splošno
// Izhod closes Datoteka, with a separator before it. The object names ("saveAction",
// "lockNowAction", …) stay for tests and accessibility tools.
struct MainMenu {
  QMenuBar* Bar = nullptr;

  QMenu* File = nullptr;
  QAction* New = nullptr;
  QAction* Open = nullptr;
  QAction* Save = nullptr;
  QAction* SaveAs = nullptr;
  QAction* Import = nullptr;
  QMenu* Export = nullptr;
  QAction* ExportIcalendar = nullptr;
  QAction* ExportCsv = nullptr;
  QAction* ExportPdf = nullptr;
  QAction* Print = nullptr;
  LockMenu Lock;
  QAction* Quit = nullptr;

  EditMenu Edit;

  QMenu* Options = nullptr;
  QAction* PredictFirstDays = nullptr;
  QAction* PredictOvulation = nullptr;
  QAction* PredictFertileDays = nullptr;

  QMenu* View = nullptr;
  QAction* CycleChart = nullptr;

  QMenu* Help = nullptr;
  QAction* FirstUseHelp = nullptr;
  QAction* HelpContents = nullptr;

  // Every command, in the menus' order. A window of its own, such as the chart, adds them to
  // answer their keys too: Qt takes an action's keys only in the windows that show it.
  QList<QAction*> Commands() const;
  // The commands that read or change the calendar: all but Izhod and the help.
  QList<QAction*> CalendarCommands() const;
};

// Builds the menu bar into `window`. The idle lock's command names `idle_minutes`.
MainMenu BuildMainMenu(QMainWindow& window, int idle_minutes);

}  // namespace quindra
