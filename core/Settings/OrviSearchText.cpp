#include "core/Settings/OrviSearchText.hpp"

#include "core/Text/UserText.hpp"

namespace orvi::OrviSearchText {

namespace {
// Full-width and half-width forms become their ordinary characters; nothing else is decomposed
// here, so ligatures and superscripts keep their look.
QString widthFolded(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const QChar::Decomposition tag = c.decompositionTag();
        if (tag == QChar::Wide || tag == QChar::Narrow)
            out.append(c.decomposition());
        else
            out.append(c);
    }
    return out;
}
} // namespace

QString normalize(QStringView text)
{
    const QString folded
        = UserText::foldedWithoutMarks(widthFolded(text), QString::NormalizationForm_D).toLower();
    QString out;
    out.reserve(folded.size());
    bool pendingSpace = false;
    for (const QChar c : folded) {
        // Every Unicode blank, the no-break space among them, separates words.
        if (c.isSpace()) {
            pendingSpace = !out.isEmpty();
            continue;
        }
        if (pendingSpace)
            out.append(u' ');
        pendingSpace = false;
        out.append(c);
    }
    return out;
}

QStringList tokens(QStringView text)
{
    const QString normalized = normalize(text);
    if (normalized.isEmpty())
        return {};
    return normalized.split(u' ');
}

} // namespace orvi::OrviSearchText
