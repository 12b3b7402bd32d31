#pragma once

#include <QTextBrowser>

namespace quindra {

// The program's help, compiled into the program, in a window of its own.
class HelpWindow : public QTextBrowser {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  void ShowContents();
  // Shows the topic whose anchor is the given identifier.
  void ShowTopic(const QString& topic);

 private:
  void Present();
};

}  // namespace quindra
