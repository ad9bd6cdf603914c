/*
 * Names the two app icon choices through an enum table and keeps the choice as a string in the
 * user defaults under defaultsKey. load reads only a string value, and fromStored maps the exact
 * text "coral" to coral and everything else to standard, so a missing, mistyped or unknown value
 * always falls back to standard.
 */
#include "core/Settings/OrviAppIconChoice.hpp"

#include "core/Text/EnumTable.hpp"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace orvi::OrviAppIconChoices {

namespace {
constexpr auto choiceTable = enumTable<OrviAppIconChoice>({
    {OrviAppIconChoice::standard, u"standard", u"Padrão"},
    {OrviAppIconChoice::coral, u"coral", u"Coral"},
});
} // namespace

QList<OrviAppIconChoice> allCases()
{
    return choiceTable.allCases();
}

QString rawValue(OrviAppIconChoice choice)
{
    return choiceTable.rawValue(choice);
}

std::optional<OrviAppIconChoice> fromRaw(const QString &raw)
{
    return choiceTable.fromRaw(raw);
}

QString title(OrviAppIconChoice choice)
{
    return choiceTable.text(choice);
}

bool needsRuntimeIcon(OrviAppIconChoice choice)
{
    // Only the coral choice needs an icon set at run time; standard keeps the app's own icon.
    return choice == OrviAppIconChoice::coral;
}

OrviAppIconChoice fromStored(const std::optional<QString> &stored)
{
    // Compares against the literal text rather than the table, and case-sensitively, so "Coral"
    // gives standard.
    return stored && *stored == u"coral"_s ? OrviAppIconChoice::coral : OrviAppIconChoice::standard;
}

OrviAppIconChoice load(const UserDefaults &defaults)
{
    const QVariant value = defaults.value(defaultsKey);
    // A number, bytes or any other non-text value under the key gives standard and is not
    // converted.
    if (value.typeId() != QMetaType::QString)
        return OrviAppIconChoice::standard;
    return fromStored(value.toString());
}

void save(OrviAppIconChoice choice, UserDefaults &defaults)
{
    defaults.setString(defaultsKey, rawValue(choice));
}

} // namespace orvi::OrviAppIconChoices
