#pragma once

// One selection of the display menu: all screens, the built-in one, the external ones, or one
// screen by its key.

#include <QHashFunctions>
#include <QString>

namespace orvi {

struct OrviDisplayChoice {
    enum class Kind { all, builtIn, external, screen };

    Kind kind = Kind::all;
    QString key; // only for screen

    static OrviDisplayChoice all() { return {}; }
    static OrviDisplayChoice builtIn() { return {Kind::builtIn, {}}; }
    static OrviDisplayChoice external() { return {Kind::external, {}}; }
    static OrviDisplayChoice screen(const QString &key) { return {Kind::screen, key}; }

    friend bool operator==(const OrviDisplayChoice &, const OrviDisplayChoice &) = default;
};

inline size_t qHash(const OrviDisplayChoice &choice, size_t seed = 0)
{
    return qHashMulti(seed, static_cast<int>(choice.kind), choice.key);
}

struct OrviDisplayMenuItem {
    OrviDisplayChoice choice;
    QString title;
    friend bool operator==(const OrviDisplayMenuItem &, const OrviDisplayMenuItem &) = default;
};

} // namespace orvi
