#pragma once

// The stored switch that shows or hides the calculator's keypad, as the tab reads and flips it.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class UserDefaults;

class CalculatorKeypadSetting final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the calculator module")
    Q_PROPERTY(bool showKeypad READ showKeypad WRITE setShowKeypad NOTIFY showKeypadChanged)
public:
    explicit CalculatorKeypadSetting(UserDefaults &defaults, QObject *parent = nullptr);

    bool showKeypad() const;
    // Stored at once.
    void setShowKeypad(bool show);

Q_SIGNALS:
    void showKeypadChanged();

private:
    UserDefaults &m_defaults;
};

} // namespace orvi
