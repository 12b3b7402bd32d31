#include "app/window/help_window.h"

#include <QScrollBar>
#include <QUrl>

namespace quindra {
namespace {

const QString kHelpPage = QStringLiteral("qrc:/help/pomoc.html");

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Quindra – pomoč"));
  setOpenExternalLinks(false);
  resize(560, 600);
}

void HelpWindow::ShowContents() {
  setSource(QUrl(kHelpPage));
  verticalScrollBar()->setValue(0);
  Present();
}

void HelpWindow::ShowTopic(const QString& topic) {
  QUrl url(kHelpPage);
  url.setFragment(topic);
  setSource(url);
  Present();
}

void HelpWindow::Present() {
  show();
  raise();
  activateWindow();
}

}  // namespace quindra
