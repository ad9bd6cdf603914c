/*
 * Builds the Portuguese text lines of the diagnostics report on the Mission Control heuristic.
 * These cover its state, the thresholds and timing from OrviMissionControl, the screens, and
 * per-window lines for the Dock and the window manager, grouped into snapshot blocks headed by a
 * time of day. The functions only format text; they consult the detector only for coverage.
 */
#include "core/Shell/MissionControlDiagnostics.hpp"

#include "core/Shell/OrviMissionControl.hpp"
#include "core/Shell/ScreenDebugFormatter.hpp"
#include "core/Text/NumberText.hpp"

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
QString percentText(double fraction)
{
    // Rounds a fraction to a whole percent, printing 0 for a non-finite result. For example, 0.946
    // gives 95.
    const double percent = std::round(fraction * 100);
    return QString::number(std::isfinite(percent) ? static_cast<qint64>(percent) : 0);
}
} // namespace

QString MissionControlDiagnostics::statusLine(
    bool stableActive, const MissionControlReading &reading, bool enabled)
{
    // When the heuristic is off, the reading is ignored and a fixed line is returned.
    if (!enabled)
        return u"MissionControl=desligado (OrviMissionControl.enabled = false), janelas Dock=—, motivo: constante desligada"_s;
    return u"MissionControl="_s + (stableActive ? u"ativo"_s : u"inativo"_s) + u", janelas Dock="_s
        + QString::number(reading.dockWindowCount) + u", motivo: "_s + reading.reason;
}

QString MissionControlDiagnostics::windowLine(const MissionControlWindow &w, const QList<Rect> &screenFrames)
{
    // A missing bundle ID prints as ?. Coverage is the best over all screens, shown as a whole
    // percent.
    return u"owner="_s + w.ownerName + u" bundle="_s + w.ownerBundleID.value_or(u"?"_s) + u" layer="_s
        + QString::number(w.layer) + u" bounds="_s + ScreenDebugFormatter::rectText(w.bounds) + u" cobre="_s
        + percentText(MissionControlDetector::bestCoverage(w.bounds, screenFrames)) + u"% onScreen="_s
        + (w.isOnScreen ? u"sim"_s : u"não"_s);
}

QStringList MissionControlDiagnostics::windowLines(
    const QList<MissionControlWindow> &windows, const QList<Rect> &screenFrames, qsizetype limit)
{
    QStringList lines;
    qsizetype docks = 0;
    for (const MissionControlWindow &w : windows) {
        if (!w.isDock())
            continue;
        // The counter keeps rising past the limit, so docks stays zero only when the list holds no
        // Dock window at all, and that case selects the fallback line.
        if (docks++ < limit)
            lines.append(u"Dock: "_s + windowLine(w, screenFrames));
    }
    if (docks == 0)
        lines.append(u"Dock: nenhuma janela na tela agora"_s);
    qsizetype managers = 0;
    for (const MissionControlWindow &w : windows) {
        // Because && stops early, managers grows only for window-manager windows. This group has
        // no fallback line, so it adds nothing when there are none.
        if (w.isWindowManager() && managers++ < limit)
            lines.append(u"WindowManager: "_s + windowLine(w, screenFrames));
    }
    return lines;
}

QString MissionControlDiagnostics::monitorLine(bool running)
{
    using namespace OrviMissionControl;
    // Durations print through formatShortest, and the confirmation count prints as a whole number.
    return u"monitor "_s + (running ? u"rodando"_s : u"parado (só roda com painel visível)"_s)
        + u"; polling "_s + NumberText::formatShortest(pollInterval) + u" s (tolerância "_s
        + NumberText::formatShortest(pollTolerance) + u" s); histerese "_s + QString::number(confirmReads)
        + u" leituras iguais; fade "_s + NumberText::formatShortest(fadeDuration) + u" s"_s;
}

QString MissionControlDiagnostics::thresholdsLine()
{
    using namespace OrviMissionControl;
    return u"limiares: camada Dock "_s + QString::number(dockLayer) + u", camada WindowManager "_s
        + QString::number(windowManagerLayer) + u", cobertura ≥ "_s + percentText(minCoverage)
        + u"%, sinal frouxo ≥ "_s + QString::number(looseDockWindowCount)
        + u" janelas; NÃO validado num Mac"_s;
}

QString MissionControlDiagnostics::screensLine(const QList<Rect> &screenFrames)
{
    QStringList texts;
    for (const Rect &frame : screenFrames)
        texts.append(ScreenDebugFormatter::rectText(frame));
    return u"telas (CG): "_s + texts.join(u" | "_s);
}

QStringList MissionControlDiagnostics::snapshotBlock(
    const MissionControlSnapshot &snapshot, QTime localTime, const QList<Rect> &screenFrames)
{
    // The heading uses the time of day passed in by the caller, not the snapshot's own time.
    // Window lines are indented two spaces beneath it, with at most diagnosticWindowLimit per
    // owner.
    QStringList lines {u"às "_s + localTime.toString(u"HH:mm:ss"_s) + u" (horário local):"_s};
    for (const QString &line :
        windowLines(snapshot.windows, screenFrames, OrviMissionControl::diagnosticWindowLimit))
        lines.append(u"  "_s + line);
    return lines;
}

QString MissionControlDiagnostics::noSnapshotsLine()
{
    return u"sem retratos ainda (o monitor só roda com painel visível)"_s;
}

QString MissionControlDiagnostics::neverDetectedLine()
{
    return u"a heurística ainda não detectou o Mission Control nesta sessão"_s;
}

} // namespace orvi
