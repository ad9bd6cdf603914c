/*
 * Assembles the copyable diagnostics report from a Sources bundle of live state, and puts text on
 * the clipboard. buildReport fills a DiagnosticsInfo in a fixed order: version and screens, the
 * shell mode line, permission rows filtered by the offered PlatformFeatures, one row per module,
 * the extra sections, then the shared log's lines and errors. It then hands that info to
 * DiagnosticsReport::render. The shell and the media providers are optional, and each part that
 * needs one is skipped when it is null.
 */
#include "app/Diagnostics/AppDiagnostics.hpp"

#include "app/MediaSources/SafariMediaProvider.hpp"
#include "app/MediaSources/SystemNowPlayingProvider.hpp"
#include "app/Shell/ShellCoordinator.hpp"

#include "app/Diagnostics/SigningInfo.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Diagnostics/DiagnosticsReport.hpp"
#include "core/Modules/ModuleRegistry.hpp"
#include "core/Shell/OrviGlassSupport.hpp"
#include "core/Shell/ShellPreferences.hpp"
#include "core/Shell/SurfaceStyle.hpp"
#include "core/Shell/SurfaceStyleResolver.hpp"
#include "core/Slack/AppLocation.hpp"
#include "core/System/SystemPermissions.hpp"
#include "core/Text/UserText.hpp"
#include "platform/Permissions.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// Empty strings show as "?", so a missing version or id still leaves a visible slot in the report.
QString orUnknown(const QString &value)
{
    return value.isEmpty() ? u"?"_s : value;
}

QString describeAutomation(const Permissions &permissions, const QString &bundleIdentifier)
{
    return SystemPermissions::describe(permissions.automationStatus(bundleIdentifier));
}

} // namespace

QString AppDiagnostics::buildSDKText(const QString &buildSDK)
{
    // An empty value, or one still carrying a literal "$(" reference, reads as unknown instead of
    // being printed raw.
    if (buildSDK.isEmpty() || buildSDK.contains(u"$("_s))
        return u"SDK: desconhecido (o build não gravou com que Qt foi feito)"_s;
    return u"SDK: "_s + buildSDK;
}

QString AppDiagnostics::loginItemText(LoginItemStatus status)
{
    switch (status) {
    case LoginItemStatus::notRegistered:
        return u"desligado"_s;
    case LoginItemStatus::enabled:
        return u"ligado"_s;
    case LoginItemStatus::requiresApproval:
        return u"precisa ser aprovado nas configurações de início de sessão da área de trabalho"_s;
    case LoginItemStatus::notFound:
        return u"o Linux não encontrou o app (rode a partir de uma pasta fixa, como /usr/local/bin)"_s;
    }
    // Reached only when the status holds a value outside the four enumerators, since the switch
    // has no default.
    return u"estado desconhecido"_s;
}

QString AppDiagnostics::shellModeLine(const ShellPreferences &prefs, bool tolpaImagesMissing)
{
    // Worked shape with hover, hiding on, Tolpa on and images missing: "global=<mode>, abre por
    // hover, esconde em tela cheia=sim, estilo=<style>, fechado=<closed>, Tolpa=ligado (arquivos
    // ausentes)".
    return u"global="_s + ShellStyleModes::rawValue(prefs.styleMode) + u", abre por "_s
        + (prefs.openTrigger == OpenTrigger::hover ? u"hover"_s : u"clique"_s) + u", esconde em tela cheia="_s
        + (prefs.hideInFullScreen ? u"sim"_s : u"não"_s) + u", estilo="_s
        + SurfaceStylePreferences::rawValue(prefs.surfaceStyle) + u", fechado="_s
        + ClosedSurfacePreferences::rawValue(prefs.closedSurface) + u", Tolpa="_s
        + (prefs.tolpaEnabled ? u"ligado"_s : u"desligado"_s)
        + (tolpaImagesMissing ? u" (arquivos ausentes)"_s : QString());
}

QString AppDiagnostics::buildReport(const Sources &sources)
{
    DiagnosticsInfo info;
    // E.g. shortVersion "1.4" with an empty build gives "1.4 (?)".
    info.appVersion = orUnknown(sources.shortVersion) + u" ("_s + orUnknown(sources.build) + u')';
    info.osVersion = sources.osVersion;
    info.architecture = sources.architecture;
    if (sources.shell) {
        for (const ShellScreenInfo &screen : sources.shell->screenInfos())
            info.screens.append(screen.debugLine);
    }
    // The pill heading is added even without a shell, after the screen lines and before the
    // per-screen pill lines.
    info.screens.append(u"Pílula: diagnóstico por tela"_s);
    if (sources.shell)
        info.screens.append(sources.shell->pillDiagnosticsText().split(u'\n'));
    info.shellMode = shellModeLine(sources.prefs, sources.tolpaImagesMissing);
    if (sources.shell)
        info.shellMode += u", "_s + sources.shell->displayDiagnosticLine();

    const PlatformFeatures &offered = sources.features;
    // Rows for services the system lacks are skipped, not marked; the missing ones are named once
    // at the end.
    if (offered.privacyGrants)
        info.permissions.append({u"Acessibilidade"_s,
            sources.permissions.isAccessibilityTrusted() ? u"concedida"_s : u"não concedida"_s});
    if (offered.codeSignature) {
        std::optional<QString> signature = SigningInfo::cached();
        // With no cached result, this starts the single background read (prefetch ignores later
        // calls) and shows a placeholder asking for another copy. Once the read finishes, later
        // reports show its text.
        if (!signature) {
            SigningInfo::prefetch();
            signature = u"lendo a assinatura em segundo plano; copie o diagnóstico de novo em 1 s"_s;
        }
        info.permissions.append({u"Assinatura do app"_s, *signature});
    }
    const AppLocation location = AppLocationClassifier::classify(sources.executablePath, sources.home);
    info.permissions.append({u"Caminho do app"_s,
        sources.executablePath + u" ("_s + AppLocationClassifier::label(location) + u"); id do app "_s
            + orUnknown(sources.bundleIdentifier)});
    // Listed unconditionally, even when the status text is empty.
    info.permissions.append({u"Notificações"_s, sources.notificationStatus});
    if (offered.privacyGrants) {
        info.permissions.append(
            {u"Automação Spotify"_s, describeAutomation(sources.permissions, u"com.spotify.client"_s)});
        if (offered.systemMusicApp)
            info.permissions.append(
                {u"Automação Música"_s, describeAutomation(sources.permissions, u"com.apple.Music"_s)});
        info.permissions.append({u"Pasta"_s, u"não verificável sem tentar acessar"_s});
    }
    // The login row is always present, between the folder row and the browser automation row.
    info.permissions.append({u"Abrir no login"_s, loginItemText(sources.loginItem.status())});
    if (offered.privacyGrants && offered.browserTabScripting)
        info.permissions.append(
            {u"Automação Safari"_s, describeAutomation(sources.permissions, u"com.apple.Safari"_s)});
    // Added only when missingText is non-empty.
    if (const QString missing = offered.missingText(); !missing.isEmpty())
        info.permissions.append({u"Sem equivalente neste sistema"_s, missing});

    // One row per module in the registry's order: its title, whether it is enabled, and its own
    // summary.
    for (const OrviModule *module : sources.registry.allInOrder()) {
        const ModuleDescriptor &d = module->descriptor();
        info.modules.append({d.title,
            (sources.registry.isEnabled(d.id) ? u"ligado"_s : u"desligado"_s) + u"; "_s
                + module->diagnosticSummary()});
    }

    // This section comes first among the extra sections. It is told whether the browser provider
    // sees playback, which is false when that provider is absent.
    if (sources.systemNowPlaying)
        info.extraSections.append({u"Now Playing do sistema"_s,
            sources.systemNowPlaying->reportLines(
                sources.osVersion, sources.safari && sources.safari->seesPlaying())});
    // Needs tab scripting too, the same feature the browser automation row depends on.
    if (sources.safari && offered.browserTabScripting)
        info.extraSections.append(sources.safari->diagnosticSection());
    if (sources.shell)
        info.extraSections.append(sources.shell->missionControlSections());
    info.extraSections.append({u"Aparência"_s,
        {OrviGlassSupport::tabsDiagnosticLine(
            buildSDKText(sources.buildSDK), SurfaceStyleResolver::systemMajorVersion)}});
    // Log lines and errors are a snapshot taken when the report is built.
    info.logLines = OrviLog::shared().lines();
    info.recentErrors = OrviLog::shared().errors();
    return DiagnosticsReport::render(info);
}

void AppDiagnostics::copyToClipboard(const QString &text, const std::function<qint64(const QString &)> &write)
{
    // Without a write function nothing is written and the count passed on is 0; the hook and the
    // log line still run.
    const qint64 changeCount = write ? write(text) : 0;
    if (onOwnPasteboardWrite)
        onOwnPasteboardWrite(changeCount);
    OrviLog::shared().log(u"diagnóstico"_s,
        u"relatório copiado para o clipboard ("_s + QString::number(UserText::characterCount(text))
            + u" caracteres)"_s);
}

} // namespace orvi
