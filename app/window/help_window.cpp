#include "app/window/help_window.h"

#include <QAction>
#include <QKeySequence>
#include <QScrollBar>
#include <QUrl>

namespace quindra {
namespace {

const QString kHelpPage = QStringLiteral("qrc:/help/pomoc.html");
// Room between the window's edge and the text.
constexpr int kTextMargin = 12;

// The keys that close a window of its own: Escape, and the platform's Close keys with Ctrl+W.
QList<QKeySequence> CloseKeys() {
  QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
  const QKeySequence ctrl_w(Qt::CTRL | Qt::Key_W);
  if (!keys.contains(ctrl_w)) keys.append(ctrl_w);
  keys.prepend(QKeySequence(Qt::Key_Escape));
  return keys;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Quindra – pomoč"));
  setAccessibleName(QString::fromUtf8("Pomoč"));
  setOpenExternalLinks(false);
  resize(560, 600);
  auto* close_window = new QAction(this);
  close_window->setShortcuts(CloseKeys());
  connect(close_window, &QAction::triggered, this, &QWidget::close);
  addAction(close_window);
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
  // A new page may come with a document of its own.
  document()->setDocumentMargin(kTextMargin);
  show();
  raise();
  activateWindow();
}

}  // namespace quindra
