#pragma once

// The browser reader's scan: lists the tabs, reads the allowed ones one after another and hands
// what it found to the provider, with the diagnosis of the scan. Whenever the reader is cleared,
// the scan in flight is dropped: its late answers no longer count.

#include "app/MediaSources/SafariMediaProvider.hpp"

#include <QObject>

namespace orvi {

class SafariTabScanner final : public QObject {
    Q_OBJECT
public:
    // Publishes through `provider`, which owns it.
    explicit SafariTabScanner(SafariMediaProvider &provider);
    ~SafariTabScanner() override;

    // `then` runs when this scan (or the one in flight) ends, however it ends.
    void scan(std::function<void()> then = {});
    // Forgets the tabs and shows `status`; ends the scan in flight.
    void clear(const SafariReaderStatus &status);
    bool inFlight() const { return m_scanning; }
    // The browser refused JavaScript: no timed scan runs until a test asks again.
    bool isJavaScriptLatched() const { return m_javascriptLatched; }
    void unlatchJavaScript() { m_javascriptLatched = false; }
    void resetTracker() { m_tracker.reset(); }
    // The listed tabs by source id.
    const QHash<QString, SafariTabRef> &refs() const { return m_refs; }

private:
    struct ScanRun;

    void readNextTab(const std::shared_ptr<ScanRun> &run);
    void finishScan(const std::shared_ptr<ScanRun> &run);
    void endScan();
    bool isCurrent(quint64 token) const { return m_scanning && token == m_scanToken; }
    void handleScriptError(qint64 code, const QString &message);
    void logErrorWhenNew(qint64 code, const QString &message);
    void recordError(qint64 code, const QString &message, bool current);
    void latchJavaScriptBlocked(qint64 code);

    SafariMediaProvider &m_provider;
    SafariTabTracker m_tracker {SafariMediaProvider::tabRetention};
    QHash<QString, SafariTabRef> m_refs;
    std::optional<qint64> m_lastLoggedErrorCode;
    bool m_javascriptLatched = false;
    bool m_javascriptInfoLogged = false;
    // The scan in flight: its answers count only while its token is the newest.
    bool m_scanning = false;
    quint64 m_scanToken = 0;
    // Run when the scan in flight (or the next one) ends, however it ends.
    std::vector<std::function<void()>> m_scanWaiters;
};

} // namespace orvi
