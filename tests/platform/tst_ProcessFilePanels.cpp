// The file choosers through the dialogs program as built, on a private X display with a window
// manager: the test finds the chooser by its title and types into its name field with xdotool.

#include "DialogWindows.hpp"
#include "platform/linux/DialogsProgram.hpp"
#include "platform/linux/ProcessFilePanels.hpp"
#include "platform/linux/QtMainQueue.hpp"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
const QString dialogsProgram = QStringLiteral(ORVI_DIALOGS_PROGRAM);
const QString cancelled = u"(cancelado)"_s;
const QString failed = u"(falhou)"_s;

QString chooser(const QString &title)
{
    // value(0) gives an empty string while no window has this title, which the waits below test
    // for.
    return DialogWindows::shown(title).value(0);
}
} // namespace

class tst_ProcessFilePanels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failingProgramIsNoChoice_data();
    void failingProgramIsNoChoice();
    void choosersAnswerWhatIsTyped_data();
    void choosersAnswerWhatIsTyped();
};

void tst_ProcessFilePanels::failingProgramIsNoChoice_data()
{
    // Adds rows that fill the program and warning columns fetched below.
    DialogWindows::addFailingPrograms("program");
}

void tst_ProcessFilePanels::failingProgramIsNoChoice()
{
    QFETCH(QString, program);
    QFETCH(QString, warning);
    QtMainQueue queue(this);
    DialogsProgram dialogs(program, queue);
    ProcessFilePanels panels(dialogs);
    QStringList answers;
    // Builds one callback per chooser kind. It holds answers by reference and kind by copy, so
    // each callback tags its line. An empty outer optional means the program failed, and an empty
    // inner one means the chooser was cancelled.
    const auto answer = [&](const QString &kind) {
        return [&answers, kind](const PanelChoice &path) {
            answers.append(kind + u": "_s + (path ? path->value_or(cancelled) : failed));
        };
    };
    // Each of the three choosers must log one warning that matches the pattern, or the test fails
    // on an unexpected message.
    for (int i = 0; i < 3; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    // One after the other: a chooser asked while another is open is refused.
    panels.chooseFolder({u"Escolher"_s, u"Pasta das gravações"_s}, answer(u"pasta"_s), {});
    // The answer comes later through the queue and never from inside the call.
    QVERIFY(answers.isEmpty());
    // Each chooser is asked only after the previous one has answered, so none is refused for
    // overlapping and all three fail for the program alone.
    QTRY_COMPARE(answers.size(), 1);
    panels.chooseSaveFile(
        {u"Exportar"_s, QString(), u"JSON (*.json)"_s, u"a.json"_s}, answer(u"salvar"_s), {});
    QTRY_COMPARE(answers.size(), 2);
    panels.chooseOpenFile({u"Importar"_s, QString(), u"JSON (*.json)"_s}, answer(u"abrir"_s), {});
    QTRY_COMPARE(answers.size(), 3);
    QCOMPARE(answers, (QStringList {u"pasta: (falhou)"_s, u"salvar: (falhou)"_s, u"abrir: (falhou)"_s}));
}

void tst_ProcessFilePanels::choosersAnswerWhatIsTyped_data()
{
    // Names inside a fresh folder holding "existente.json" and "pasta/".
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("save") << u"save"_s << u"Exportar ajustes do Orvi"_s << u"novo.json"_s << u"novo.json"_s;
    // The JSON filter makes the save chooser append .json to a bare name, so "copia" comes back as
    // "copia.json".
    QTest::newRow("save adds the suffix")
        << u"save"_s << u"Exportar ajustes do Orvi"_s << u"copia"_s << u"copia.json"_s;
    QTest::newRow("open") << u"open"_s << u"Importar ajustes do Orvi"_s << u"existente.json"_s
                          << u"existente.json"_s;
    // A folder chooser's title is its message.
    QTest::newRow("folder") << u"folder"_s << u"Pasta das gravações"_s << u"pasta"_s << u"pasta"_s;
    QTest::newRow("cancel") << u"open"_s << u"Importar ajustes do Orvi"_s << QString() << QString();
}

void tst_ProcessFilePanels::choosersAnswerWhatIsTyped()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QTemporaryDir folder;
    // Opening for writing creates the empty file that the "open" row picks, and "pasta" is the
    // folder that the "folder" row picks.
    QFile existing(folder.filePath(u"existente.json"_s));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    QVERIFY(QDir(folder.path()).mkdir(u"pasta"_s));

    QtMainQueue queue(this);
    DialogsProgram dialogs(dialogsProgram, queue);
    ProcessFilePanels panels(dialogs);
    // The outer optional tells "no answer yet" apart from an answer, whatever that answer holds.
    std::optional<PanelChoice> answer;
    const auto done = [&answer](const PanelChoice &path) { answer = path; };
    if (kind == u"save"_s)
        panels.chooseSaveFile({title, QString(), u"JSON (*.json)"_s, u"orvi-ajustes.json"_s}, done, {});
    else if (kind == u"open"_s)
        panels.chooseOpenFile({title, QString(), u"JSON (*.json)"_s}, done, {});
    else
        panels.chooseFolder({u"Escolher"_s, title}, done, {});

    // The dialogs program needs time to start, so the chooser gets 10 seconds to appear.
    QTRY_VERIFY_WITH_TIMEOUT(!chooser(title).isEmpty(), 10'000);
    QTRY_COMPARE(DialogWindows::active(), chooser(title));
    if (typed.isEmpty()) {
        QVERIFY(DialogWindows::xdotool({u"key"_s, u"Escape"_s}));
    } else {
        // The name field holds the focus.
        QVERIFY(DialogWindows::xdotool({u"key"_s, u"ctrl+a"_s}));
        // Types the full path, so the answer does not depend on the folder the chooser opened in.
        QVERIFY(DialogWindows::xdotool({u"type"_s, u"--delay"_s, u"10"_s, folder.filePath(typed)}));
        // A completion list over an existing name takes the first Return.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(DialogWindows::xdotool({u"key"_s, u"Return"_s}));
            // Up to three Returns, each followed by a 2-second wait, because a Return taken by the
            // completion list produces no answer.
            if (QTest::qWaitFor([&] { return answer.has_value(); }, 2'000))
                break;
        }
    }
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(
        answer->value_or(failed).value_or(cancelled), chosen.isEmpty() ? cancelled : folder.filePath(chosen));
    // The chooser's window must be gone once it has answered.
    QTRY_VERIFY(chooser(title).isEmpty());
}

int main(int argc, char *argv[])
{
    return runOnDesktop<tst_ProcessFilePanels>(argc, argv);
}

#include "tst_ProcessFilePanels.moc"
