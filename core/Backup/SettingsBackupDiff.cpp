/*
 * Turns a settings backup into flat, display-ready lines and compares two of them. `items` walks
 * each optional section in a fixed order, sets `Sink::section`, and then adds one line per setting
 * with its value already formatted as Portuguese text. `compute` indexes the current lines by id
 * and keeps every incoming line whose text differs. The comparison is on the formatted text, so
 * values that format the same count as unchanged: 0.501 and 0.499 both show as "50%". Lines found
 * only in the current settings are never reported.
 */
#include "core/Backup/SettingsBackupDiff.hpp"

#include "core/Backup/BackupShortcutText.hpp"
#include "core/Pomodoro/FocusSoundCatalog.hpp"
#include "core/Text/NumberText.hpp"

#include <QHash>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// The on/off words used for every boolean setting.
QString onOff(bool value)
{
    return value ? u"ligado"_s : u"desligado"_s;
}

QString whole(qint64 value)
{
    return QString::number(value);
}

// Outside the range of a whole number a value is shown as a dash; the codec and the models clamp
// such values before they reach a diff.
QString wholeText(double value)
{
    // Non-finite values and magnitudes of 9e15 or more become the dash; anything else is truncated
    // toward zero, so 12.9 gives "12" and -12.9 gives "-12".
    if (!std::isfinite(value) || std::abs(value) >= 9.0e15)
        return u"—"_s;
    return QString::number(qint64(std::trunc(value)));
}

// Sizes are in the desktop's logical pixels.
QString points(double value)
{
    // The fraction is dropped rather than rounded: 320.7 gives "320 px".
    return wholeText(value) + u" px"_s;
}

QString percent(double fraction)
{
    // Rounded before wholeText truncates: 0.756 becomes 75.6, then 76, then "76%".
    return wholeText(std::round(fraction * 100)) + u"%"_s;
}

// Each added item takes whatever section is set at that moment, so `section` must be assigned
// before a section's first add.
struct Sink {
    QList<BackupItem> items;
    QString section;
    void add(const QString &id, const QString &label, const QString &value)
    {
        items.append({id, section, label, value});
    }
};

} // namespace

// Ids are dotted keys per section; `compute` matches the two sides only by these ids, so an id
// must name the same setting in every backup.
QList<BackupItem> SettingsBackupDiff::items(const BackupSettings &s)
{
    Sink out;
    if (s.modules) {
        out.section = u"Módulos"_s;
        // The order is kept as typed, so a reordering alone changes this line.
        out.add(u"modules.order"_s, u"Ordem"_s, s.modules->order.join(u", "_s));
        for (auto it = s.modules->enabled.cbegin(); it != s.modules->enabled.cend(); ++it)
            out.add(u"modules.enabled."_s + it.key(), u"Módulo "_s + it.key(), onOff(it.value()));
    }
    if (s.shell) {
        const BackupShell &shell = *s.shell;
        out.section = u"Aparência"_s;
        out.add(u"shell.styleMode"_s, u"Estilo"_s, ShellStyleModes::rawValue(shell.styleMode));
        out.add(u"shell.openTrigger"_s, u"Abrir ao"_s,
            shell.openTrigger == OpenTrigger::click ? u"click"_s : u"hover"_s);
        out.add(u"shell.panelWidth"_s, u"Largura do painel"_s, points(shell.panelWidth));
        out.add(u"shell.panelHeight"_s, u"Altura do painel"_s, points(shell.panelHeight));
        out.add(u"shell.backgroundOpacity"_s, u"Opacidade do fundo"_s, percent(shell.backgroundOpacity));
        out.add(u"shell.hideInFullScreen"_s, u"Esconder em tela cheia"_s, onOff(shell.hideInFullScreen));
    }
    if (s.clipboard) {
        const BackupClipboard &clipboard = *s.clipboard;
        out.section = u"Clipboard"_s;
        out.add(u"clipboard.retentionDays"_s, u"Guardar por"_s, whole(clipboard.retentionDays) + u" dias"_s);
        out.add(u"clipboard.itemLimitMB"_s, u"Limite por item"_s, whole(clipboard.itemLimitMB) + u" MB"_s);
        out.add(u"clipboard.pasteOnClick"_s, u"Colar ao clicar"_s, onOff(clipboard.pasteOnClick));
        // The list is sorted on a copy so that the same set in another order gives the same text
        // and no change.
        QStringList apps = clipboard.ignoredApps;
        std::ranges::sort(apps);
        out.add(u"clipboard.ignoredApps"_s, u"Apps ignorados"_s,
            NumberText::counted(apps.size(), u"app", u"apps") + u": "_s + apps.join(u", "_s));
    }
    if (s.notes) {
        out.section = u"Notas"_s;
        out.add(u"notes.monospaced"_s, u"Fonte monoespaçada"_s, onOff(s.notes->monospaced));
        out.add(u"notes.sort"_s, u"Ordenação"_s, s.notes->sort);
    }
    if (s.meetings) {
        const BackupMeetings &m = *s.meetings;
        out.section = u"Reuniões"_s;
        out.add(u"meetings.showText"_s, u"Texto na bandeja"_s, onOff(m.showTextInMenuBar));
        out.add(u"meetings.lookahead"_s, u"Janela"_s, whole(m.lookaheadHours) + u" h"_s);
        out.add(u"meetings.titleMax"_s, u"Tamanho do título"_s, whole(m.titleMaxChars) + u" caracteres"_s);
        out.add(u"meetings.lead"_s, u"Antecedência do aviso"_s, whole(m.leadMinutes) + u" min"_s);
    }
    if (s.caffeine) {
        const CaffeineSettings &c = *s.caffeine;
        out.section = u"Cafeína"_s;
        out.add(u"caffeine.duration"_s, u"Duração"_s, CaffeineDurations::label(c.duration));
        out.add(u"caffeine.mode"_s, u"Manter acordado"_s, CaffeineModes::label(c.mode));
        out.add(u"caffeine.remaining"_s, u"Tempo restante na bandeja"_s, onOff(c.showRemainingInMenuBar));
    }
    if (s.pomodoro) {
        const PomodoroSettings &p = *s.pomodoro;
        out.section = u"Pomodoro"_s;
        out.add(u"pomodoro.focus"_s, u"Foco"_s, whole(p.focusMinutes) + u" min"_s);
        out.add(u"pomodoro.short"_s, u"Pausa curta"_s, whole(p.shortBreakMinutes) + u" min"_s);
        out.add(u"pomodoro.long"_s, u"Pausa longa"_s, whole(p.longBreakMinutes) + u" min"_s);
        out.add(u"pomodoro.cycles"_s, u"Focos até a pausa longa"_s, whole(p.cyclesBeforeLongBreak));
        out.add(u"pomodoro.auto"_s, u"Começar a próxima fase sozinho"_s, onOff(p.autoStartNext));
        out.add(u"pomodoro.notify"_s, u"Notificação no fim da fase"_s, onOff(p.notifyOnPhaseEnd));
        out.add(u"pomodoro.endSound"_s, u"Sino no fim da fase"_s, onOff(p.endSoundEnabled));
        out.add(u"pomodoro.menuBar"_s, u"Contador na bandeja"_s, onOff(p.showCounterInMenuBar));
        // An id the catalog does not know is shown as "sem som".
        const std::optional<FocusSound> sound = FocusSoundCatalog::sound(p.focusSoundID);
        out.add(u"pomodoro.sound"_s, u"Som de foco"_s, sound ? sound->name : u"sem som"_s);
        out.add(u"pomodoro.volume"_s, u"Volume"_s, percent(p.soundVolume));
        out.add(u"pomodoro.breaks"_s, u"Som nas pausas"_s, onOff(p.soundDuringBreaks));
    }
    if (s.shortcuts) {
        out.section = u"Atalhos"_s;
        // Each shortcut gets its own line keyed by name; if two share a name, `compute` keeps only
        // the later one's current value.
        for (const BackupShortcut &shortcut : *s.shortcuts)
            out.add(u"shortcuts."_s + shortcut.name, BackupShortcutNames::label(shortcut.name),
                BackupShortcutText::describe(shortcut.keyCode, shortcut.modifiers));
    }
    return out.items;
}

// Formats both sides with `items`, so both use exactly the same wording rules.
QList<BackupChange> SettingsBackupDiff::compute(const BackupSettings &current, const BackupSettings &incoming)
{
    QHash<QString, QString> now;
    // QHash::insert replaces, so for a repeated id the last current value wins.
    for (const BackupItem &item : items(current))
        now.insert(item.id, item.value);
    QList<BackupChange> changes;
    for (const BackupItem &item : items(incoming)) {
        // An id missing from the current settings compares against the dash.
        const QString from = now.value(item.id, u"—"_s);
        if (from == item.value)
            continue;
        changes.append({item.id, item.section, item.label, from, item.value});
    }
    return changes;
}

} // namespace orvi
