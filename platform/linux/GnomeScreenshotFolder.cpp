/*
 * Finds the screenshot folder by handing LANGUAGE, LC_ALL, LC_MESSAGES and LANG to
 * GettextCatalog::languages and trying each language it gives in turn. For each language, GNOME
 * Shell's compiled catalogue is read, and "Screenshots" is looked up in it. The first translation
 * that passes isFolderName is joined to the pictures folder. The untranslated folder is chosen
 * only when no translation is found, or when it exists and the translated one does not.
 */
#include "platform/linux/GnomeScreenshotFolder.hpp"

#include "core/Text/GettextCatalog.hpp"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace orvi::GnomeScreenshotFolder {

namespace {

const QString kUntranslated = u"Screenshots"_s;

QByteArray readCatalogue(const QString &path)
{
    QFile file(path);
    // A catalogue that cannot be opened, or is larger than the catalogue reader's limit, is handed
    // on as empty bytes rather than partly read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > GettextCatalog::maximumSize)
        return {};
    return file.read(GettextCatalog::maximumSize);
}

// A translation names one folder: nothing that would lead out of the pictures folder.
bool isFolderName(const QString &name)
{
    // The 255 limit counts UTF-16 units, not bytes.
    return !name.isEmpty() && name.size() <= 255 && name != u"."_s && name != u".."_s && !name.contains(u'/')
        && !name.contains(QChar::Null);
}

std::optional<QString> translatedName(const QProcessEnvironment &environment, const QString &localeRoot)
{
    const QStringList languages = GettextCatalog::languages({environment.value(u"LANGUAGE"_s),
        environment.value(u"LC_ALL"_s), environment.value(u"LC_MESSAGES"_s), environment.value(u"LANG"_s)});
    for (const QString &language : languages) {
        const QString path = localeRoot + u'/' + language + u"/LC_MESSAGES/gnome-shell.mo"_s;
        // A language without GNOME Shell's catalogue is skipped, so the next one in the list can
        // still supply the name.
        if (!QFileInfo(path).isFile())
            continue;
        const std::optional<QString> name
            = GettextCatalog::translate(readCatalogue(path), kUntranslated.toUtf8());
        if (name && isFolderName(*name))
            return name;
    }
    return std::nullopt;
}

} // namespace

QString find(const QString &pictures, const QProcessEnvironment &environment, const QString &localeRoot)
{
    const QString untranslated = pictures + u'/' + kUntranslated;
    const std::optional<QString> name = translatedName(environment, localeRoot);
    if (!name)
        return untranslated;
    const QString translated = pictures + u'/' + *name;
    // With pt_BR, if "Capturas de tela" is missing but "Screenshots" exists, the untranslated
    // folder is used; if both are missing, the translated one is still returned.
    if (!QFileInfo(translated).isDir() && QFileInfo(untranslated).isDir())
        return untranslated;
    return translated;
}

} // namespace orvi::GnomeScreenshotFolder
