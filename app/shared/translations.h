#pragma once

#include <QLocale>

class QCoreApplication;

namespace quindra {

// Installs translators for Qt's own dialogs and widgets in the locale's language: Qt's
// catalogue (qtbase, or the older qt where a distribution ships no qtbase), then the
// program's own translations of the texts that catalogue lacks, which win. The translators
// belong to app.
void InstallTranslations(QCoreApplication& app, const QLocale& locale);

}  // namespace quindra
