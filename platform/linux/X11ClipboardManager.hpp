#pragma once

// The freedesktop clipboard manager over X11: the owner of the CLIPBOARD_MANAGER selection is asked
// to convert it to SAVE_TARGETS, after which it has read the clipboard from its owner and keeps it.
// The request goes out on a connection of Orvi's own; Qt's connection goes on serving the
// clipboard meanwhile.

#include "platform/ClipboardManager.hpp"
#include "platform/MainQueue.hpp"

#include <QList>
#include <memory>
#include <xcb/xcb.h>

namespace orvi {

class XcbConnection;

class X11ClipboardManager final : public ClipboardManager {
public:
    // How long the manager gets to read the clipboard and answer.
    static constexpr double defaultAnswerBound = 5.0;

    explicit X11ClipboardManager(MainQueue &mainQueue, double answerBound = defaultAnswerBound);
    ~X11ClipboardManager() override;

    void handOver(std::function<void(bool taken)> done) override;

private:
    void onEvent(const xcb_generic_event_t *event);
    void finish(bool taken);

    MainQueue &m_mainQueue;
    double m_answerBound;
    std::unique_ptr<XcbConnection> m_connection;
    xcb_window_t m_window = 0;
    // Hand-overs asked while one is under way share its answer.
    QList<std::function<void(bool)>> m_waiting;
    WorkItem m_bound;
};

} // namespace orvi
