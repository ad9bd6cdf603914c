#pragma once

// The text the Dock draws on an application's icon, read as a count, a mark or nothing.

#include <QString>
#include <optional>

namespace orvi {

struct DockBadge {
    enum class Kind { count, mark, none };

    Kind kind = Kind::none;
    qint64 count = 0; // of `count`
    bool capped = false; // of `count`: the text ended with "+"
    QString text; // of `mark`: the trimmed badge text

    static DockBadge makeCount(qint64 count, bool capped) { return {Kind::count, count, capped, {}}; }
    static DockBadge makeMark(const QString &text) { return {Kind::mark, 0, false, text}; }
    static DockBadge none() { return {}; }

    // Dots and commas are grouping marks; a trailing "+" caps the number; anything else is a mark.
    static DockBadge parse(const std::optional<QString> &raw);
    // One to three characters, none a letter or a decimal digit.
    static bool isDotLike(const QString &text);

    QString summary() const;

    friend bool operator==(const DockBadge &, const DockBadge &) = default;
};

} // namespace orvi
