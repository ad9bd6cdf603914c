/*
 * Chooses a paste action from whether plain text exists and whether accessibility is granted, and
 * maps each action to its Portuguese status message. The extractor turns an entry into plain text
 * and normalises line endings.
 */
#include "core/Clipboard/PastePlan.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

PasteAction PastePlan::plan(bool hasPlainText, bool accessibilityGranted)
{
    // Missing text is checked before permission, so an entry with no plain text gives
    // nothingToPaste whatever the permission.
    if (!hasPlainText)
        return PasteAction::nothingToPaste;
    return accessibilityGranted ? PasteAction::writeThenSimulatePaste : PasteAction::writeThenAskUserToPaste;
}

QString PastePlan::message(PasteAction action)
{
    switch (action) {
    case PasteAction::writeThenSimulatePaste:
        return u"Colado como texto simples."_s;
    case PasteAction::writeThenAskUserToPaste:
        return u"Copiei como texto simples. Aperte Ctrl+V para colar."_s;
    case PasteAction::nothingToPaste:
        return u"Este item não tem versão em texto simples."_s;
    }
    return {};
}

std::optional<QString> PlainTextExtractor::plainText(const ClipboardContent &content)
{
    if (const QString *text = content.asText())
        return *text;
    if (const QStringList *paths = content.asFiles())
        return paths->isEmpty() ? std::nullopt : std::optional<QString>(paths->join(u'\n'));
    return std::nullopt;
}

QString PlainTextExtractor::normalize(const QString &text)
{
    QString out = text;
    out.replace(u"\r\n"_s, u"\n"_s);
    // The CR LF pass must run first; otherwise "a\r\nb" would become "a\n\nb".
    out.replace(u'\r', u'\n');
    return out;
}

} // namespace orvi
