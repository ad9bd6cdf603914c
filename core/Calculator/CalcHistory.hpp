#pragma once

// The calculator's results of the current run, newest first, without an immediate repeat and
// up to a limit. Kept in memory only.

#include "core/Calculator/CalcResult.hpp"

#include <QList>
#include <QString>

namespace orvi {

struct CalcHistoryEntry {
    // Unique within one history, counting from 1.
    int id = 0;
    QString expression;
    QString result;

    friend bool operator==(const CalcHistoryEntry &, const CalcHistoryEntry &) = default;
};

struct CalcHistory {
    static constexpr int defaultLimit = 15;

    QList<CalcHistoryEntry> entries;
    int nextID = 1;
    int limit = defaultLimit;

    // At least one entry is kept.
    static CalcHistory withLimit(int limit);

    // Records a successful outcome under its trimmed expression; answers whether it added one.
    bool record(const QString &expression, const CalcOutcome &outcome);
    // Identifiers go on counting afterwards; none is reused.
    void clear();

    friend bool operator==(const CalcHistory &, const CalcHistory &) = default;
};

} // namespace orvi
