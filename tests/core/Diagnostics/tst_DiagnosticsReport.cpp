/*
 * Checks that DiagnosticsReport::render turns a DiagnosticsInfo into one fixed plain-text report.
 * The report has a header, the scalar fields, then the screens, permissions, modules, extra
 * sections, recent errors and log, in that order. One test renders a default-constructed info to
 * pin down the placeholder text for each empty part. The other fills every field and compares the
 * whole string.
 */
#include "core/Diagnostics/DiagnosticsReport.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_DiagnosticsReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyReport();
    void fullReport();
};

void tst_DiagnosticsReport::emptyReport()
{
    // A default info still prints every label: scalar fields end right after "label: ", empty
    // screens get a placeholder line, permissions and modules print only their heading, and errors
    // and log show a count of 0.
    const QString report = DiagnosticsReport::render(DiagnosticsInfo());
    QCOMPARE(report,
        u"Orvi — diagnóstico\n"
        "(gerado no seu computador, copiado só por você; sem títulos de eventos, sem clipboard, sem tokens)\n"
        "\n"
        "Versão do app: \n"
        "Sistema: \n"
        "Arquitetura: \n"
        "Modo da casca: \n"
        "\n"
        "Telas:\n"
        "  (nenhuma informada)\n"
        "\n"
        "Permissões:\n"
        "\n"
        "Módulos:\n"
        "\n"
        "Erros recentes (0):\n"
        "  (nenhum)\n"
        "\n"
        "Log recente (0 linhas):"_s);
}

void tst_DiagnosticsReport::fullReport()
{
    DiagnosticsInfo info;
    info.appVersion = u"0.1 (7)"_s;
    info.osVersion = u"Debian 12"_s;
    info.architecture = u"x86_64"_s;
    info.screens = {u"DP-1: 1920×1080"_s, u"Pílula: diagnóstico por tela"_s};
    info.shellMode = u"global=automatic, abre por hover"_s;
    info.permissions = {{u"Acessibilidade"_s, u"concedida"_s}, {u"Pasta"_s, u"não verificável"_s}};
    info.modules = {{u"Início"_s, u"ligado; sem detalhes"_s}};
    // An extra section with no lines still prints its heading and a blank line. Extra sections
    // come after Módulos and before the errors, in list order.
    info.extraSections = {{u"Aparência"_s, {u"SDK: desconhecido"_s}}, {u"Vazia"_s, {}}};
    info.recentErrors = {u"e1"_s, u"e2"_s};
    // The counts in the headings follow the list sizes: two errors give "(2)" and three log lines
    // give "(3 linhas)".
    info.logLines = {u"l1"_s, u"l2"_s, u"l3"_s};
    const QString report = DiagnosticsReport::render(info);
    QCOMPARE(report,
        u"Orvi — diagnóstico\n"
        "(gerado no seu computador, copiado só por você; sem títulos de eventos, sem clipboard, sem tokens)\n"
        "\n"
        "Versão do app: 0.1 (7)\n"
        "Sistema: Debian 12\n"
        "Arquitetura: x86_64\n"
        "Modo da casca: global=automatic, abre por hover\n"
        "\n"
        "Telas:\n"
        "  - DP-1: 1920×1080\n"
        "  - Pílula: diagnóstico por tela\n"
        "\n"
        "Permissões:\n"
        "  - Acessibilidade: concedida\n"
        "  - Pasta: não verificável\n"
        "\n"
        "Módulos:\n"
        "  - Início: ligado; sem detalhes\n"
        "\n"
        "Aparência:\n"
        "  - SDK: desconhecido\n"
        "\n"
        "Vazia:\n"
        "\n"
        "Erros recentes (2):\n"
        "  e1\n"
        "  e2\n"
        "\n"
        "Log recente (3 linhas):\n"
        "  l1\n"
        "  l2\n"
        "  l3"_s);
    // The report ends on the last log line with no newline after it, so a caller appending text
    // must add its own separator.
    QVERIFY(!report.endsWith(u'\n'));
}

QTEST_GUILESS_MAIN(tst_DiagnosticsReport)
#include "tst_DiagnosticsReport.moc"
