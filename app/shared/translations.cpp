#include "app/shared/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace quindra {
namespace {

bool InstallIfLoaded(QCoreApplication& app, const QLocale& locale, const QString& name,
                     const QString& directory) {
  auto* translator = new QTranslator(&app);
  if (translator->load(locale, name, QStringLiteral("_"), directory) &&
      QCoreApplication::installTranslator(translator)) {
    return true;
  }
  delete translator;
  return false;
}

}  // namespace

void InstallTranslations(QCoreApplication& app, const QLocale& locale) {
  const QString qt_directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // Debian 12 has qt_sl but no qtbase_sl; qt_<lang> holds the same Qt texts from older
  // releases.
  if (!InstallIfLoaded(app, locale, QStringLiteral("qtbase"), qt_directory))
    InstallIfLoaded(app, locale, QStringLiteral("qt"), qt_directory);
  // Installed last, so its texts come before those of Qt's catalogue.
  InstallIfLoaded(app, locale, QStringLiteral("qt_extra"), QStringLiteral(":/translations"));
}

}  // namespace quindra
