/*
 * Loads Qt's Brazilian Portuguese catalogue from the given folder, or from Qt's translations path
 * when the folder is empty, and installs it on the application.
 */
#include "platform/linux/QtTranslations.hpp"

#include "core/Diagnostics/DiagnosticsLog.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace orvi {

bool QtTranslations::install(QCoreApplication &app, const QString &folder)
{
    // The app is the parent, so the translator lives as long as the app; a failed load deletes it
    // at once.
    auto *translator = new QTranslator(&app);
    // "qt_pt_BR" gathers the modules' catalogues (qtbase, qtdeclarative, …).
    if (!translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), u"qt"_s, u"_"_s,
            folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder)) {
        delete translator;
        OrviLog::shared().error(u"app"_s,
            u"traduções do Qt ausentes (pacote qt6-translations-l10n): os diálogos do Qt ficam em inglês"_s);
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace orvi
