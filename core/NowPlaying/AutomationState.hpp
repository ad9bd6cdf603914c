#pragma once

// The players' scripting vocabulary: the Automation permission toward one player, the result of
// the last query script and the status of one watched player.

#include <QString>

namespace orvi {

struct AutomationState {
    enum class Kind { unknown, allowed, denied, notAsked, appNotRunning };
    static constexpr qint32 deniedStatus = -1743;
    static constexpr qint32 notAskedStatus = -1744;
    static constexpr qint32 appNotRunningStatus = -600;

    Kind kind = Kind::notAsked;
    qint32 code = 0; // only for unknown

    static AutomationState allowed() { return {Kind::allowed, 0}; }
    static AutomationState denied() { return {Kind::denied, 0}; }
    static AutomationState notAsked() { return {Kind::notAsked, 0}; }
    static AutomationState appNotRunning() { return {Kind::appNotRunning, 0}; }
    static AutomationState unknown(qint32 code) { return {Kind::unknown, code}; }
    // 0 allowed, -1743 denied, -1744 not asked, -600 not running, any other unknown.
    static AutomationState fromStatus(qint32 status);

    // "permitida", "NEGADA (-1743)", … "desconhecida (código <n>)".
    QString label() const;

    friend bool operator==(const AutomationState &, const AutomationState &) = default;
};

struct ScriptResult {
    bool ok = true;
    int code = 0; // the error number when failed

    static ScriptResult success() { return {true, 0}; }
    static ScriptResult failed(int code) { return {false, code}; }
    // "ok" or "falhou (<what went wrong, in words>)".
    QString label() const;

    friend bool operator==(const ScriptResult &, const ScriptResult &) = default;
};

struct PlayerStatus {
    QString bundleID {};
    bool isRunning = false;
    AutomationState automation {};

    friend bool operator==(const PlayerStatus &, const PlayerStatus &) = default;
};

} // namespace orvi
