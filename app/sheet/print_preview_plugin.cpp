// The loadable print module: a Qt plugin showing Qt's print preview.
#include <QObject>

#include "app/sheet/print_module.h"
#include "app/sheet/print_preview.h"

namespace quindra {

class PrintPreviewPlugin : public QObject, public PrintModule {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QUINDRA_PRINT_MODULE_IID)
  Q_INTERFACES(quindra::PrintModule)

 public:
  void ShowPreview(QWidget* parent, const QString& title, const QPageLayout& layout,
                   const PagesPainter& paint) const override {
    ShowPrintPreview(parent, title, layout, paint);
  }
};

}  // namespace quindra

#include "print_preview_plugin.moc"
