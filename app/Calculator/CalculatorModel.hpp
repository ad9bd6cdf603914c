#pragma once

// The calculator tab's state: the expression being typed, the results of this run and the flash
// that marks a text as just copied. It stores no result: views evaluate `input` as they draw, so
// the result follows every keystroke.

#include "app/Calculator/CalculatorFieldBridge.hpp"
#include "app/Calculator/CalculatorKeypadSetting.hpp"
#include "core/Calculator/CalcHistory.hpp"
#include "core/Calculator/CalcKey.hpp"
#include "core/Panel/CopyFlash.hpp"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class Clock;
class MainQueue;
class Pasteboard;

class CalculatorModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the calculator module")
    Q_PROPERTY(QString input READ input WRITE setInput NOTIFY inputChanged)
    // The outcome of `input` as the views show it: {kind: "value" | "failure" | "empty", text,
    // detail, failure}. Evaluated on every read.
    Q_PROPERTY(QVariantMap outcome READ outcome NOTIFY inputChanged)
    // The history's entries, newest first: {id, expression, result}.
    Q_PROPERTY(QVariantList historyEntries READ historyEntries NOTIFY historyChanged)
    // The text flashing as copied, empty when none; bindings that call isCopied() read it so that
    // they follow the flash.
    Q_PROPERTY(QString flashedText READ flashedText NOTIFY copyFlashChanged)
    Q_PROPERTY(CalculatorFieldBridge *fieldBridge READ fieldBridge CONSTANT)
    // The stored keypad switch the tab reads; set once by the module before any view exists.
    Q_PROPERTY(CalculatorKeypadSetting *keypadSetting READ keypadSetting CONSTANT)
public:
    // The marker type that keeps a copied result out of clipboard histories.
    static const QString transientType;

    CalculatorModel(MainQueue &mainQueue, Clock &clock, Pasteboard &pasteboard, QObject *parent = nullptr);

    QString input() const { return m_input; }
    void setInput(const QString &input);
    QVariantMap outcome() const;
    const CalcHistory &history() const { return m_history; }
    QVariantList historyEntries() const;
    const CopyFlash<QString> &copyFlash() const { return m_copyFlash; }
    QString flashedText() const { return m_copyFlash.itemID.value_or(QString()); }
    CalculatorFieldBridge *fieldBridge() { return &m_fieldBridge; }
    CalculatorKeypadSetting *keypadSetting() const { return m_keypadSetting; }
    void setKeypadSetting(CalculatorKeypadSetting *setting) { m_keypadSetting = setting; }

    // Whether the calculator module is switched on; read by diagnosticText() alone.
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    // Records the expression in the history (when it gives a value); `input` stays as it is.
    Q_INVOKABLE void commit();
    // One keypad key, applied at the field's caret or selection; "=" then commits.
    void pressKey(const CalcKey &key);
    Q_INVOKABLE void pressKey(int kind, int digit);
    // Puts the text on the clipboard, marked transient, and flashes it for one second.
    Q_INVOKABLE void copy(const QString &text);
    // True during the second after `text` was copied last.
    Q_INVOKABLE bool isCopied(const QString &text) const;
    // Copy in the field: with nothing selected and a result, copies the result and answers true;
    // false leaves the copy to the field (the selection, or nothing).
    Q_INVOKABLE bool copyResultWhenNoSelection(int selectionLength);
    Q_INVOKABLE void clearHistory();
    // The field's text changed: typed text reaches `input` (our own keypad edits are published once,
    // by pressKey).
    Q_INVOKABLE void fieldTextChanged(const QString &text);

    QString diagnosticText() const;

Q_SIGNALS:
    void inputChanged();
    void historyChanged();
    void copyFlashChanged();

private:
    MainQueue &m_mainQueue;
    Clock &m_clock;
    Pasteboard &m_pasteboard;
    QString m_input;
    CalcHistory m_history;
    CopyFlash<QString> m_copyFlash;
    bool m_active = false;
    CalculatorFieldBridge m_fieldBridge;
    CalculatorKeypadSetting *m_keypadSetting = nullptr;
};

} // namespace orvi
