#pragma once

// The last click on the cover and its outcome, for the diagnostics report.

#include "core/NowPlaying/MusicOpenPlanner.hpp"

#include <QDateTime>
#include <QTimeZone>

namespace orvi {

// How the application was brought forward; the raw values appear as they stand in the report.
enum class CoverOpenMethod { openApplication, runningActivate, safariTab, none };

namespace CoverOpenMethods {
QString rawValue(CoverOpenMethod method);
} // namespace CoverOpenMethods

struct CoverOpenResult {
    enum class Kind { pending, ok, failed };
    Kind kind = Kind::pending;
    QString reason {}; // failed

    static CoverOpenResult pending() { return {}; }
    static CoverOpenResult ok() { return {Kind::ok, {}}; }
    static CoverOpenResult failed(const QString &reason) { return {Kind::failed, reason}; }
    // "aguardando resposta", "ok", "erro: <reason>".
    QString text() const;

    friend bool operator==(const CoverOpenResult &, const CoverOpenResult &) = default;
};

struct CoverOpenRecord {
    QDateTime date {};
    std::optional<QString> bundleID {}; // none when there was nothing to open
    CoverOpenMethod method = CoverOpenMethod::none;
    CoverOpenResult result {};
    bool orviWasActive = false;

    // The application an action opens: its bundle id, Safari for a tab, none for none.
    static std::optional<QString> bundleIDFor(const MusicOpenAction &action);
    // hh:mm:ss of `date` in `timeZone`.
    static QString clock(const QDateTime &date, const QTimeZone &timeZone);
    // "Capa (último clique): hh:mm:ss · <bundle id> · <method> · Orvi ativo · <result>".
    static QString diagnosticLine(const std::optional<CoverOpenRecord> &record, const QTimeZone &timeZone);

    friend bool operator==(const CoverOpenRecord &, const CoverOpenRecord &) = default;
};

} // namespace orvi
