#pragma once

// A gettext catalogue (.mo) made in a test, in either byte order, from its messages and their
// translations, for readers that must not depend on the catalogues a machine has installed.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QtEndian>
#include <utility>

namespace orvi::test {

inline QByteArray gettextCatalogue(
    const QList<std::pair<QByteArray, QByteArray>> &entries, bool bigEndian = false)
{
    const auto word = [bigEndian](quint32 value) {
        QByteArray out(4, '\0');
        if (bigEndian)
            qToBigEndian(value, out.data());
        else
            qToLittleEndian(value, out.data());
        return out;
    };
    const auto count = quint32(entries.size());
    const quint32 originals = 28;
    const quint32 translations = originals + 8 * count;
    quint32 stringsAt = translations + 8 * count;
    QByteArray tables[2];
    QByteArray strings;
    for (const auto &[original, translation] : entries)
        for (int t = 0; t < 2; ++t) {
            const QByteArray &text = t == 0 ? original : translation;
            tables[t] += word(quint32(text.size())) + word(stringsAt + quint32(strings.size()));
            strings += text + '\0';
        }
    return word(0x950412de) + word(0) + word(count) + word(originals) + word(translations) + word(0) + word(0)
        + tables[0] + tables[1] + strings;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace orvi::test
