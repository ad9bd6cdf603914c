/*
 * Picks Qt's default renderer or Qt Quick's software one from environment and display facts, with
 * a reason for the log.
 */
#include "core/System/RendererChoice.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
bool isSet(const QString &value)
{
    // Empty, "0" and "false" in any case count as unset; any other value, such as "1" or "yes",
    // counts as set.
    return !value.isEmpty() && value != u"0"_s && value.compare(u"false"_s, Qt::CaseInsensitive) != 0;
}

bool isSoftwareRasteriser(const QString &galliumDriver)
{
    for (const QString &name : {u"llvmpipe"_s, u"softpipe"_s, u"swr"_s}) {
        // The match is exact and ignores case: "LLVMpipe" counts, "llvmpipe-x" does not.
        if (galliumDriver.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
} // namespace

RendererDecision RendererChoice::choose(const RendererFacts &facts)
{
    using Renderer = RendererDecision::Renderer;
    // Checks run in order and the first that holds decides: Qt's own variables, then a platform
    // other than xcb, then the OpenGL variables, and only last the display's direct rendering.
    if (!facts.quickBackend.isEmpty())
        return {Renderer::qtDefault,
            u"renderização escolhida por QT_QUICK_BACKEND ("_s + facts.quickBackend + u')'};
    if (!facts.rhiBackend.isEmpty())
        return {
            Renderer::qtDefault, u"renderização escolhida por QSG_RHI_BACKEND ("_s + facts.rhiBackend + u')'};
    // For example, platform "wayland" gives Qt's default without the OpenGL facts being read.
    if (facts.platformName != u"xcb"_s)
        return {Renderer::qtDefault, u"renderização padrão do Qt (plataforma "_s + facts.platformName + u')'};
    if (isSet(facts.glAlwaysSoftware) || isSoftwareRasteriser(facts.galliumDriver))
        return {Renderer::software, u"renderização em software: o OpenGL foi pedido em software"_s};
    // Reached only on xcb when no software OpenGL was requested.
    if (!facts.directRendering)
        return {Renderer::software,
            u"renderização em software: o servidor X não oferece renderização direta, e o OpenGL seria só um rasterizador em software"_s};
    return {Renderer::qtDefault, u"renderização por OpenGL: o servidor X oferece renderização direta"_s};
}

} // namespace orvi
