// What an alert that could not show had to say reaches the panel, with the dialogs program's own
// failures: a stand-in program (a shell script) runs for real; time goes through the sim queue.

#include "app/Settings/SettingsFileReport.hpp"
#include "app/Support/DialogNotice.hpp"
#include "app/Support/LinkOpening.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/linux/DialogsProgram.hpp"
#include "platform/linux/ProcessAlerts.hpp"
#include "platform/sim/SimAlerts.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// Registers AlertRequest as a metatype so it can be a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(orvi::AlertRequest)

namespace {
// The link alert's body; the expected notice text is this text with the failure sentence added
// after it.
const QString linkText
    = u"O computador não abriu https://exemplo.com/p. Os links abrem pelo xdg-open (pacote "
      u"xdg-utils) no navegador ou programa padrão: veja se ele está instalado e se há um "
      u"padrão escolhido."_s;

// A desktop that takes no link.
void refuse(const QUrl &, const std::function<void(bool)> &done)
{
    // Reports failure at once through done(false), which makes LinkOpening go on to raise its
    // alert.
    done(false);
}
} // namespace

class tst_DialogNotice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The shared log is cleared before each test, because tests count its error lines.
    void init() { OrviLog::shared().clear(); }
    void onlyAnAlertThatCouldNotShowIsTold_data();
    void onlyAnAlertThatCouldNotShowIsTold();
    void dismissedNoticeIsGone();
    void linkAlertOfAFailingDialogsProgram_data();
    void linkAlertOfAFailingDialogsProgram();
    void unreadableSettingsNoticeThatCouldNotShow();
};

void tst_DialogNotice::onlyAnAlertThatCouldNotShowIsTold_data()
{
    QTest::addColumn<AlertRequest>("request");
    QTest::addColumn<QString>("failure"); // empty: the alert shows and is answered
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const AlertRequest link {u"Não foi possível abrir o link"_s, linkText, {u"OK"_s}};
    QTest::newRow("shown and answered") << link << QString() << QString() << QString();
    // The expected text is the alert's text, a blank line, then a sentence that carries the
    // failure reason and ends with a full stop.
    QTest::newRow("could not show") << link << u"o programa de diálogos do Orvi (orvi-dialogs) falhou"_s
                                    << u"Não foi possível abrir o link"_s
                                    << linkText
            + u"\n\nEste aviso não abriu em janela própria: o programa de diálogos do Orvi (orvi-dialogs) "
              u"falhou."_s;
    // With no informative text, the notice text is the failure sentence alone, with no blank line
    // before it.
    QTest::newRow("no informative text")
        << AlertRequest {u"Aviso"_s, QString(), {u"OK"_s}}
        << u"o programa de diálogos do Orvi não mostrou a janela a tempo"_s << u"Aviso"_s
        << u"Este aviso não abriu em janela própria: o programa de diálogos do Orvi não mostrou a janela a "
           u"tempo."_s;
}

void tst_DialogNotice::onlyAnAlertThatCouldNotShowIsTold()
{
    QFETCH(AlertRequest, request);
    QFETCH(QString, failure);
    QFETCH(QString, title);
    QFETCH(QString, text);
    SimAlerts alerts;
    DialogNotice notice;
    QSignalSpy changed(&notice, &DialogNotice::changed);
    notice.show(alerts, request);
    // SimAlerts records every request it was asked to show; the notice stays hidden until the
    // alert's outcome is known.
    QCOMPARE(alerts.shown(), QList<AlertRequest> {request});
    QVERIFY(!notice.shown());
    // answer(0) picks the first button and fail delivers a reason; each must succeed on the one
    // pending alert.
    QVERIFY(failure.isEmpty() ? alerts.answer(0) : alerts.fail(failure));

    QCOMPARE(notice.shown(), !title.isEmpty());
    QCOMPARE(notice.title(), title);
    QCOMPARE(notice.text(), text);
    // changed fires once, and only for a failure; an answered alert leaves the notice untouched
    // and silent.
    QCOMPARE(changed.size(), failure.isEmpty() ? 0 : 1);
    const QStringList errors = OrviLog::shared().errors();
    if (failure.isEmpty()) {
        QVERIFY(errors.isEmpty());
        return;
    }
    // Once, with the reason and never the alert's text.
    QCOMPARE(errors.size(), 1);
    // The log line ends with the dialogs tag, the ERRO level and the reason, so the alert's own
    // text is not in it.
    QVERIFY2(errors.first().endsWith(u"[diálogos] ERRO um aviso não pôde ser mostrado: "_s + failure),
        qPrintable(errors.first()));
}

void tst_DialogNotice::dismissedNoticeIsGone()
{
    SimAlerts alerts;
    DialogNotice notice;
    // Both alerts are pending before either fails, and the notice ends up with the later one's
    // title.
    notice.show(alerts, {u"Primeiro"_s, u"um"_s, {u"OK"_s}});
    notice.show(alerts, {u"Segundo"_s, u"dois"_s, {u"OK"_s}});
    QVERIFY(alerts.fail(u"falhou"_s));
    QVERIFY(alerts.fail(u"falhou"_s));
    // The newer replaces the older.
    QCOMPARE(notice.title(), u"Segundo"_s);
    QSignalSpy changed(&notice, &DialogNotice::changed);
    notice.dismiss();
    QVERIFY(!notice.shown());
    QCOMPARE(notice.text(), QString());
    // A second dismiss on an already empty notice emits nothing, so the count stays at 1.
    notice.dismiss();
    QCOMPARE(changed.size(), 1);
}

void tst_DialogNotice::linkAlertOfAFailingDialogsProgram_data()
{
    // The stand-in's script (empty: a program that does not exist) and whether the wait for its
    // window runs out.
    QTest::addColumn<QByteArray>("script");
    // Rows with timesOut need the queue advanced by DialogsProgram::showTimeout before the failure
    // arrives.
    QTest::addColumn<bool>("timesOut");
    // A regular expression for the Qt warning that each case logs; ignoreMessage makes the test
    // expect it and keeps it out of the output.
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("why");
    QTest::newRow("missing")
        << QByteArray() << false << u"^dialogs program not started: "_s
        << u"o programa de diálogos do Orvi (orvi-dialogs) não foi encontrado ou não abriu"_s;
    QTest::newRow("crashing") << "#!/bin/sh\ncat >/dev/null\nkill -SEGV $$\n"_ba << false
                              << u"^dialogs program ended without an answer"_s
                              << u"o programa de diálogos do Orvi (orvi-dialogs) falhou"_s;
    QTest::newRow("hung") << "#!/bin/sh\ncat >/dev/null\nexec sleep 600\n"_ba << true
                          << u"^dialogs program ended: "_s
                          << u"o programa de diálogos do Orvi não mostrou a janela a tempo"_s;
}

void tst_DialogNotice::linkAlertOfAFailingDialogsProgram()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, timesOut);
    QFETCH(QString, warning);
    QFETCH(QString, why);
    QTemporaryDir dir;
    const QString program = dir.filePath(u"orvi-dialogs"_s);
    // An empty script leaves no file at the path, so starting the program fails.
    if (!script.isEmpty()) {
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.close();
        // Owner execute permission lets the script run through its #! line.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    SimClock clock;
    SimMainQueue queue(clock);
    // DialogsProgram runs the file at that path as a real process but schedules its timeout on the
    // sim queue, so that time passes only through queue.advance.
    DialogsProgram dialogs(program, queue);
    ProcessAlerts alerts(dialogs);
    DialogNotice notice;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    LinkOpening::open(QUrl(u"https://exemplo.com/p"_s), refuse, alerts, notice);
    if (timesOut) {
        // processEvents lets the hung program start; the notice must still be hidden before the
        // timeout is reached.
        QCoreApplication::processEvents();
        QVERIFY(!notice.shown());
        queue.advance(DialogsProgram::showTimeout);
    }
    // QTRY is needed because the missing and crashing cases end through real process events, not
    // through the queue.
    QTRY_VERIFY(notice.shown());
    QCOMPARE(notice.title(), u"Não foi possível abrir o link"_s);
    QCOMPARE(notice.text(), linkText + u"\n\nEste aviso não abriu em janela própria: "_s + why + u'.');
    // The link's line and the alert's, one each.
    QCOMPARE(OrviLog::shared().errors().size(), 2);
}

void tst_DialogNotice::unreadableSettingsNoticeThatCouldNotShow()
{
    SimAlerts alerts;
    DialogNotice notice;
    // corrupt({}) is a settings problem with empty details; the report goes through alerts and,
    // when the alert fails, to the notice.
    SettingsFileReport::report(SettingsFileProblem::corrupt({}), alerts, notice);
    QVERIFY(alerts.fail(u"o programa de diálogos do Orvi (orvi-dialogs) falhou"_s));
    QCOMPARE(notice.title(), u"Suas preferências estavam corrompidas"_s);
    // The report's own body followed by the same failure sentence as in the link case.
    QCOMPARE(notice.text(),
        u"O Orvi está usando os ajustes padrão e não vai gravar nada no arquivo até conseguir lê-lo. "
        u"Detalhes "
        u"em Copiar diagnóstico.\n\nEste aviso não abriu em janela própria: o programa de diálogos do Orvi "
        u"(orvi-dialogs) falhou."_s);
}

QTEST_MAIN(tst_DialogNotice)
#include "tst_DialogNotice.moc"
