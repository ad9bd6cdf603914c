#include "platform/linux/XdgOpen.hpp"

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
    process->setStandardOutputFile(QProcess::nullDevice());
    // Its reasons for refusing belong in Orvi's own log.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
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
            settle(status == QProcess::NormalExit && code == 0);
            process->deleteLater();
        });
    connect(process, &QProcess::errorOccurred, this,
        [process, settle, bound](QProcess::ProcessError error) mutable {
            if (error != QProcess::FailedToStart)
                return;
            bound.cancel();
            settle(false);
            process->deleteLater();
        });
    // One argument, never through a shell: a local file by its path, anything else encoded.
    process->start(u"xdg-open"_s, {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
}

} // namespace orvi
