#pragma once

// The rules of the links the user adds to Home: checking a typed name and link, the combined list
// with the built-in links, removal, and the stored form with its tolerant reading.

#include "core/Home/OrviShortcut.hpp"

#include <QByteArray>
#include <expected>

namespace orvi {

enum class OrviShortcutInputError { emptyName, emptyLink, invalidLink };

namespace OrviShortcutInputErrors {
// The refusal shown under the add form.
QString message(OrviShortcutInputError error);
} // namespace OrviShortcutInputErrors

namespace OrviUserShortcuts {

inline const QString storageKey = QStringLiteral("orvi.shortcuts.user.v1");
inline const QString idPrefix = QStringLiteral("user-");
inline constexpr qsizetype maxNameLength = 40;
inline const QString userIconSystemName = QStringLiteral("link");

// The web address of a typed link: "https://" goes in front when the text starts with no scheme;
// only http(s) with a host that has a dot, or exactly "localhost", is accepted.
std::optional<QUrl> normalizedURL(QStringView text);
// The name is trimmed and cut to 40 characters and tested first; the id is used as given.
std::expected<OrviShortcut, OrviShortcutInputError> make(
    QStringView name, QStringView link, const QString &id);

// The built-in links, then the user's links whose ids are not built-in ones.
QList<OrviShortcut> all(const QList<OrviShortcut> &user);
bool isRemovable(const OrviShortcut &shortcut);
QList<OrviShortcut> removing(const QString &id, const QList<OrviShortcut> &list);

// A JSON array of the records.
std::optional<QByteArray> encode(const QList<OrviShortcut> &list);

struct Decoded {
    QList<OrviShortcut> shortcuts;
    // Elements that could not be read, or were dropped by the rules.
    qsizetype skipped = 0;
};
// Element by element: an unreadable element is skipped and the others kept; built-in ids, links
// that are not http(s) and repeated ids (the first wins) are dropped. Nothing or not an array
// reads as no links.
Decoded decode(const std::optional<QByteArray> &data);

} // namespace OrviUserShortcuts

} // namespace orvi
