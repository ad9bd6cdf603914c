#pragma once

// The shortcut settings' action that puts the panel shortcut into the desktop's own shortcut
// service (GNOME's, in a Wayland session, where X11 grabs see no keys over Wayland windows): a
// binding that runs Orvi again with --toggle, which opens the running panel or closes it. The
// shortcut recorded in Orvi stays the one source: once the desktop has Orvi's binding, each change of
// it is written there too, and an entry an earlier Orvi wrote (one that only opened) is rewritten.

#include "core/System/GnomeKeybinding.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace orvi {

class DesktopKeybindings;
class GlobalShortcut;

class DesktopShortcutModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DesktopShortcutModel belongs to the settings window")
    Q_PROPERTY(QString help READ help CONSTANT)
    Q_PROPERTY(QString actionTitle READ actionTitle CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
public:
    // The port and the shortcuts must outlive the model; `program` is the running program's
    // absolute path.
    DesktopShortcutModel(
        DesktopKeybindings &desktop, GlobalShortcut &shortcuts, QString program, QObject *parent = nullptr);

    QString help() const;
    QString actionTitle() const;
    bool busy() const { return m_running.has_value(); }
    QString statusText() const { return m_statusText; }
    bool failed() const { return m_failed; }

    // The button: writes or updates Orvi's binding with the panel shortcut.
    Q_INVOKABLE void write();
    // At start and when the settings come on screen: whether the desktop has Orvi's binding now;
    // an earlier Orvi's entry is rewritten.
    void refresh();
    // The panel shortcut changed: Orvi's binding follows, when the desktop has it.
    void shortcutChanged();

Q_SIGNALS:
    void stateChanged();

private:
    enum class Step { refresh, follow, write };
    void start(Step step);
    void finish(const QString &status, bool failed);
    void writeBinding(bool asked);
    std::optional<DesktopKeybinding> binding(QString &problem) const;

    DesktopKeybindings &m_desktop;
    GlobalShortcut &m_shortcuts;
    QString m_program;
    std::optional<Step> m_running;
    // What was asked while another step ran; a write outranks a follow, which outranks a refresh.
    std::optional<Step> m_next;
    QString m_statusText;
    bool m_failed = false;
};

} // namespace orvi
