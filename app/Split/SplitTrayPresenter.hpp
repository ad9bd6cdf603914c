#pragma once

// The layout tray's window under a screen's pill: made on its first show, shown where the drag
// machine says and opened on the next turn of the main queue (so the view animates its opening),
// closed with its animation and ordered out once that has run, or closed at once. Main thread only.

#include "app/Split/SplitTrayModel.hpp"
#include "core/Split/SplitDragMachine.hpp"
#include "platform/MainQueue.hpp"

#include <memory>

class QQuickItem;

namespace orvi {

class PanelWindow;
struct SplitServices;

class SplitTrayPresenter {
public:
    // `services` outlives the presenter.
    explicit SplitTrayPresenter(const SplitServices &services);
    ~SplitTrayPresenter();
    SplitTrayPresenter(const SplitTrayPresenter &) = delete;
    SplitTrayPresenter &operator=(const SplitTrayPresenter &) = delete;

    // `look` is the pill's look on the spot's screen, when the shell tells it.
    void show(const SplitScreenSpot &spot, const Rect &tray, const std::optional<SplitTrayAppearance> &look);
    void hide();
    void closeNow();
    void setHovered(std::optional<OrviSplitLayout> layout) { m_model.setHovered(layout); }

    bool isVisible() const;
    SplitTrayModel &model() { return m_model; }
    PanelWindow *panel() const { return m_panel.get(); }

private:
    const SplitServices &m_services;
    SplitTrayModel m_model;
    std::unique_ptr<PanelWindow> m_panel;
    QQuickItem *m_content = nullptr;
    WorkItem m_hideWork;
    // Raised by every show and hide: a deferred opening runs only while it is unchanged.
    quint64 m_showToken = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace orvi
