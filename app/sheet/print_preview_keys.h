#pragma once

class QPrintPreviewDialog;

namespace quindra {

// Lets the print preview print without a mouse. Qt's preview gives its toolbar buttons no
// focus and its print command no key: here the platform's Print keys (Ctrl+P) print, Tab
// reaches every toolbar button, and Return, like Space, presses the focused one.
void LetPrintPreviewUseKeys(QPrintPreviewDialog& preview);

}  // namespace quindra
