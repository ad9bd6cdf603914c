#pragma once

// One named global shortcut as a recorder control shows and records it (the clipboard page's two).

#include "app/Support/GlobalShortcut.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class NamedShortcutModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("NamedShortcutModel belongs to the settings window")
    Q_PROPERTY(QString shortcutText READ shortcutText NOTIFY shortcutChanged)
public:
    // The shortcuts must outlive the model.
    NamedShortcutModel(GlobalShortcut &shortcuts, ShortcutName name, QObject *parent = nullptr);

    // The combination as the settings write it, "Nenhum" when there is none.
    QString shortcutText() const;
    // One key press while recording; true when the recording is over (stored, cleared or cancelled).
    Q_INVOKABLE bool recordShortcut(int key, int modifiers);
    // The shortcut may have changed elsewhere (a settings import).
    void refresh() { Q_EMIT shortcutChanged(); }

Q_SIGNALS:
    void shortcutChanged();

private:
    GlobalShortcut &m_shortcuts;
    ShortcutName m_name;
};

} // namespace orvi
