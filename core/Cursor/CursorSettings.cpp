/*
 * Normalises, edits and serialises the Cursor feature settings as values: each method returns a
 * new CursorSettings rather than changing the receiver. fromJson needs every key with its type and
 * each number within int range, but does not clamp, so clamped must be applied on its own.
 */
#include "core/Cursor/CursorSettings.hpp"

#include "core/Settings/JsonNumber.hpp"

#include <limits>

using namespace Qt::StringLiterals;

namespace orvi {

CursorSettings CursorSettings::clamped() const
{
    // A disabled feature drops consent to 0, and a period such as 10, which is not in the allowed
    // list, becomes 0, meaning reading only on request.
    return {featureEnabled, featureEnabled ? consentVersion : 0,
        allowedRefreshMinutes.contains(refreshMinutes) ? refreshMinutes : 0};
}

CursorSettings CursorSettings::settingFeature(bool on) const
{
    return {on, on ? consentVersion : 0, refreshMinutes};
}

CursorSettings CursorSettings::givingConsent() const
{
    if (!featureEnabled)
        return *this;
    // Stamps the current consent version over any older one, so hasConsent holds afterwards.
    return {featureEnabled, currentConsentVersion, refreshMinutes};
}

QString CursorSettings::refreshLabel(int minutes)
{
    if (minutes == 0)
        return u"Só quando eu pedir"_s;
    return u"A cada "_s + QString::number(minutes) + u" min"_s;
}

QJsonObject CursorSettings::toJson() const
{
    return {{u"featureEnabled"_s, featureEnabled}, {u"consentVersion"_s, consentVersion},
        {u"refreshMinutes"_s, refreshMinutes}};
}

std::optional<CursorSettings> CursorSettings::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue enabled = object.value(u"featureEnabled"_s);
    const std::optional<qint64> consent = JsonNumber::wholeNumber(object.value(u"consentVersion"_s));
    const std::optional<qint64> minutes = JsonNumber::wholeNumber(object.value(u"refreshMinutes"_s));
    if (!enabled.isBool() || !consent || !minutes)
        return std::nullopt;
    // wholeNumber yields qint64, so a value such as 3000000000 fails here instead of wrapping when
    // narrowed to int.
    const auto fits = [](qint64 v) {
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    };
    if (!fits(*consent) || !fits(*minutes))
        return std::nullopt;
    return CursorSettings {enabled.toBool(), int(*consent), int(*minutes)};
}

} // namespace orvi
