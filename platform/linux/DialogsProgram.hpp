#pragma once

// Orvi's dialogs program, run once per dialog: Qt's widgets load into that short-lived process,
// never into the long-running one. Nothing waits for it: its answer comes back through the event
// loop. One dialog shows at a time, and a program that never shows its dialog or never answers is
// ended, so that it cannot hold back the dialogs after it.

#include "platform/MainQueue.hpp"
#include "platform/linux/DialogsHelperProtocol.hpp"

#include <QObject>
#include <deque>
#include <expected>
#include <functional>

class QProcess;

namespace orvi {

class DialogsProgram final : public QObject {
    Q_OBJECT
public:
    // The program says its dialog is up this soon after it starts: a Qt program on a loaded
    // computer takes a few seconds, never this long.
    static constexpr double showTimeout = 30;
    // A dialog waits this long for the user. Past it the dialog is taken as forgotten (or its
    // program as stuck) and ended, so that the alerts waiting behind it show.
    static constexpr double answerTimeout = 60 * 60;
    // A chooser not shown this soon after its program started says so where it was asked.
    static constexpr double slowShow = 3;

    // The answer, or why the dialog could not be shown: a Portuguese phrase for the user.
    using Outcome = std::expected<DialogsHelperProtocol::Answer, QString>;

    DialogsProgram(QString program, MainQueue &queue, QObject *parent = nullptr);
    // Ends the dialog that shows; no one waiting is answered.
    ~DialogsProgram() override;

    // The program beside an installed Orvi: <prefix>/lib/orvi next to <prefix>/bin.
    static QString installedPath();

    // `done` gets the outcome later on the main thread; a failure leaves one warning in the log.
    // An alert waits for the dialogs before it. A chooser goes before the alerts that wait, and
    // when it cannot show at once (another dialog is open or starting) or is slow to show,
    // `waiting` is told why, then an empty text once it shows. A chooser asked while another
    // chooser shows or waits is refused, saying which.
    void ask(const DialogsHelperProtocol::Request &request, std::function<void(Outcome)> done,
        std::function<void(const QString &)> waiting = {});

private:
    struct Pending {
        DialogsHelperProtocol::Request request;
        std::function<void(Outcome)> done;
        std::function<void(const QString &)> waiting;
        // Whether `waiting` was told something, to be taken back once the chooser shows.
        bool told = false;
    };
    std::optional<QString> chooserRefusal() const;
    void tell(Pending &pending, const QString &why);
    void showNext();
    void readOutput();
    void stop(const QString &why);
    void end(Outcome outcome);

    QString m_program;
    MainQueue &m_queue;
    std::deque<Pending> m_waiting;
    // The dialog showing now.
    QProcess *m_process = nullptr;
    Pending m_current;
    bool m_choosing = false;
    QByteArray m_output;
    bool m_shown = false;
    std::optional<QString> m_stopped;
    WorkItem m_showBound;
    WorkItem m_slowShow;
    WorkItem m_answerBound;
};

} // namespace orvi
