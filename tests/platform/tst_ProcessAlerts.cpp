// The alerts through the dialogs program as built, on a private X display with a window manager:
// the test finds the program's windows and answers them with xdotool.

#include "DialogWindows.hpp"
#include "platform/linux/DialogsProgram.hpp"
#include "platform/linux/ProcessAlerts.hpp"
#include "platform/linux/QtMainQueue.hpp"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
const QString dialogsProgram = QStringLiteral(ORVI_DIALOGS_PROGRAM);
using Answers = QList<std::pair<QString, int>>;

QStringList alertWindows()
{
    return DialogWindows::shown(u"Orvi"_s);
}

bool press(const QStringList &keys)
{
    return DialogWindows::xdotool(QStringList {u"key"_s, u"--delay"_s, u"50"_s} + keys);
}

// How many dialogs programs this test runs now.
QString runningPrograms()
{
    return DialogWindows::run(u"pgrep"_s,
        {u"-c"_s, u"-P"_s, QString::number(QCoreApplication::applicationPid()), u"-x"_s, u"orvi-dialogs"_s});
}
} // namespace

class tst_ProcessAlerts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void alertsShowOneAfterTheOther();
    void failingProgramIsNoAnswer_data();
    void failingProgramIsNoAnswer();
    void alertGoesWithItsAsker();
};

void tst_ProcessAlerts::alertsShowOneAfterTheOther()
{
    // A notice shown at start and the welcome asked for a moment later: the welcome waits for the
    // notice's answer instead of covering it.
    QtMainQueue queue(this);
    DialogsProgram dialogs(dialogsProgram, queue);
    ProcessAlerts alerts(dialogs);
    Answers answers;
    alerts.show({u"Suas preferências estavam corrompidas"_s, u"Guardei uma cópia."_s, {u"Entendi"_s}},
        [&](const AlertAnswer &button) {
            answers.append({u"aviso"_s, button.value_or(-1)});
        });
    alerts.show({u"Bem-vindo ao Orvi"_s, u"O Orvi fica no topo da tela."_s,
                    {u"Entendi"_s, u"Abrir o guia de permissões"_s}},
        [&](const AlertAnswer &button) {
            answers.append({u"boas-vindas"_s, button.value_or(-1)});
        });

    QTRY_COMPARE_WITH_TIMEOUT(alertWindows().size(), 1, 10'000);
    const QString notice = alertWindows().first();
    QCOMPARE(runningPrograms(), u"1"_s);
    QCOMPARE(DialogWindows::run(u"xprop"_s, {u"-id"_s, notice, u"WM_CLASS"_s}),
        uR"(WM_CLASS(STRING) = "orvi", "Orvi")"_s);
    QTRY_COMPARE(DialogWindows::active(), notice);
    QVERIFY(answers.isEmpty());
    QVERIFY(press({u"Return"_s}));
    QTRY_COMPARE(answers, (Answers {{u"aviso"_s, 0}}));

    // The notice's program has ended: the window now shown is the welcome's.
    QTRY_COMPARE_WITH_TIMEOUT(alertWindows().size(), 1, 10'000);
    QTRY_COMPARE(DialogWindows::active(), alertWindows().first());
    // From the default button to the second one.
    QVERIFY(press({u"Tab"_s, u"Return"_s}));
    QTRY_COMPARE(answers, (Answers {{u"aviso"_s, 0}, {u"boas-vindas"_s, 1}}));
    QTRY_VERIFY(alertWindows().isEmpty());

    // With nothing open, the next alert shows at once; closing its window answers the first button.
    alerts.show({u"Outro"_s, QString(), {u"Entendi"_s}}, [&](const AlertAnswer &button) {
        answers.append({u"outro"_s, button.value_or(-1)});
    });
    QTRY_COMPARE_WITH_TIMEOUT(alertWindows().size(), 1, 10'000);
    QTRY_COMPARE(DialogWindows::active(), alertWindows().first());
    QVERIFY(press({u"alt+F4"_s}));
    QTRY_COMPARE(answers.size(), 3);
    QCOMPARE(answers.last(), std::pair(u"outro"_s, 0));
    QTRY_VERIFY(alertWindows().isEmpty());
}

void tst_ProcessAlerts::failingProgramIsNoAnswer_data()
{
    DialogWindows::addFailingPrograms("target");
}

void tst_ProcessAlerts::failingProgramIsNoAnswer()
{
    QFETCH(QString, target);
    QFETCH(QString, warning);
    QTemporaryDir folder;
    const QString program = folder.filePath(u"orvi-dialogs"_s);
    QVERIFY(QFile::link(target, program));
    QtMainQueue queue(this);
    DialogsProgram dialogs(program, queue);
    ProcessAlerts alerts(dialogs);
    Answers answers;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    alerts.show({u"Falhou"_s, QString(), {u"Entendi"_s, u"Outro"_s}}, [&](const AlertAnswer &button) {
        answers.append({u"falha"_s, button.value_or(-1)});
        // The program works again for the alert that waits.
        QFile::remove(program);
        QFile::link(dialogsProgram, program);
    });
    alerts.show({u"Bem-vindo ao Orvi"_s, QString(), {u"Entendi"_s, u"Abrir o guia de permissões"_s}},
        [&](const AlertAnswer &button) {
            answers.append({u"boas-vindas"_s, button.value_or(-1)});
        });

    // No button was chosen: the alert did not show.
    QTRY_COMPARE(answers, (Answers {{u"falha"_s, -1}}));
    QTRY_COMPARE_WITH_TIMEOUT(alertWindows().size(), 1, 10'000);
    QTRY_COMPARE(DialogWindows::active(), alertWindows().first());
    QVERIFY(press({u"Tab"_s, u"Return"_s}));
    QTRY_COMPARE(answers, (Answers {{u"falha"_s, -1}, {u"boas-vindas"_s, 1}}));
    QTRY_VERIFY(alertWindows().isEmpty());
}

void tst_ProcessAlerts::alertGoesWithItsAsker()
{
    // Orvi quitting with an alert open: the alert goes too, and nothing is answered.
    QtMainQueue queue(this);
    auto dialogs = std::make_unique<DialogsProgram>(dialogsProgram, queue);
    ProcessAlerts alerts(*dialogs);
    bool answered = false;
    alerts.show(
        {u"Bem-vindo ao Orvi"_s, QString(), {u"Entendi"_s}}, [&](const AlertAnswer &) { answered = true; });
    QTRY_COMPARE_WITH_TIMEOUT(alertWindows().size(), 1, 10'000);
    dialogs.reset();
    QCOMPARE(runningPrograms(), u"0"_s);
    QTRY_VERIFY(alertWindows().isEmpty());
    QCoreApplication::processEvents();
    QVERIFY(!answered);
}

int main(int argc, char *argv[])
{
    return runOnDesktop<tst_ProcessAlerts>(argc, argv);
}

#include "tst_ProcessAlerts.moc"
