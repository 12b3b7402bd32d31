// The bare window as a program of its own: what a Qt program with a window of the same shape
// costs to start and keep, measured beside the calendar's window on one X server.
#include <QApplication>

#include "bench/bare_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::unique_ptr<QWidget> window = quindra::bench::MakeBareWindow(false);
  window->show();
  return app.exec();
}
