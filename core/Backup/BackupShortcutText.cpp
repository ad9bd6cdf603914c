/*
 * Maps the backup format's stored key codes and modifier bits to cap labels and Qt keys through
 * two lookup tables. keyName, isFunctionKey and toKeyCombination find a row by stored code, while
 * fromKeyCombination scans the same table by Qt key instead. Modifier bits are translated by
 * walking the four modifier rows, so any bit outside them is dropped in either direction.
 */
#include "core/Backup/BackupShortcutText.hpp"

#include "core/System/KeyLabels.hpp"

#include <array>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// One key in three forms: the stored code, the label shown to the user, and the Qt key it maps to.
// Both lookups stop at the first matching row.
struct KeyRow {
    qint64 code;
    QStringView name;
    Qt::Key key;
};

// The stored key codes (the US keyboard numbering the format keeps) with their cap labels and keys.
constexpr std::array<KeyRow, 68> kKeys {{
    {0, u"A", Qt::Key_A},
    {1, u"S", Qt::Key_S},
    {2, u"D", Qt::Key_D},
    {3, u"F", Qt::Key_F},
    {4, u"H", Qt::Key_H},
    {5, u"G", Qt::Key_G},
    {6, u"Z", Qt::Key_Z},
    {7, u"X", Qt::Key_X},
    {8, u"C", Qt::Key_C},
    {9, u"V", Qt::Key_V},
    {11, u"B", Qt::Key_B},
    {12, u"Q", Qt::Key_Q},
    {13, u"W", Qt::Key_W},
    {14, u"E", Qt::Key_E},
    {15, u"R", Qt::Key_R},
    {16, u"Y", Qt::Key_Y},
    {17, u"T", Qt::Key_T},
    {31, u"O", Qt::Key_O},
    {32, u"U", Qt::Key_U},
    {34, u"I", Qt::Key_I},
    {35, u"P", Qt::Key_P},
    {37, u"L", Qt::Key_L},
    {38, u"J", Qt::Key_J},
    {40, u"K", Qt::Key_K},
    {45, u"N", Qt::Key_N},
    {46, u"M", Qt::Key_M},
    {18, u"1", Qt::Key_1},
    {19, u"2", Qt::Key_2},
    {20, u"3", Qt::Key_3},
    {21, u"4", Qt::Key_4},
    {22, u"6", Qt::Key_6},
    {23, u"5", Qt::Key_5},
    {25, u"9", Qt::Key_9},
    {26, u"7", Qt::Key_7},
    {28, u"8", Qt::Key_8},
    {29, u"0", Qt::Key_0},
    {24, u"=", Qt::Key_Equal},
    {27, u"-", Qt::Key_Minus},
    {30, u"]", Qt::Key_BracketRight},
    {33, u"[", Qt::Key_BracketLeft},
    {41, u";", Qt::Key_Semicolon},
    {43, u",", Qt::Key_Comma},
    {44, u"/", Qt::Key_Slash},
    {47, u".", Qt::Key_Period},
    {39, u"'", Qt::Key_Apostrophe},
    {42, u"\\", Qt::Key_Backslash},
    {50, u"`", Qt::Key_QuoteLeft},
    {36, u"Return", Qt::Key_Return},
    {48, u"Tab", Qt::Key_Tab},
    {49, u"Espaço", Qt::Key_Space},
    {51, u"Apagar", Qt::Key_Backspace},
    {53, u"Esc", Qt::Key_Escape},
    {122, u"F1", Qt::Key_F1},
    {120, u"F2", Qt::Key_F2},
    {99, u"F3", Qt::Key_F3},
    {118, u"F4", Qt::Key_F4},
    {96, u"F5", Qt::Key_F5},
    {97, u"F6", Qt::Key_F6},
    {98, u"F7", Qt::Key_F7},
    {100, u"F8", Qt::Key_F8},
    {101, u"F9", Qt::Key_F9},
    {109, u"F10", Qt::Key_F10},
    {103, u"F11", Qt::Key_F11},
    {111, u"F12", Qt::Key_F12},
    {123, u"←", Qt::Key_Left},
    {124, u"→", Qt::Key_Right},
    {125, u"↓", Qt::Key_Down},
    {126, u"↑", Qt::Key_Up},
}};

// A linear scan of the table. It returns nullptr when the code has no row, which callers treat as
// a key this keyboard lacks; for example, code 10 has no row.
const KeyRow *rowForCode(qint64 code)
{
    for (const KeyRow &row : kKeys)
        if (row.code == code)
            return &row;
    return nullptr;
}

// One modifier as the stored bit, the flag KeyLabels uses for text, and the Qt modifier. The
// stored control bit maps to MetaModifier.
struct ModifierRow {
    qint64 bit;
    ShortcutModifiers::Flag flag;
    Qt::KeyboardModifier qt;
};

constexpr std::array<ModifierRow, 4> kModifiers {{
    {BackupModifierBits::command, ShortcutModifiers::command, Qt::ControlModifier},
    {BackupModifierBits::option, ShortcutModifiers::option, Qt::AltModifier},
    {BackupModifierBits::shift, ShortcutModifiers::shift, Qt::ShiftModifier},
    {BackupModifierBits::control, ShortcutModifiers::control, Qt::MetaModifier},
}};

} // namespace

std::optional<QString> BackupShortcutText::keyName(qint64 keyCode)
{
    const KeyRow *row = rowForCode(keyCode);
    return row ? std::optional<QString>(row->name.toString()) : std::nullopt;
}

bool BackupShortcutText::isFunctionKey(qint64 keyCode)
{
    const KeyRow *row = rowForCode(keyCode);
    // Decided by the mapped Qt key rather than the code, which relies on Qt::Key_F1 through
    // Key_F12 being consecutive values. An unknown code is never a function key.
    return row && row->key >= Qt::Key_F1 && row->key <= Qt::Key_F12;
}

QString BackupShortcutText::describe(std::optional<qint64> keyCode, std::optional<qint64> modifiers)
{
    if (!keyCode)
        return u"desligado"_s;
    // Flags are built bit by bit, so only the four known bits show; for example, a mask of 0x0900
    // sets command and option.
    ShortcutModifiers flags;
    for (const ModifierRow &row : kModifiers)
        if (modifiers.value_or(0) & row.bit)
            flags.rawValue |= row.flag;
    // An unknown code still gets text, so code 10 gives "tecla 10".
    const QString key = keyName(*keyCode).value_or(u"tecla "_s + QString::number(*keyCode));
    return KeyLabels::combination(flags, key);
}

std::optional<QKeyCombination> BackupKeyCodes::toKeyCombination(BackupKeyStroke stroke)
{
    const KeyRow *row = rowForCode(stroke.keyCode);
    if (!row)
        return std::nullopt;
    // Each known stored bit becomes its Qt modifier; for example, 0x0200 becomes ShiftModifier.
    Qt::KeyboardModifiers modifiers;
    for (const ModifierRow &m : kModifiers)
        if (stroke.modifiers & m.bit)
            modifiers |= m.qt;
    return QKeyCombination(modifiers, row->key);
}

std::optional<BackupKeyStroke> BackupKeyCodes::fromKeyCombination(QKeyCombination combination)
{
    // Searched by Qt key, not by code. Qt modifiers beyond the four in the table, such as the
    // keypad modifier, are not carried into the stroke.
    for (const KeyRow &row : kKeys) {
        if (row.key != combination.key())
            continue;
        BackupKeyStroke stroke {row.code, 0};
        for (const ModifierRow &m : kModifiers)
            if (combination.keyboardModifiers() & m.qt)
                stroke.modifiers |= m.bit;
        return stroke;
    }
    return std::nullopt;
}

} // namespace orvi
