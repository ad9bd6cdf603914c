#pragma once

// The calculator tab's state: the expression being typed and its outcome, the results of this run
// and the flash that marks a text as just copied. The outcome is evaluated once per input, so the
// result follows every keystroke.

#include "app/Calculator/CalculatorFieldBridge.hpp"
#include "app/Calculator/CalculatorHistoryModel.hpp"
#include "app/Calculator/CalculatorKeypadSetting.hpp"
#include "app/Calculator/CalculatorOutcome.hpp"
#include "core/Calculator/CalcHistory.hpp"
#include "core/Calculator/CalcKey.hpp"
#include "core/Panel/CopyFlash.hpp"

#include <QObject>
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
    Q_PROPERTY(orvi::CalculatorOutcome outcome READ outcome NOTIFY outcomeChanged)
    // The history card's rows.
    Q_PROPERTY(orvi::CalculatorHistoryModel *historyEntries READ historyEntries CONSTANT)
    // The text flashing as copied, empty when none; bindings that call isCopied() read it so that
    // they follow the flash.
    Q_PROPERTY(QString flashedText READ flashedText NOTIFY copyFlashChanged)
    Q_PROPERTY(orvi::CalculatorFieldBridge *fieldBridge READ fieldBridge CONSTANT)
    // The stored keypad switch the tab reads; set once by the module before any view exists.
    Q_PROPERTY(orvi::CalculatorKeypadSetting *keypadSetting READ keypadSetting CONSTANT)
public:
    // The marker type that keeps a copied result out of clipboard histories.
    static const QString transientType;

    CalculatorModel(MainQueue &mainQueue, Clock &clock, Pasteboard &pasteboard, QObject *parent = nullptr);

    QString input() const { return m_input; }
    void setInput(const QString &input);
    const CalculatorOutcome &outcome() const { return m_outcome; }
    const CalcHistory &history() const { return m_history; }
    CalculatorHistoryModel *historyEntries() { return &m_historyEntries; }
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
    void outcomeChanged();
    void historyChanged();
    void copyFlashChanged();

private:
    void setHistory(const CalcHistory &history);

    MainQueue &m_mainQueue;
    Clock &m_clock;
    Pasteboard &m_pasteboard;
    QString m_input;
    CalcOutcome m_evaluation;
    CalculatorOutcome m_outcome;
    CalcHistory m_history;
    CalculatorHistoryModel m_historyEntries;
    CopyFlash<QString> m_copyFlash;
    bool m_active = false;
    CalculatorFieldBridge m_fieldBridge;
    CalculatorKeypadSetting *m_keypadSetting = nullptr;
};

} // namespace orvi
