#pragma once

// The keep-awake switch as the tab sees it: drives the controller from the user's actions and the
// tools settings, checks once a second and on wake whether its time is up, and tells its owner each
// change for the tray.

#include "app/Support/SettingsChoiceModel.hpp"
#include "core/Caffeine/CaffeineController.hpp"
#include "platform/Clock.hpp"
#include "platform/MainQueue.hpp"
#include "platform/Workspace.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace orvi {

class ToolsSettingsModel;

class CaffeineModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the keep-awake module")
    Q_PROPERTY(bool isOn READ isOn NOTIFY isOnChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusTextChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    // Every duration's label, in the order of all cases.
    Q_PROPERTY(orvi::SettingsChoiceModel *durationChoices READ durationChoices CONSTANT)
    Q_PROPERTY(int durationIndex READ durationIndex NOTIFY durationIndexChanged)
public:
    struct Services {
        ToolsSettingsModel &tools;
        PowerAssertionProviding &power;
        Workspace &workspace;
        MainQueue &queue;
        const Clock &clock;
    };
    explicit CaffeineModel(Services services, QObject *parent = nullptr);
    ~CaffeineModel() override;

    bool isOn() const { return m_isOn; }
    QString statusText() const { return m_statusText; }
    QString errorMessage() const { return m_errorMessage; }
    bool isTicking() const { return m_timer.isValid() && !m_timer.isCancelled(); }
    const CaffeineController &controller() const { return m_controller; }
    SettingsChoiceModel *durationChoices() { return &m_durationChoices; }
    int durationIndex() const;

    // Gates toggle(), which the global shortcut also calls; off switches keep-awake off.
    void setModuleEnabled(bool enabled);
    Q_INVOKABLE void toggle();
    void turnOn(CaffeineDuration duration);
    void setDuration(CaffeineDuration duration);
    // The picker's segment; out of range changes nothing.
    Q_INVOKABLE void chooseDurationAt(int index);

    std::function<void(bool on, const std::optional<QString> &menuText)> onStateChanged;

Q_SIGNALS:
    void isOnChanged();
    void statusTextChanged();
    void errorMessageChanged();
    void durationIndexChanged();

private:
    void refresh();
    void startTimer();
    void stopTimer();
    void step();
    void switchOff();
    void setErrorMessage(const QString &message);

    Services m_services;
    CaffeineController m_controller;
    SettingsChoiceModel m_durationChoices;
    WorkItem m_timer;
    Subscription m_wakeObserver;
    bool m_moduleEnabled = false;
    bool m_isOn = false;
    QString m_statusText;
    QString m_errorMessage;
};

} // namespace orvi
