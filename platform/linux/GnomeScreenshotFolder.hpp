#pragma once

// Where GNOME Shell saves screenshots: a folder in the pictures folder named "Screenshots" in the
// user's language, as GNOME Shell's own catalogue translates it ("Capturas de tela" in pt_BR).

#include <QProcessEnvironment>
#include <QString>

namespace orvi::GnomeScreenshotFolder {

// The folder GNOME Shell names in the language `environment` chooses (its catalogue under
// `localeRoot`), else the untranslated "Screenshots": the first of them that exists, else the
// translated one, which GNOME Shell makes at its first screenshot. Reads at most two small files.
QString find(const QString &pictures, const QProcessEnvironment &environment,
    const QString &localeRoot = QStringLiteral("/usr/share/locale"));

} // namespace orvi::GnomeScreenshotFolder
