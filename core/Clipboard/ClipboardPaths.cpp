/*
 * Gives the last path component after trailing slashes are dropped, e.g. "/a/b//" gives "b".
 */
#include "core/Clipboard/ClipboardPaths.hpp"

namespace orvi::ClipboardPaths {

QString lastComponent(const QString &path)
{
    QStringView view(path);
    while (view.size() > 1 && view.endsWith(u'/'))
        view.chop(1);
    if (view == u"/")
        return view.toString();
    // With no slash left, lastIndexOf gives -1, so the whole text is kept.
    return view.sliced(view.lastIndexOf(u'/') + 1).toString();
}

} // namespace orvi::ClipboardPaths
