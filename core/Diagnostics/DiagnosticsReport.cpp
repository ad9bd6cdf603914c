/*
 * Builds the plain-text report from DiagnosticsInfo in a fixed order: a header, the versions, then
 * screens, permissions, modules, any extra sections, recent errors and the recent log. Each
 * section is preceded by an empty line, and its entries are indented by two spaces.
 */
#include "core/Diagnostics/DiagnosticsReport.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

QString DiagnosticsReport::render(const DiagnosticsInfo &info)
{
    QStringList out {
        u"Orvi — diagnóstico"_s,
        u"(gerado no seu computador, copiado só por você; sem títulos de eventos, sem clipboard, sem tokens)"_s,
        QString(),
        u"Versão do app: "_s + info.appVersion,
        u"Sistema: "_s + info.osVersion,
        u"Arquitetura: "_s + info.architecture,
        u"Modo da casca: "_s + info.shellMode,
    };

    out << QString() << u"Telas:"_s;
    // Only screens and recent errors print a placeholder when empty; empty permissions, modules or
    // log leave just the heading.
    if (info.screens.isEmpty())
        out << u"  (nenhuma informada)"_s;
    for (const QString &screen : info.screens)
        out << u"  - "_s + screen;

    out << QString() << u"Permissões:"_s;
    for (const DiagnosticsItem &item : info.permissions)
        out << u"  - "_s + item.name + u": "_s + item.value;

    out << QString() << u"Módulos:"_s;
    for (const DiagnosticsItem &item : info.modules)
        out << u"  - "_s + item.name + u": "_s + item.value;

    for (const DiagnosticsSection &section : info.extraSections) {
        out << QString() << section.title + u":"_s;
        for (const QString &line : section.lines)
            out << u"  - "_s + line;
    }

    // The heading carries the count, as in "Erros recentes (3):"; error and log lines are indented
    // without a dash.
    out << QString() << u"Erros recentes (%1):"_s.arg(info.recentErrors.size());
    if (info.recentErrors.isEmpty())
        out << u"  (nenhum)"_s;
    for (const QString &error : info.recentErrors)
        out << u"  "_s + error;

    out << QString() << u"Log recente (%1 linhas):"_s.arg(info.logLines.size());
    for (const QString &line : info.logLines)
        out << u"  "_s + line;

    return out.join(u'\n');
}

} // namespace orvi
