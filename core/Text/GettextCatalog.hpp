#pragma once

// A message catalogue as gettext compiles it (a .mo file), and the catalogue names gettext tries
// for the user's language: enough to read how another program translates one of its texts.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvi::GettextCatalog {

// Larger catalogues are not read: desktop programs ship some hundred kilobytes at most.
inline constexpr qsizetype maximumSize = 2 * 1024 * 1024;

// The translation of `message` (a singular text without context) in the catalogue's bytes, either
// byte order; nothing when the bytes are not a catalogue, are cut short, or do not translate it.
std::optional<QString> translate(QByteArrayView catalogue, QByteArrayView message);

// The locale variables gettext reads, as the environment holds them (empty when unset).
struct LocaleVariables {
    QString language;
    QString lcAll;
    QString lcMessages;
    QString lang;
};

// The catalogue folders to look in, in gettext's order: the names in LANGUAGE, else the locale
// (LC_ALL, else LC_MESSAGES, else LANG), each from the most specific form to the language alone:
// "pt_BR.UTF-8" gives "pt_BR", then "pt". None in the C locale, which translates nothing.
QStringList languages(const LocaleVariables &variables);

} // namespace orvi::GettextCatalog
