#pragma once

// The one-line diagnostic of a watched player for the music summary.

#include "core/NowPlaying/AutomationState.hpp"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>

namespace orvi::PlayerDiagnostics {

// "<name>: rodando|fechado, <last notification>, <last query>, Automação <label>"; times are
// written by `formatTime`, the caller's clock text. Without an automation state (a system with no
// such grant) its part is left out.
QString describe(const QString &name, bool running, const std::optional<QDateTime> &notificationAt,
    const QStringList &notificationKeys, const std::optional<ScriptResult> &scriptResult,
    const std::optional<QDateTime> &scriptAt, const std::optional<AutomationState> &automation,
    const std::function<QString(const QDateTime &)> &formatTime);

} // namespace orvi::PlayerDiagnostics
