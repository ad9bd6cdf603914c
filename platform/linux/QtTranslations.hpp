#pragma once

// Qt's own texts (the file dialogs, standard buttons, text fields' menus) in Brazilian Portuguese,
// like Orvi's own, from the translations the system's Qt carries (Debian: qt6-translations-l10n).

#include <QString>

class QCoreApplication;

namespace orvi::QtTranslations {

// Installs them on `app` from `folder` (Qt's own translations folder when empty); false, with a line
// in the log, when there are none: Qt's dialogs then stay in English.
bool install(QCoreApplication &app, const QString &folder = {});

} // namespace orvi::QtTranslations
