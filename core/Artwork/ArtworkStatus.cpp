/*
 * Renders each status kind as the Portuguese line used in diagnostics. Only the kinds that carry
 * bytes, an HTTP code or a reason put those values in the text, and blockedURL lists the allowed
 * domains.
 */
#include "core/Artwork/ArtworkStatus.hpp"

#include "core/Artwork/ArtworkURLPolicy.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

QString ArtworkStatus::description() const
{
    switch (kind) {
    case Kind::diskHit:
        return u"ok (cache em disco, "_s + QString::number(bytes) + u" bytes)"_s;
    case Kind::downloaded:
        // Example: downloaded(2048, 200) reads "ok (baixada, HTTP 200, 2048 bytes)".
        return u"ok (baixada, HTTP "_s + QString::number(httpStatus) + u", "_s + QString::number(bytes)
            + u" bytes)"_s;
    case Kind::localData:
        return u"ok (dados locais do player, "_s + QString::number(bytes) + u" bytes)"_s;
    case Kind::unavailable:
        return u"indisponível: "_s + reason;
    case Kind::failed:
        return u"falhou: "_s + reason;
    case Kind::idle:
        return u"inativa"_s;
    case Kind::noTrack:
        return u"sem faixa"_s;
    case Kind::waitingForURL:
        return u"sem URL de capa (ainda)"_s;
    case Kind::optedOut:
        return u"download desligado nos Ajustes"_s;
    case Kind::blockedURL:
        // The domain list comes from the URL policy, so the text follows any change to the allowed
        // domains.
        return u"URL recusada: só HTTPS nos domínios de imagem "_s
            + ArtworkURLPolicy::allowedHostSuffixes().join(u", "_s);
    case Kind::loading:
        return u"baixando"_s;
    case Kind::memoryHit:
        return u"ok (cache em memória)"_s;
    }
    // Reached only for a value outside the enumerators, and it gives an empty string.
    return {};
}

} // namespace orvi
