/*
 * Decides which imported shortcuts to apply, checked against each name's combination now. A first
 * pass frees every combination whose entry turns its shortcut off, so reuse works whatever the
 * entry order. The second pass checks each keyed entry and records the accepted strokes, so that
 * later entries collide with them.
 */
#include "core/Backup/BackupShortcutReview.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

BackupShortcutReview BackupShortcutRules::review(
    const QList<BackupShortcut> &incoming, const QMap<QString, std::optional<BackupKeyStroke>> &current)
{
    // Shift alone never qualifies: one of these bits is needed unless the key is F1–F12.
    constexpr qint64 holdingBits
        = BackupModifierBits::command | BackupModifierBits::option | BackupModifierBits::control;
    QMap<QString, std::optional<BackupKeyStroke>> result = current;
    for (const BackupShortcut &entry : incoming)
        if (!entry.keyCode)
            result[entry.name] = std::nullopt;

    BackupShortcutReview out;
    for (const BackupShortcut &entry : incoming) {
        if (!entry.keyCode) {
            out.accepted.append(entry);
            continue;
        }
        const QString label = BackupShortcutNames::label(entry.name);
        // A missing mask counts as no modifiers.
        const BackupKeyStroke stroke {*entry.keyCode, entry.modifiers.value_or(0)};
        if (!BackupShortcutText::keyName(stroke.keyCode)) {
            out.warnings.append(label + u": tecla sem equivalente neste teclado; mantido como está."_s);
            continue;
        }
        if (!(stroke.modifiers & holdingBits) && !BackupShortcutText::isFunctionKey(stroke.keyCode)) {
            out.warnings.append(
                label + u": precisa de Ctrl, Alt ou Super (ou de uma tecla F); mantido como está."_s);
            continue;
        }
        QString holder;
        // Only other names are checked. When several match, the last one in ascending name order
        // is the one named in the warning.
        for (auto it = result.cbegin(); it != result.cend(); ++it)
            if (it.key() != entry.name && it.value() == stroke)
                holder = it.key();
        if (!holder.isEmpty()) {
            out.warnings.append(label + u": mesma combinação de \""_s + BackupShortcutNames::label(holder)
                + u"\"; mantido como está."_s);
            continue;
        }
        result[entry.name] = stroke;
        out.accepted.append(entry);
    }
    return out;
}

} // namespace orvi
