#pragma once

#include <QWidget>
#include <memory>

namespace quindra::bench {

// The least a window with a grid of the same size costs: a menu bar, 8 columns of 14 cells.
// With dialogs it also holds an open and a save dialog: what the program saves by making its
// dialogs on first use.
std::unique_ptr<QWidget> MakeBareWindow(bool with_dialogs);

}  // namespace quindra::bench
