#include "app/Support/DialogNotice.hpp"

#include "core/Diagnostics/DiagnosticsLog.hpp"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

void DialogNotice::show(Alerts &alerts, const AlertRequest &request)
{
    alerts.show(request, [self = QPointer(this), request](const AlertAnswer &answer) {
        if (self && !answer)
            self->tell(request, answer.error());
    });
}

void DialogNotice::tell(const AlertRequest &request, const QString &why)
{
    // The reason is one of the dialogs program's own phrases; the alert's text may name a link.
    OrviLog::shared().error(u"diálogos"_s, u"um aviso não pôde ser mostrado: "_s + why);
    m_title = request.message;
    const QString unshown = u"Este aviso não abriu em janela própria: "_s + why + u'.';
    m_text = request.informativeText.isEmpty() ? unshown : request.informativeText + u"\n\n"_s + unshown;
    Q_EMIT changed();
}

void DialogNotice::dismiss()
{
    if (!shown())
        return;
    m_title.clear();
    m_text.clear();
    Q_EMIT changed();
}

} // namespace orvi
