#pragma once

// The browser reader's Automation request: brings the program to the front, lets the system ask
// the user, checks an unclear answer with one harmless script, and scans once the answer is in.

#include "app/MediaSources/SafariMediaProvider.hpp"

#include <QObject>

namespace orvi {

class SafariAutomationRequest final : public QObject {
    Q_OBJECT
public:
    // Publishes through `provider`, which owns it.
    explicit SafariAutomationRequest(SafariMediaProvider &provider);
    ~SafariAutomationRequest() override;

    // `completion` runs on the main thread once the answer (and the scan it starts) is in.
    void request(std::function<void()> completion);

private:
    void finishAutomationRequest(qint32 answer, std::function<void()> completion);
    void applyAutomationState(
        const AutomationState &state, const QString &text, std::function<void()> completion);

    SafariMediaProvider &m_provider;
};

} // namespace orvi
