/*
 * Supplies the fixed Portuguese texts of the consent dialog shown before the Cursor usage feature
 * logs in, and the Cursor login page used as its fallback link. Two paragraphs name the network
 * host by joining CursorSession::host into the text, so they follow that constant.
 */
#include "core/Cursor/CursorWarningText.hpp"

#include "core/Cursor/CursorSession.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

QString CursorWarningText::title()
{
    return u"Uso do Cursor (experimental, com risco)"_s;
}

QStringList CursorWarningText::paragraphs()
{
    // Adjacent literals join at compile time, so each list entry is one paragraph; the _s suffix
    // turns the joined literal into a QString that can be concatenated with host.
    return {
        u"O Cursor não tem API pública para ver o uso do seu plano. Este recurso usa um endereço interno e "
        u"não "
        u"documentado ("_s
            + CursorSession::host
            + u"/api/usage-summary) com o cookie de sessão do SEU login no site do Cursor."_s,
        u"Isso pode violar os Termos de Serviço do Cursor e pode levar ao bloqueio da sua conta. Não há "
        u"confirmação "
        u"da Cursor de que ler o próprio uso desse jeito seja permitido."_s,
        u"Pode quebrar a qualquer momento, sem aviso. Quando não der para ler, o Orvi mostra \"Não consegui "
        u"ler\" e "
        u"o motivo, nunca um número inventado."_s,
        // The session lives in the desktop's keyring here, not in a per-machine keychain.
        u"Você faz o login no site oficial do Cursor, numa janela do próprio Orvi. O Orvi nunca vê sua senha "
        u"e "
        u"nunca lê cookies de outros apps ou do navegador. O cookie de sessão fica só no chaveiro do sistema "
        u"(keyring). A única rede usada é "_s
            + CursorSession::host + u". Nada é enviado a mais ninguém."_s,
    };
}

QString CursorWarningText::checkbox()
{
    return u"Entendi o risco, inclusive o possível bloqueio da conta."_s;
}

QString CursorWarningText::confirmButton()
{
    return u"Continuar e permitir o login"_s;
}

QUrl CursorWarningText::officialFallback()
{
    return CursorSession::loginURL();
}

} // namespace orvi
