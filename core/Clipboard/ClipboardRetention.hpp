#pragma once

// How many days an unpinned clipboard entry lives after its last copy: the allowed periods, the
// clamp onto them, and the stored choice.

#include <QList>
#include <QString>
#include <optional>

namespace orvi {

// The period in force and whether the user ever chose it.
struct ClipboardRetentionChoice {
    qint64 days = 7;
    bool isDefault = true;

    friend bool operator==(const ClipboardRetentionChoice &, const ClipboardRetentionChoice &) = default;

    QString sourceText() const;
};

namespace ClipboardRetention {

inline constexpr qint64 defaultDays = 7;
QList<qint64> allowedDays();

// The nearest allowed period; ties go to the smaller one.
qint64 clamp(qint64 days);
// "30 dias"
QString label(qint64 days);
// No stored value: the default, marked as never chosen.
ClipboardRetentionChoice resolve(std::optional<qint64> saved);

} // namespace ClipboardRetention

} // namespace orvi
