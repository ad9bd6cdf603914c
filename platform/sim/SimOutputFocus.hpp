#pragma once

// A compositor's focused output the test tells: each question waits until the test answers it.

#include "platform/OutputFocus.hpp"

#include <QList>

namespace orvi {

class SimOutputFocus final : public OutputFocus {
public:
    void askFocusedOutput(std::function<void(std::optional<Rect>)> done) override
    {
        m_waiting.append(std::move(done));
    }

    qsizetype waitingCount() const { return m_waiting.size(); }
    // Answers every question waiting, oldest first: the output's frame, or nothing (the compositor
    // could not tell, or did not answer in time).
    void answer(std::optional<Rect> frame)
    {
        for (const auto &done : std::exchange(m_waiting, {}))
            done(frame);
    }

private:
    QList<std::function<void(std::optional<Rect>)>> m_waiting;
};

} // namespace orvi
