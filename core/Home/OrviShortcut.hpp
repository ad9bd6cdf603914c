#pragma once

// One Home link: a tile on the Home tab and a row of the links page. The built-in links come first
// everywhere and can never be removed.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace orvi {

struct OrviShortcut {
    QString id;
    QString title;
    QString iconSystemName;
    std::optional<QString> iconAssetName;
    std::optional<QUrl> url;

    // An http or https address: the only kind a tile opens.
    bool isEnabled() const;

    // "iconAssetName" and "url" are left out when absent; the url is its fully encoded text.
    QJsonObject toJson() const;
    // Nothing when "id", "title" or "iconSystemName" is missing or not a string, or "url" is not a
    // valid address. Other keys are ignored.
    static std::optional<OrviShortcut> fromJson(const QJsonValue &value);

    friend bool operator==(const OrviShortcut &, const OrviShortcut &) = default;
};

namespace OrviShortcuts {

// Where the two built-in links lead: values of this build.
inline const QString gamesSiteAddress = QStringLiteral("https://jogos.tolpa.app/");
inline const QString supportReportAddress
    = QStringLiteral("https://suporte.quarvo.app/#/suporte/quick-report");

// The built-in links, in Home order.
const QList<OrviShortcut> &defaults();

} // namespace OrviShortcuts

} // namespace orvi
