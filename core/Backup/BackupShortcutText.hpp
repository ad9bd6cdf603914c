#pragma once

// A stored global shortcut (key code and modifier mask of the backup format) as the settings write
// keys here, and the mapping between those stored numbers and this keyboard's keys.

#include <QKeyCombination>
#include <QString>
#include <optional>

namespace orvi {

// The stored modifier bits; Command is Ctrl here, Option is Alt and Control is Super.
namespace BackupModifierBits {
inline constexpr qint64 command = 0x0100;
inline constexpr qint64 shift = 0x0200;
inline constexpr qint64 option = 0x0800;
inline constexpr qint64 control = 0x1000;
} // namespace BackupModifierBits

struct BackupKeyStroke {
    qint64 keyCode = 0;
    qint64 modifiers = 0;

    friend bool operator==(const BackupKeyStroke &, const BackupKeyStroke &) = default;
};

namespace BackupShortcutText {
// "desligado" without a key code; else the modifiers then the key ("Ctrl+Alt+Super+Espaço"),
// "tecla N" for a code without a name. Bits outside the four modifiers are ignored.
QString describe(std::optional<qint64> keyCode, std::optional<qint64> modifiers);
// The cap label of a stored key code, when it has one.
std::optional<QString> keyName(qint64 keyCode);
bool isFunctionKey(qint64 keyCode);
} // namespace BackupShortcutText

namespace BackupKeyCodes {
// The key of this keyboard for a stored stroke; none for a code without a key here.
std::optional<QKeyCombination> toKeyCombination(BackupKeyStroke stroke);
// The stored form of a key combination; none for a key the format has no code for.
std::optional<BackupKeyStroke> fromKeyCombination(QKeyCombination combination);
} // namespace BackupKeyCodes

} // namespace orvi
