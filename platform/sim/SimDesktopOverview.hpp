#pragma once

// A desktop overview the test drives: the desktop that answers, what it tells, and how often it
// was asked again.

#include "platform/DesktopOverview.hpp"

namespace orvi {

class SimDesktopOverview final : public DesktopOverview {
public:
    QString source() const override { return m_source; }
    std::optional<bool> isShown() const override { return m_shown; }
    bool needsAsking() const override { return m_needsAsking; }
    void refresh() override { ++m_refreshes; }

    // The desktop answers (or, with an empty source and no state, stops answering), announcing its
    // changes unless `needsAsking`.
    void set(const QString &source, std::optional<bool> shown, bool needsAsking = false)
    {
        m_source = source;
        m_shown = shown;
        m_needsAsking = needsAsking;
        m_changed.notify();
    }
    int refreshCount() const { return m_refreshes; }
    int observerCount() const { return m_changed.count(); }

private:
    QString m_source;
    std::optional<bool> m_shown;
    bool m_needsAsking = false;
    int m_refreshes = 0;
};

} // namespace orvi
