#pragma once

class QPrintPreviewDialog;

namespace quindra {

// Sizes the print preview to most of its screen's available height, with a width for a page,
// centred, and shows the page fitted to that width: readable without zooming.
void FitPrintPreviewToScreen(QPrintPreviewDialog& preview);

}  // namespace quindra
