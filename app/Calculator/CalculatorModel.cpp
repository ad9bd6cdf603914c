#include "app/Calculator/CalculatorModel.hpp"

#include "core/Calculator/CalcCopyPlan.hpp"
#include "core/Calculator/CalculatorEngine.hpp"
#include "core/Calculator/CalculatorKeypad.hpp"
#include "core/Pasteboard/PasteboardMarker.hpp"
#include "core/Text/NumberText.hpp"
#include "platform/Clock.hpp"
#include "platform/MainQueue.hpp"
#include "platform/Pasteboard.hpp"

#include <QPointer>
#include <QQmlEngine>
#include <QThread>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

constexpr double kCopyFlashSeconds = double(CopyFlash<QString>::durationMs) / 1000;

} // namespace

const QString CalculatorModel::transientType = PasteboardMarkers::rawValue(PasteboardMarker::transient);

CalculatorModel::CalculatorModel(MainQueue &mainQueue, Clock &clock, Pasteboard &pasteboard, QObject *parent)
    : QObject(parent)
    , m_mainQueue(mainQueue)
    , m_clock(clock)
    , m_pasteboard(pasteboard)
{
    QQmlEngine::setObjectOwnership(&m_fieldBridge, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_historyEntries, QQmlEngine::CppOwnership);
}

void CalculatorModel::setInput(const QString &input)
{
    if (input == m_input)
        return;
    m_input = input;
    m_evaluation = CalculatorEngine::evaluate(m_input);
    const CalculatorOutcome outcome = CalculatorOutcome::from(m_evaluation);
    const bool changed = outcome != m_outcome;
    m_outcome = outcome;
    Q_EMIT inputChanged();
    if (changed)
        Q_EMIT outcomeChanged();
}

void CalculatorModel::commit()
{
    CalcHistory history = m_history;
    history.record(m_input, m_evaluation);
    // Published even when nothing was recorded.
    setHistory(history);
}

void CalculatorModel::setHistory(const CalcHistory &history)
{
    m_history = history;
    m_historyEntries.setEntries(m_history.entries);
    Q_EMIT historyChanged();
}

void CalculatorModel::pressKey(const CalcKey &key)
{
    const CalcKeyResult result = CalculatorKeypad::apply(key, m_fieldBridge.currentState(m_input));
    m_fieldBridge.apply(result.state);
    setInput(result.state.text);
    if (result.confirms)
        commit();
}

void CalculatorModel::pressKey(int kind, int digit)
{
    if (kind < int(CalcKey::Kind::digit) || kind > int(CalcKey::Kind::equals) || digit < 0 || digit > 9)
        return;
    const auto k = CalcKey::Kind(kind);
    pressKey(k == CalcKey::Kind::digit ? CalcKey::digitKey(digit) : CalcKey::of(k));
}

void CalculatorModel::copy(const QString &text)
{
    m_pasteboard.write({{PasteboardTypes::plainText, text.toUtf8()}, {transientType, QByteArray()}});
    const qint64 token = m_copyFlash.begin(text, m_clock.now());
    Q_EMIT copyFlashChanged();
    m_mainQueue.after(kCopyFlashSeconds, [self = QPointer(this), token] {
        if (!self)
            return;
        Q_ASSERT(self->thread() == QThread::currentThread());
        CopyFlash<QString> flash = self->m_copyFlash;
        if (flash.expire(token)) {
            self->m_copyFlash = flash;
            Q_EMIT self->copyFlashChanged();
        }
    });
}

bool CalculatorModel::isCopied(const QString &text) const
{
    return m_copyFlash.isActive(text, m_clock.now());
}

bool CalculatorModel::copyResultWhenNoSelection(int selectionLength)
{
    const CalcCopyPlan plan = CalcCopyPlan::decide(selectionLength, m_evaluation.resultText());
    if (plan.kind != CalcCopyPlan::Kind::result)
        return false;
    copy(plan.text);
    return true;
}

void CalculatorModel::clearHistory()
{
    CalcHistory history = m_history;
    history.clear();
    setHistory(history);
}

void CalculatorModel::fieldTextChanged(const QString &text)
{
    if (!m_fieldBridge.isApplying())
        setInput(text);
}

QString CalculatorModel::diagnosticText() const
{
    return (m_active ? u"ligada"_s : u"desligada"_s) + u"; histórico da sessão: "_s
        + NumberText::counted(m_history.entries.size(), u"conta", u"contas") + u" (só em memória)"_s;
}

} // namespace orvi
