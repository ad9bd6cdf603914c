#pragma once

// What a key press in the panel means: an edit command, a tab switch, Escape, or nothing for us.

#include <QList>
#include <QString>
#include <optional>

namespace orvi {

enum class OrviEditAction { selectAll, copy, cut, paste, pasteAsPlainText, undo, redo };

namespace OrviEditActions {
const QList<OrviEditAction> &allCases();
QString rawValue(OrviEditAction action);
std::optional<OrviEditAction> fromRaw(const QString &raw);
} // namespace OrviEditActions

struct OrviKeyKind {
    enum class Kind { character, leftArrow, rightArrow, escape, other };

    Kind kind = Kind::other;
    QString characters; // only for character

    static OrviKeyKind character(const QString &s) { return {Kind::character, s}; }
    static OrviKeyKind leftArrow() { return {Kind::leftArrow, {}}; }
    static OrviKeyKind rightArrow() { return {Kind::rightArrow, {}}; }
    static OrviKeyKind escape() { return {Kind::escape, {}}; }
    static OrviKeyKind other() { return {}; }

    friend bool operator==(const OrviKeyKind &, const OrviKeyKind &) = default;
};

struct OrviKeyInput {
    OrviKeyKind key;
    bool command = false;
    bool shift = false;
    bool option = false;
    bool control = false;
    friend bool operator==(const OrviKeyInput &, const OrviKeyInput &) = default;
};

struct OrviKeyDecision {
    enum class Kind { edit, tabDigit, tabStep, escape, pass };

    Kind kind = Kind::pass;
    OrviEditAction action = OrviEditAction::selectAll; // only for edit
    int digit = 0; // only for tabDigit
    bool forward = false; // only for tabStep

    static OrviKeyDecision edit(OrviEditAction a) { return {Kind::edit, a, 0, false}; }
    static OrviKeyDecision tabDigit(int n) { return {Kind::tabDigit, OrviEditAction::selectAll, n, false}; }
    static OrviKeyDecision tabStep(bool forward)
    {
        return {Kind::tabStep, OrviEditAction::selectAll, 0, forward};
    }
    static OrviKeyDecision escape() { return {Kind::escape, OrviEditAction::selectAll, 0, false}; }
    static OrviKeyDecision pass() { return {}; }

    friend bool operator==(const OrviKeyDecision &, const OrviKeyDecision &) = default;
};

namespace OrviEditShortcut {

// Tabs switch with Command-1…9 (even while a text field has focus) and the bare arrows (only
// when none has); edit commands act only while a text editor has focus.
OrviKeyDecision decide(const OrviKeyInput &input, bool textEditorHasFocus);

std::optional<OrviEditAction> action(const OrviKeyInput &input);

} // namespace OrviEditShortcut

} // namespace orvi
