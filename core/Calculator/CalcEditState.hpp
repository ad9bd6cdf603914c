#pragma once

// An expression with its selection, in UTF-16 code units (the unit of text selections); a
// selection of length 0 is a caret.

#include <QString>

namespace orvi {

struct CalcEditState {
    QString text;
    int selectionLocation = 0;
    int selectionLength = 0;

    // The caret after the text's last unit.
    static CalcEditState atEnd(const QString &text);
    // The selection limited to the text.
    CalcEditState clamped() const;

    friend bool operator==(const CalcEditState &, const CalcEditState &) = default;
};

} // namespace orvi
