// The dialogs program's order and bounds, with a stand-in program: a shell script that does what
// the files beside it say. Time goes through the sim queue; the program runs for real.

#include "platform/linux/DialogsProgram.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;
using DialogsHelperProtocol::Answer;

namespace {
// Reads the request; says its dialog is up when "shows" exists; waits while "hold" exists; then
// writes "answer", if there is one.
const QByteArray script = R"(#!/bin/sh
dir=$(dirname "$0")
cat > /dev/null
[ -e "$dir/shows" ] && printf ODSH
while [ -e "$dir/hold" ]; do sleep 0.05; done
[ -e "$dir/answer" ] && cat "$dir/answer"
exit 0
)"_ba;

struct StandIn {
    QTemporaryDir dir;
    StandIn()
    {
        QFile file(program());
        if (file.open(QIODevice::WriteOnly))
            file.write(script);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString program() const { return dir.filePath(u"orvi-dialogs"_s); }
    void set(const QString &name, const QByteArray &bytes = {}) const
    {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    void unset(const QString &name) const { QFile::remove(dir.filePath(name)); }
};

const AlertRequest alert {u"Bem-vindo ao Orvi"_s, QString(), {u"Entendi"_s, u"Abrir o guia de permissões"_s}};
const DialogsHelperProtocol::Request chooser
    = DialogsHelperProtocol::OpenFileRequest {{u"Importar ajustes do Orvi"_s, QString(), u"JSON (*.json)"_s}};

// Each outcome as a line, under the asker's name; and what a chooser is told while it waits.
struct Outcomes {
    QStringList lines;
    std::function<void(const QString &)> waitOf(const QString &asker)
    {
        return [this, asker](const QString &why) { lines.append(asker + u" espera: "_s + why); };
    }
    std::function<void(DialogsProgram::Outcome)> of(const QString &asker)
    {
        return [this, asker](const DialogsProgram::Outcome &outcome) {
            if (!outcome)
                lines.append(asker + u": falhou: "_s + outcome.error());
            else
                lines.append(asker + u": botão "_s + QString::number(outcome->button) + u" "_s
                    + outcome->path.value_or(u"-"_s));
        };
    }
};

// The program over a stand-in that finds `files`, its time on the sim queue.
struct Run {
    StandIn standIn;
    SimClock clock;
    SimMainQueue queue {clock};
    DialogsProgram program;
    Outcomes outcomes;
    explicit Run(const QStringList &files)
        : program(standIn.program(), queue)
    {
        for (const QString &file : files)
            standIn.set(file);
    }
};

QString runningPrograms()
{
    QProcess pgrep;
    pgrep.start(u"pgrep"_s,
        {u"-c"_s, u"-P"_s, QString::number(QCoreApplication::applicationPid()), u"-x"_s, u"orvi-dialogs"_s});
    pgrep.waitForFinished();
    return QString::fromUtf8(pgrep.readAllStandardOutput()).trimmed();
}
} // namespace

class tst_DialogsProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failureSaysWhy_data();
    void failureSaysWhy();
    void programThatNeverShowsIsEnded();
    void shownDialogWaitsForTheUser();
    void oneChooserAtATime();
    void chooserBehindHungAlertsIsTold();
    void chooserBehindShownAlertIsTold();
    void slowChooserIsTold();
};

void tst_DialogsProgram::failureSaysWhy_data()
{
    // The program (empty for the stand-in) and what the stand-in writes after its word.
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("missing")
        << u"/nonexistent/orvi-dialogs"_s << QByteArray() << u"^dialogs program not started: "_s
        << u"falhou: o programa de diálogos do Orvi (orvi-dialogs) não foi encontrado ou não abriu"_s;
    QTest::newRow("no answer") << QString() << QByteArray()
                               << u"^dialogs program ended without an answer \\(exit code 0\\)$"_s
                               << u"falhou: o programa de diálogos do Orvi (orvi-dialogs) falhou"_s;
    QTest::newRow("relative path")
        << QString() << DialogsHelperProtocol::encode(Answer {0, u"ajustes.json"_s})
        << u"^dialogs program answered a path that is not absolute$"_s
        << u"falhou: o programa de diálogos do Orvi devolveu um caminho incompleto"_s;
    QTest::newRow("absolute path") << QString()
                                   << DialogsHelperProtocol::encode(Answer {0, u"/home/ana/ajustes.json"_s})
                                   << QString() << u"botão 0 /home/ana/ajustes.json"_s;
}

void tst_DialogsProgram::failureSaysWhy()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, answer);
    QFETCH(QString, warning);
    QFETCH(QString, outcome);
    StandIn standIn;
    standIn.set(u"shows"_s);
    standIn.set(u"answer"_s, answer);
    SimClock clock;
    SimMainQueue queue(clock);
    DialogsProgram dialogs(program.isEmpty() ? standIn.program() : program, queue);
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    Outcomes outcomes;
    dialogs.ask(chooser, outcomes.of(u"importar"_s));
    QVERIFY(outcomes.lines.isEmpty());
    QTRY_COMPARE(outcomes.lines, QStringList {u"importar: "_s + outcome});
}

void tst_DialogsProgram::programThatNeverShowsIsEnded()
{
    StandIn standIn;
    standIn.set(u"hold"_s);
    SimClock clock;
    SimMainQueue queue(clock);
    DialogsProgram program(standIn.program(), queue);
    Outcomes outcomes;
    program.ask(alert, outcomes.of(u"aviso"_s));
    program.ask(alert, outcomes.of(u"boas-vindas"_s));
    QTRY_COMPARE(runningPrograms(), u"1"_s);

    queue.advance(DialogsProgram::showTimeout - 1);
    QCoreApplication::processEvents();
    QVERIFY(outcomes.lines.isEmpty());
    QTest::ignoreMessage(
        QtWarningMsg, "dialogs program ended: o programa de diálogos do Orvi não mostrou a janela a tempo");
    queue.advance(1);
    QTRY_COMPARE(outcomes.lines,
        QStringList {u"aviso: falhou: o programa de diálogos do Orvi não mostrou a janela a tempo"_s});

    // The alert behind it shows now.
    standIn.set(u"answer"_s, DialogsHelperProtocol::encode(Answer {1, std::nullopt}));
    standIn.unset(u"hold"_s);
    QTRY_COMPARE(outcomes.lines.size(), 2);
    QCOMPARE(outcomes.lines.last(), u"boas-vindas: botão 1 -"_s);
}

void tst_DialogsProgram::shownDialogWaitsForTheUser()
{
    StandIn standIn;
    standIn.set(u"shows"_s);
    standIn.set(u"hold"_s);
    SimClock clock;
    SimMainQueue queue(clock);
    DialogsProgram program(standIn.program(), queue);
    Outcomes outcomes;
    program.ask(chooser, outcomes.of(u"importar"_s));
    // Bounds for showing and for the user, and the notice of a slow chooser.
    QCOMPARE(queue.pendingCount(), 3);
    // Once the dialog is up only the bound for the user is left.
    QTRY_COMPARE(queue.pendingCount(), 1);

    queue.advance(DialogsProgram::answerTimeout - 1);
    QCoreApplication::processEvents();
    QVERIFY(outcomes.lines.isEmpty());
    QTest::ignoreMessage(
        QtWarningMsg, "dialogs program ended: a janela ficou aberta por mais de uma hora e foi fechada");
    queue.advance(1);
    QTRY_COMPARE(outcomes.lines,
        QStringList {u"importar: falhou: a janela ficou aberta por mais de uma hora e foi fechada"_s});
    QTRY_COMPARE(runningPrograms(), u"0"_s);
}

void tst_DialogsProgram::oneChooserAtATime()
{
    StandIn standIn;
    standIn.set(u"shows"_s);
    standIn.set(u"hold"_s);
    standIn.set(u"answer"_s, DialogsHelperProtocol::encode(Answer {0, u"/home/ana/ajustes.json"_s}));
    SimClock clock;
    SimMainQueue queue(clock);
    DialogsProgram program(standIn.program(), queue);
    Outcomes outcomes;
    program.ask(chooser, outcomes.of(u"importar"_s));
    // A second click on the same button before the chooser is up, and an alert.
    program.ask(chooser, outcomes.of(u"de novo"_s));
    program.ask(alert, outcomes.of(u"aviso"_s));
    QTRY_COMPARE(outcomes.lines,
        QStringList {u"de novo: falhou: a janela de escolha pedida antes ainda não abriu; espere por ela"_s});
    // Up, only the bound for the user is left; a third click is told it is open.
    QTRY_COMPARE(queue.pendingCount(), 1);
    program.ask(chooser, outcomes.of(u"mais uma"_s));
    QTRY_COMPARE(outcomes.lines.size(), 2);
    QCOMPARE(outcomes.lines.last(),
        u"mais uma: falhou: já há uma janela de escolha aberta; termine a escolha nela"_s);
    QCOMPARE(runningPrograms(), u"1"_s);

    standIn.unset(u"hold"_s);
    QTRY_COMPARE(outcomes.lines.size(), 4);
    QCOMPARE(outcomes.lines.mid(2),
        (QStringList {
            u"importar: botão 0 /home/ana/ajustes.json"_s, u"aviso: botão 0 /home/ana/ajustes.json"_s}));
}

void tst_DialogsProgram::chooserBehindHungAlertsIsTold()
{
    // Programs that never show their dialog.
    Run run({u"hold"_s});
    auto &[standIn, clock, queue, program, outcomes] = run;
    const QString notShown = u"o programa de diálogos do Orvi não mostrou a janela a tempo"_s;
    for (int i = 0; i < 3; ++i)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(u"dialogs program ended: "_s + notShown));
    program.ask(alert, outcomes.of(u"aviso 1"_s));
    program.ask(alert, outcomes.of(u"aviso 2"_s));
    program.ask(chooser, outcomes.of(u"exportar"_s), outcomes.waitOf(u"exportar"_s));
    // Told at once, with no time gone by.
    QTRY_COMPARE(outcomes.lines,
        QStringList {
            u"exportar espera: o programa de diálogos do Orvi ainda não mostrou a janela pedida antes"_s});
    // A second click while nothing is on screen is refused, saying what is true.
    program.ask(chooser, outcomes.of(u"de novo"_s), outcomes.waitOf(u"de novo"_s));
    QTRY_COMPARE(outcomes.lines.size(), 2);
    QCOMPARE(outcomes.lines.last(),
        u"de novo: falhou: a janela de escolha pedida antes ainda não abriu; espere por ela"_s);

    // The first alert is given up on; the chooser goes before the second one, and says it is now
    // its own window that is late.
    queue.advance(DialogsProgram::showTimeout);
    QTRY_COMPARE(outcomes.lines.size(), 4);
    QCOMPARE(outcomes.lines.mid(2),
        (QStringList {u"aviso 1: falhou: "_s + notShown,
            u"exportar espera: o programa de diálogos do Orvi ainda não mostrou a janela de escolha"_s}));
    queue.advance(DialogsProgram::showTimeout);
    QTRY_COMPARE(outcomes.lines.size(), 5);
    QCOMPARE(outcomes.lines.last(), u"exportar: falhou: "_s + notShown);
    queue.advance(DialogsProgram::showTimeout);
    QTRY_COMPARE(outcomes.lines.size(), 6);
    QCOMPARE(outcomes.lines.last(), u"aviso 2: falhou: "_s + notShown);
}

void tst_DialogsProgram::chooserBehindShownAlertIsTold()
{
    Run run({u"shows"_s, u"hold"_s});
    auto &[standIn, clock, queue, program, outcomes] = run;
    standIn.set(u"answer"_s, DialogsHelperProtocol::encode(Answer {0, u"/home/ana/ajustes.json"_s}));
    program.ask(alert, outcomes.of(u"aviso"_s));
    // The alert is up: only the bound for the user is left.
    QTRY_COMPARE(queue.pendingCount(), 1);
    program.ask(chooser, outcomes.of(u"importar"_s), outcomes.waitOf(u"importar"_s));
    QTRY_COMPARE(outcomes.lines,
        QStringList {u"importar espera: ela abre quando a janela do Orvi já aberta for fechada"_s});

    // The alert is answered; the chooser starts, says so, and once up takes its line back.
    standIn.unset(u"hold"_s);
    QTRY_COMPARE(outcomes.lines.size(), 5);
    QCOMPARE(outcomes.lines.mid(1),
        (QStringList {u"aviso: botão 0 /home/ana/ajustes.json"_s,
            u"importar espera: o programa de diálogos do Orvi ainda não mostrou a janela de escolha"_s,
            u"importar espera: "_s, u"importar: botão 0 /home/ana/ajustes.json"_s}));
}

void tst_DialogsProgram::slowChooserIsTold()
{
    Run run({u"hold"_s});
    auto &[standIn, clock, queue, program, outcomes] = run;
    program.ask(chooser, outcomes.of(u"pasta"_s), outcomes.waitOf(u"pasta"_s));
    QTRY_COMPARE(runningPrograms(), u"1"_s);
    // A chooser that shows promptly says nothing; a slow one says so.
    queue.advance(DialogsProgram::slowShow - 0.5);
    QCoreApplication::processEvents();
    QVERIFY(outcomes.lines.isEmpty());
    queue.advance(0.5);
    QTRY_COMPARE(outcomes.lines,
        QStringList {
            u"pasta espera: o programa de diálogos do Orvi ainda não mostrou a janela de escolha"_s});
    QTest::ignoreMessage(
        QtWarningMsg, "dialogs program ended: o programa de diálogos do Orvi não mostrou a janela a tempo");
    queue.advance(DialogsProgram::showTimeout);
    QTRY_COMPARE(outcomes.lines.size(), 2);
    QCOMPARE(outcomes.lines.last(),
        u"pasta: falhou: o programa de diálogos do Orvi não mostrou a janela a tempo"_s);
}

QTEST_GUILESS_MAIN(tst_DialogsProgram)
#include "tst_DialogsProgram.moc"
