#pragma once

// A system permission a module may ask for; two of them carry a value (the scripted application,
// the folder's name).

#include <QHashFunctions>
#include <QJsonObject>
#include <QString>
#include <expected>

namespace orvi {

struct PermissionKind {
    enum class Tag { accessibility, calendar, automation, folder, pasteboard };

    Tag tag = Tag::accessibility;
    // The bundle id of `automation`, the folder name of `folder`; empty for the other tags.
    QString value;

    static PermissionKind accessibility() { return {Tag::accessibility, {}}; }
    static PermissionKind calendar() { return {Tag::calendar, {}}; }
    static PermissionKind automation(const QString &bundleID) { return {Tag::automation, bundleID}; }
    static PermissionKind folder(const QString &name) { return {Tag::folder, name}; }
    static PermissionKind pasteboard() { return {Tag::pasteboard, {}}; }

    QString portugueseName() const;

    // An object with exactly one key, the tag's name, holding an object of the tag's labelled values:
    // {"automation":{"bundleID":"…"}}, {"folder":{"name":"…"}}, {"pasteboard":{}}.
    QJsonObject toJson() const;
    static std::expected<PermissionKind, QString> fromJson(const QJsonValue &value);

    friend bool operator==(const PermissionKind &, const PermissionKind &) = default;
};

inline size_t qHash(const PermissionKind &kind, size_t seed = 0) noexcept
{
    return qHashMulti(seed, static_cast<int>(kind.tag), kind.value);
}

} // namespace orvi
