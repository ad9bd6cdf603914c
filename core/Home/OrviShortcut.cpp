/*
 * Converts shortcuts to and from JSON objects, decides whether a shortcut's address is one a tile
 * can open, and holds the fixed list of built-in links. fromJson requires the three string keys.
 * It checks the types of the optional keys and accepts only url text that QUrl parses in strict
 * mode.
 */
#include "core/Home/OrviShortcut.hpp"

#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Key names of the stored JSON form; fromJson finds stored records only under these exact names.
const QString kId = u"id"_s;
const QString kTitle = u"title"_s;
const QString kIconSystemName = u"iconSystemName"_s;
const QString kIconAssetName = u"iconAssetName"_s;
const QString kUrl = u"url"_s;
} // namespace

bool OrviShortcut::isEnabled() const
{
    if (!url)
        return false;
    // Lowered first, so an upper-case "HTTPS" scheme also enables the tile.
    const QString scheme = url->scheme().toLower();
    return scheme == u"http"_s || scheme == u"https"_s;
}

QJsonObject OrviShortcut::toJson() const
{
    QJsonObject object {{kId, id}, {kTitle, title}, {kIconSystemName, iconSystemName}};
    if (iconAssetName)
        object.insert(kIconAssetName, *iconAssetName);
    if (url)
        object.insert(kUrl, url->toString(QUrl::FullyEncoded));
    return object;
}

std::optional<OrviShortcut> OrviShortcut::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(kId);
    const QJsonValue title = object.value(kTitle);
    const QJsonValue icon = object.value(kIconSystemName);
    if (!id.isString() || !title.isString() || !icon.isString())
        return std::nullopt;
    OrviShortcut shortcut {id.toString(), title.toString(), icon.toString(), std::nullopt, std::nullopt};
    const QJsonValue asset = object.value(kIconAssetName);
    // A present icon asset that is not a string, such as a number, rejects the whole record, while
    // null counts as absent.
    if (asset.isString())
        shortcut.iconAssetName = asset.toString();
    else if (!asset.isUndefined() && !asset.isNull())
        return std::nullopt;
    const QJsonValue url = object.value(kUrl);
    // The url follows the same rule, and strict parsing turns malformed text into a rejected
    // record rather than a link that is silently dropped.
    if (url.isString()) {
        const QUrl parsed(url.toString(), QUrl::StrictMode);
        if (!parsed.isValid())
            return std::nullopt;
        shortcut.url = parsed;
    } else if (!url.isUndefined() && !url.isNull()) {
        return std::nullopt;
    }
    return shortcut;
}

const QList<OrviShortcut> &OrviShortcuts::defaults()
{
    // Built once on first call and handed out as a const reference, so callers that need a changed
    // list must copy it.
    static const QList<OrviShortcut> builtIn {
        {u"jogos-do-tolpa"_s, u"Jogos do Tolpa"_s, u"gamecontroller"_s, u"tolpa-jogo"_s,
            QUrl(gamesSiteAddress)},
        {u"reportar-bug"_s, u"Reportar bug"_s, u"ladybug"_s, u"tolpa-bug"_s, QUrl(supportReportAddress)},
    };
    return builtIn;
}

} // namespace orvi
