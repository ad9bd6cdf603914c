#pragma once

// The tray menu's keys, Ctrl+, (settings) and Ctrl+Q (quit), wherever Orvi has the keyboard: an
// open panel or the settings window. A field recording a shortcut keeps them for itself.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class QQmlEngine;

namespace orvi {

class AppKeyCommands final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
public:
    // Puts the keys in place through `engine`, for as long as this object lives.
    explicit AppKeyCommands(QQmlEngine &engine, QObject *parent = nullptr);
    ~AppKeyCommands() override;

    bool isInstalled() const { return m_keys != nullptr; }

    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void quit();

    std::function<void()> onOpenSettings;
    std::function<void()> onQuit;

private:
    std::unique_ptr<QObject> m_keys;
};

} // namespace orvi
