#pragma once

// The Cursor usage feature's stored settings: the experimental switch, the versioned consent and
// the reading period.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace orvi {

struct CursorSettings {
    static constexpr int currentConsentVersion = 1;
    static inline const QList<int> allowedRefreshMinutes {0, 5, 15, 30, 60};

    bool featureEnabled = false;
    int consentVersion = 0; // 0: none
    int refreshMinutes = 0; // 0: only when the user asks

    bool hasConsent() const { return consentVersion == currentConsentVersion; }
    bool mayUseNetwork() const { return featureEnabled && hasConsent(); }

    // Switching the feature off withdraws the consent; a period off the list reads only on request.
    CursorSettings clamped() const;
    CursorSettings settingFeature(bool on) const;
    // Consent is given only to an enabled feature.
    CursorSettings givingConsent() const;
    static QString refreshLabel(int minutes);

    // All three keys, always; decoding needs all three with their JSON types.
    QJsonObject toJson() const;
    static std::optional<CursorSettings> fromJson(const QJsonValue &value);

    friend bool operator==(const CursorSettings &, const CursorSettings &) = default;
};

} // namespace orvi
