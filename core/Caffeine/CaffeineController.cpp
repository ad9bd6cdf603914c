/*
 * Holds keep-awake on by taking power assertions from the injected provider, and times it with the
 * injected clock. `turnOn` drops whatever is held, then takes each kind the mode needs in order. A
 * refusal releases what was just taken and leaves the controller off. A timed session ends only
 * when the owner calls `tick` after the limit; nothing expires by itself. Release failures are
 * counted, and the ids are forgotten either way.
 */
#include "core/Caffeine/CaffeineController.hpp"

#include "core/Agenda/RemainingTimeFormatter.hpp"

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

const QString CaffeineController::assertionReason = u"Orvi: Cafeína ligada pelo usuário"_s;

QString CaffeineError::message() const
{
    const QString what = refused == PowerAssertionKind::preventDisplaySleep
        ? u"manter a tela acesa"_s
        : u"impedir o computador de dormir"_s;
    return u"O sistema não deixou "_s + what + u". Tente de novo; se persistir, use Copiar diagnóstico."_s;
}

CaffeineController::CaffeineController(PowerAssertionProviding &provider, Now now)
    : m_provider(provider)
    , m_now(std::move(now))
{
}

// Every id is tried once; failures only increment the counter and are not retried, and the list is
// emptied regardless.
void CaffeineController::release(QList<std::uint32_t> &ids)
{
    for (const std::uint32_t id : std::as_const(ids))
        if (!m_provider.releaseAssertion(id))
            ++m_releaseFailures;
    ids.clear();
}

CaffeineController::Result CaffeineController::turnOn(CaffeineDuration duration, CaffeineMode mode)
{
    // Released before taking anew so a mode switch never holds both sets; if the new take fails,
    // the old assertions are already gone.
    release(m_assertionIDs);
    QList<std::uint32_t> taken;
    for (const PowerAssertionKind kind : CaffeineModes::kinds(mode)) {
        const auto id = m_provider.createAssertion(kind, assertionReason);
        if (!id) {
            release(taken);
            m_status = CaffeineStatus::off();
            return std::unexpected(CaffeineError {kind});
        }
        taken.append(*id);
    }
    // Committed only after every kind succeeded.
    m_assertionIDs = taken;
    const QDateTime start = m_now();
    std::optional<QDateTime> end;
    if (const auto seconds = CaffeineDurations::seconds(duration))
        end = start.addMSecs(qint64(*seconds * 1000));
    m_status = {true, start, end, mode};
    return {};
}

void CaffeineController::turnOff()
{
    release(m_assertionIDs);
    m_status = CaffeineStatus::off();
}

CaffeineController::Result CaffeineController::toggle(CaffeineDuration duration, CaffeineMode mode)
{
    if (!m_status.on)
        return turnOn(duration, mode);
    turnOff();
    return {};
}

bool CaffeineController::tick()
{
    if (!m_status.on || !m_status.until)
        return false;
    // Ends once the clock reaches `until` exactly, not only after it.
    if (m_now() < *m_status.until)
        return false;
    turnOff();
    return true;
}

std::optional<double> CaffeineController::remaining() const
{
    if (!m_status.on || !m_status.until)
        return std::nullopt;
    const double seconds = double(m_now().msecsTo(*m_status.until)) / 1000.0;
    // Between passing `until` and the next `tick`, this reports 0 rather than a negative value.
    return seconds > 0 ? seconds : 0.0;
}

QString CaffeineController::statusText() const
{
    if (!m_status.on)
        return u"Cafeína desligada"_s;
    if (!m_status.until)
        return u"Cafeína ligada (sem limite)"_s;
    return u"Cafeína ligada · "_s + RemainingTimeFormatter::shortText(remaining().value_or(0))
        + u" restantes"_s;
}

std::optional<QString> CaffeineController::menuBarText() const
{
    if (!m_status.on)
        return std::nullopt;
    if (!m_status.until)
        return u"∞"_s;
    return RemainingTimeFormatter::shortText(remaining().value_or(0));
}

QString CaffeineController::diagnosticText() const
{
    QString text = u"desligada"_s;
    if (m_status.on)
        text = u"ligada ("_s + (m_status.until ? u"com limite"_s : u"sem limite"_s) + u"; modo "_s
            + CaffeineModes::rawValue(m_status.mode) + u"; "_s + QString::number(activeAssertionCount())
            + u" assertion(ões))"_s;
    // Appended even while off, so past failures stay visible.
    if (m_releaseFailures >= 1)
        text += u"; falhas ao liberar: "_s + QString::number(m_releaseFailures);
    return text;
}

} // namespace orvi
