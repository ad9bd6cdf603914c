#include "platform/linux/XdgOpen.hpp"

#include "core/Diagnostics/DiagnosticsLog.hpp"

#include <QProcess>

using namespace Qt::StringLiterals;

namespace orvi {

XdgOpen::XdgOpen(MainQueue &queue, QObject *parent)
    : QObject(parent)
    , m_queue(queue)
{
}

void XdgOpen::open(const QUrl &url, std::function<void(bool)> done)
{
    auto *process = new QProcess(this);
    process->setStandardInputFile(QProcess::nullDevice());
    // Its complaints are in English and quote the whole address; the user gets Orvi's alert and the
    // log its exit code. Not a pipe either: a browser it starts keeps this stderr long after it ends.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // One answer, whichever comes first: the exit status or the settle time.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(done));
    const auto settle = [answer](bool taken) {
        if (auto done = std::exchange(*answer, {}))
            done(taken);
    };
    WorkItem bound = m_queue.after(settleTime, [settle] { settle(true); });
    connect(process, &QProcess::finished, this,
        [process, settle, bound](int code, QProcess::ExitStatus status) mutable {
            bound.cancel();
            if (status != QProcess::NormalExit)
                OrviLog::shared().log(u"links"_s, u"xdg-open foi interrompido"_s);
            else if (code != 0)
                OrviLog::shared().log(
                    u"links"_s, u"xdg-open terminou com o código "_s + QString::number(code));
            settle(status == QProcess::NormalExit && code == 0);
            process->deleteLater();
        });
    connect(process, &QProcess::errorOccurred, this,
        [process, settle, bound](QProcess::ProcessError error) mutable {
            if (error != QProcess::FailedToStart)
                return;
            bound.cancel();
            OrviLog::shared().log(u"links"_s, u"xdg-open não pôde ser iniciado"_s);
            settle(false);
            process->deleteLater();
        });
    // One argument, never through a shell: a local file by its path, anything else encoded.
    process->start(u"xdg-open"_s, {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
}

} // namespace orvi
