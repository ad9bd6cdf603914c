#pragma once

// One table per enum: each case with the raw text it is stored under and, where it has one, the text the
// user sees.

#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>

namespace orvi {

template <typename E> struct EnumText {
    E value;
    // The stored form; empty for a case stored otherwise (a number), which fromRaw never matches.
    QStringView raw;
    // The shown form; empty where the case shows none.
    QStringView text = {};
};

template <typename E, std::size_t N> class EnumTable {
public:
    constexpr explicit EnumTable(const std::array<EnumText<E>, N> &entries)
        : m_entries(entries)
    {
    }

    QString rawValue(E value) const
    {
        const EnumText<E> *entry = find(value);
        return entry ? literal(entry->raw) : QString();
    }

    std::optional<E> fromRaw(QStringView raw) const
    {
        if (raw.isEmpty())
            return std::nullopt;
        for (const EnumText<E> &entry : m_entries)
            if (entry.raw == raw)
                return entry.value;
        return std::nullopt;
    }

    QString text(E value) const
    {
        const EnumText<E> *entry = find(value);
        return entry ? literal(entry->text) : QString();
    }

    // Every case, in the table's order.
    QList<E> allCases() const
    {
        QList<E> cases;
        cases.reserve(qsizetype(N));
        for (const EnumText<E> &entry : m_entries)
            cases.append(entry.value);
        return cases;
    }

private:
    constexpr const EnumText<E> *find(E value) const
    {
        for (const EnumText<E> &entry : m_entries)
            if (entry.value == value)
                return &entry;
        return nullptr;
    }

    // The table's texts are literals that live as long as the program: no copy is needed.
    static QString literal(QStringView view)
    {
        return view.isEmpty() ? QString() : QString::fromRawData(view.data(), view.size());
    }

    std::array<EnumText<E>, N> m_entries;
};

// enumTable<Kind>({{Kind::a, u"a"}, {Kind::b, u"b", u"Bê"}}) counts the cases itself.
template <typename E, std::size_t N> constexpr EnumTable<E, N> enumTable(const EnumText<E> (&entries)[N])
{
    return EnumTable<E, N>(std::to_array(entries));
}

} // namespace orvi
