/*
 * Checks that SettingsFileReport::report handles each kind of settings-file problem, one data row
 * per kind. For every row it must write exactly one error line to the shared log, ending in the
 * row's "[ajustes] ERRO" text. When the row has a title, report must also show exactly one alert
 * with that title, the row's body and the single button "Entendi". An empty title marks a problem
 * that only reaches the log, so no alert may appear.
 */
#include "app/Settings/SettingsFileReport.hpp"
#include "app/Support/DialogNotice.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/sim/SimAlerts.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// Registering SettingsFileProblem as a metatype lets QTest::addColumn and QFETCH carry it through
// QVariant. Without it, the data table below would not compile.
Q_DECLARE_METATYPE(orvi::SettingsFileProblem)

class tst_SettingsFileReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each data row, so the shared log singleton starts empty. Without it, lines from
    // earlier rows would break the count of exactly one error.
    void init() { OrviLog::shared().clear(); }
    void reportsToTheLogAndTheUser_data();
    void reportsToTheLogAndTheUser();
};

void tst_SettingsFileReport::reportsToTheLogAndTheUser_data()
{
    QTest::addColumn<SettingsFileProblem>("problem");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // Shared body for every case where the file is left as it is and nothing will be written; the
    // too-large row puts a size sentence in front of it.
    const QString keptDefaults = u"O Orvi está usando os ajustes padrão e não vai gravar nada no arquivo até "
                                 u"conseguir lê-lo. Detalhes em Copiar diagnóstico."_s;
    QTest::newRow("unreadable")
        << SettingsFileProblem::unreadable(u"Permission denied"_s)
        << u"preferências ilegíveis (Permission denied); usando os padrões, nada será "
           u"gravado"_s
        << u"Não consegui ler suas preferências"_s << keptDefaults;
    // 52428800 bytes is 50 × 1048576. The log shows the raw byte count, while the user reads "50
    // MB".
    QTest::newRow("too large") << SettingsFileProblem::tooLarge(52428800)
                               << u"preferências grandes demais (52428800 bytes); arquivo mantido, nada será "
                                  u"gravado"_s
                               << u"Não consegui ler suas preferências"_s
                               << u"O arquivo tem 50 MB, mais que o limite de 1 MB. "_s + keptDefaults;
    QTest::newRow("corrupt")
        << SettingsFileProblem::corrupt(u"defaults.json.corrupt-2026-03-14T092653Z"_s)
        << u"preferências corrompidas; arquivo separado em defaults.json.corrupt-2026-03-14T092653Z"_s
        << u"Suas preferências estavam corrompidas"_s
        << u"Guardei uma cópia como defaults.json.corrupt-2026-03-14T092653Z, ao lado do arquivo, e o Orvi "
           u"começou com os ajustes padrão."_s;
    // With an empty copy path, no copy of the file could be set aside, so the body falls back to
    // keptDefaults instead of naming a copy.
    QTest::newRow("corrupt and kept in place")
        << SettingsFileProblem::corrupt({})
        << u"preferências corrompidas; não foi possível separar o arquivo, nada será gravado"_s
        << u"Suas preferências estavam corrompidas"_s << keptDefaults;
    // Empty title and text make reportsToTheLogAndTheUser stop after the log check and expect no
    // alert.
    QTest::newRow("write failed") << SettingsFileProblem::writeFailed(u"rename: No space left on device"_s)
                                  << u"falha ao gravar preferências: rename: No space left on device"_s
                                  << QString() << QString();
}

void tst_SettingsFileReport::reportsToTheLogAndTheUser()
{
    QFETCH(SettingsFileProblem, problem);
    QFETCH(QString, logLine);
    QFETCH(QString, title);
    QFETCH(QString, text);
    SimAlerts alerts;
    DialogNotice notice;
    SettingsFileReport::report(problem, alerts, notice);

    const QStringList errors = OrviLog::shared().errors();
    QCOMPARE(errors.size(), 1);
    // Only the tail of the line is compared, because the log line starts with text this test does
    // not pin down. The full line is printed on failure.
    QVERIFY2(errors.first().endsWith(u"[ajustes] ERRO "_s + logLine), qPrintable(errors.first()));
    if (title.isEmpty()) {
        QCOMPARE(alerts.shown().size(), 0);
        return;
    }
    // An empty title has already returned above, so from here on exactly one alert is expected,
    // with these three fields.
    QCOMPARE(alerts.shown(), (QList<AlertRequest> {{title, text, {u"Entendi"_s}}}));
    // Answering the only alert with its first button must succeed. The DialogNotice must stay
    // unused when the alert was shown.
    QVERIFY(alerts.answer(0));
    QVERIFY(!notice.shown());
}

QTEST_MAIN(tst_SettingsFileReport)
#include "tst_SettingsFileReport.moc"
