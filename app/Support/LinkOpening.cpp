/*
 * Hands the link to the desktop opener and waits for its later answer. Only a refusal does
 * anything: the failure is logged with just the link's scheme, and a one-button notice is shown,
 * worded for a folder when the URL is a local file and for a link otherwise. The answer callback
 * holds `alerts` and `notice` by reference, so both must outlive it.
 */
#include "app/Support/LinkOpening.hpp"

#include "app/Support/DialogNotice.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

void LinkOpening::open(const QUrl &url, const DesktopOpen &desktopOpen, Alerts &alerts, DialogNotice &notice)
{
    // The URL is captured by value because the callback can run after the caller's argument is
    // gone.
    desktopOpen(url, [url, &alerts, &notice](bool taken) {
        if (taken)
            return;
        // The log keeps the kind of link only, never the address.
        OrviLog::shared().error(u"links"_s, u"o computador não abriu um link "_s + url.scheme());
        // Local addresses come from folders the file manager could not show.
        const bool folder = url.isLocalFile();
        const QString shown = folder ? url.toLocalFile() : url.toDisplayString(QUrl::RemoveUserInfo);
        notice.show(alerts,
            folder ? AlertRequest {u"Não foi possível abrir a pasta"_s,
                u"O computador não abriu a pasta "_s + shown
                    + u". As pastas abrem pelo xdg-open (pacote xdg-utils) no gerenciador de "
                      u"arquivos padrão: veja se há um instalado e escolhido como padrão."_s,
                {u"OK"_s}}
                   : AlertRequest {u"Não foi possível abrir o link"_s,
                       u"O computador não abriu "_s + shown
                           + u". Os links abrem pelo xdg-open (pacote xdg-utils) no navegador ou "
                             u"programa padrão: veja se ele está instalado e se há um padrão escolhido."_s,
                       {u"OK"_s}});
    });
}

} // namespace orvi
