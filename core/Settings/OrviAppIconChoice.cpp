#include "core/Settings/OrviAppIconChoice.hpp"

#include <QVariant>
#include <array>

using namespace Qt::StringLiterals;

namespace orvi::OrviAppIconChoices {

namespace {
struct Row {
    OrviAppIconChoice choice;
    QString raw;
    QString title;
    bool needsRuntimeIcon;
};

const std::array<Row, 2> &rows()
{
    static const std::array<Row, 2> table {{
        {OrviAppIconChoice::standard, u"standard"_s, u"Padrão"_s, false},
        {OrviAppIconChoice::coral, u"coral"_s, u"Coral"_s, true},
    }};
    return table;
}

const Row &rowOf(OrviAppIconChoice choice)
{
    return choice == OrviAppIconChoice::coral ? rows()[1] : rows()[0];
}
} // namespace

QList<OrviAppIconChoice> allCases()
{
    return {OrviAppIconChoice::standard, OrviAppIconChoice::coral};
}

QString rawValue(OrviAppIconChoice choice)
{
    return rowOf(choice).raw;
}

std::optional<OrviAppIconChoice> fromRaw(const QString &raw)
{
    for (const Row &row : rows())
        if (row.raw == raw)
            return row.choice;
    return std::nullopt;
}

QString title(OrviAppIconChoice choice)
{
    return rowOf(choice).title;
}

bool needsRuntimeIcon(OrviAppIconChoice choice)
{
    return rowOf(choice).needsRuntimeIcon;
}

OrviAppIconChoice fromStored(const std::optional<QString> &stored)
{
    return stored && *stored == u"coral"_s ? OrviAppIconChoice::coral : OrviAppIconChoice::standard;
}

OrviAppIconChoice load(const UserDefaults &defaults)
{
    const QVariant value = defaults.value(defaultsKey);
    if (value.typeId() != QMetaType::QString)
        return OrviAppIconChoice::standard;
    return fromStored(value.toString());
}

void save(OrviAppIconChoice choice, UserDefaults &defaults)
{
    defaults.setString(defaultsKey, rawValue(choice));
}

} // namespace orvi::OrviAppIconChoices
