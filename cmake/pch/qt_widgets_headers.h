// The Qt Widgets and Gui headers that the window's, chart's and sheet's sources share, on top
// of the QtCore ones.
#include "qt_core_headers.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QDate>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
