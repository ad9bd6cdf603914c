/*
 * Backs the general settings page. Most getters read the shared ShellPreferences, and setters go
 * through apply into ShellPreferencesModel::change. The model relays that model's prefsChanged,
 * together with surfaceHelpChanged, and rebuilds the display menu on each change. Choice lists map
 * a QML index to the matching position in an allCases list: setters ignore indices out of range,
 * and getters show 0 for a value that is not found. The display menu keeps m_displayChoices
 * parallel to its titles. Shortcut edits go to GlobalShortcut and refresh the advice list. The
 * login switch is read back from the system, and the app icon is saved in defaults, apart from the
 * preferences.
 */
#include "app/Settings/GeneralSettingsModel.hpp"

#include "app/Settings/DesktopShortcutModel.hpp"
#include "app/Shell/OrviScreens.hpp"
#include "app/Shell/ScreenIdentity.hpp"
#include "app/Shell/ShellPreferencesModel.hpp"
#include "app/Support/GlobalShortcut.hpp"
#include "app/Support/LoginItemSwitch.hpp"
#include "app/Support/OrviAccessibility.hpp"
#include "app/Support/ShortcutText.hpp"
#include "app/Updates/OrviUpdater.hpp"
#include "core/Shell/OrviDisplayMenu.hpp"
#include "core/Shell/OrviDisplayTargetResolver.hpp"
#include "core/Shell/SurfaceStyleResolver.hpp"
#include "core/System/SwayBinding.hpp"
#include "platform/LoginItem.hpp"
#include "platform/Screens.hpp"

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// These titles are positional: setStyleModeIndex takes row i as ShellStyleModes::allCases()[i], so
// the order must match that list.
QStringList styleModeTitles()
{
    // No Linux screen reports a camera housing: the automatic mode is the pill everywhere.
    return {u"Automático (pílula)"_s, u"Sempre colada ao topo"_s, u"Sempre pílula"_s};
}

// The titles are built from allCases itself, so rows and cases line up by construction.
QStringList surfaceStyleTitles()
{
    QStringList titles;
    for (const SurfaceStylePreference style : SurfaceStylePreferences::allCases())
        titles.append(SurfaceStylePreferences::title(style));
    return titles;
}

QStringList appIconTitles()
{
    QStringList titles;
    for (const OrviAppIconChoice choice : OrviAppIconChoices::allCases())
        titles.append(OrviAppIconChoices::title(choice));
    return titles;
}

// A value missing from cases makes indexOf answer -1. That is clamped to 0, so the first choice is
// shown.
template <typename T> int indexIn(const QList<T> &cases, T value)
{
    return int(std::max<qsizetype>(0, cases.indexOf(value)));
}

// This truncates toward zero. For example, 420.9 shows "420" and -3.7 shows "-3".
QString truncatedText(double value)
{
    return QString::number(static_cast<qint64>(std::trunc(value)));
}

QList<OrviDisplayDescriptor> connectedDisplays(const Screens &screens)
{
    const QList<ScreenInfo> all = screens.screens();
    // The descriptors are built from the screen list together with ScreenIdentity::uniqueKeys over
    // that same list.
    return ScreenIdentity::descriptors(all, ScreenIdentity::uniqueKeys(all));
}
} // namespace

// The two trigger titles are positional like the style modes. setTriggerIndex maps them onto
// OpenTriggers::allCases.
GeneralSettingsModel::GeneralSettingsModel(GeneralSettingsServices services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_styleModes(new SettingsChoiceModel(styleModeTitles(), this))
    , m_triggers(new SettingsChoiceModel({u"Ao passar o mouse"_s, u"Ao clicar"_s}, this))
    , m_displays(new SettingsChoiceModel({}, this))
    , m_surfaceStyles(new SettingsChoiceModel(surfaceStyleTitles(), this))
    , m_appIcons(new SettingsChoiceModel(appIconTitles(), this))
    , m_advice(new SettingsChoiceModel({}, this))
    , m_appIcon(OrviAppIconChoices::load(m_services.defaults))
{
    // Any preference change can alter the surface help and the display menu, so both are refreshed
    // here.
    connect(&m_services.prefs, &ShellPreferencesModel::prefsChanged, this, [this] {
        Q_EMIT prefsChanged();
        Q_EMIT surfaceHelpChanged();
        refreshDisplays();
    });
    connect(OrviAccessibility::shared(), &OrviAccessibility::changed, this,
        &GeneralSettingsModel::surfaceHelpChanged);
    // Construction loads the display menu, then the login state, the shortcut advice and the
    // desktop binding's state.
    refreshDisplays();
    refresh();
}

const ShellPreferences &GeneralSettingsModel::prefs() const
{
    return m_services.prefs.prefs();
}

void GeneralSettingsModel::apply(const std::function<void(ShellPreferences &)> &edit)
{
    m_services.prefs.change(edit);
}

int GeneralSettingsModel::styleModeIndex() const
{
    return indexIn(ShellStyleModes::allCases(), prefs().styleMode);
}

void GeneralSettingsModel::setStyleModeIndex(int index)
{
    const QList<ShellStyleMode> cases = ShellStyleModes::allCases();
    if (index >= 0 && index < cases.size())
        apply([mode = cases[index]](ShellPreferences &p) { p.styleMode = mode; });
}

int GeneralSettingsModel::triggerIndex() const
{
    return indexIn(OpenTriggers::allCases(), prefs().openTrigger);
}

void GeneralSettingsModel::setTriggerIndex(int index)
{
    const QList<OpenTrigger> cases = OpenTriggers::allCases();
    if (index >= 0 && index < cases.size())
        apply([trigger = cases[index]](ShellPreferences &p) { p.openTrigger = trigger; });
}

void GeneralSettingsModel::refreshDisplays()
{
    const QList<OrviDisplayDescriptor> displays = connectedDisplays(m_services.screens);
    const OrviDisplayPreference preference = prefs().displayPreference();
    const QList<OrviDisplayMenuItem> items = OrviDisplayMenu::items(displays, preference);
    const OrviDisplayChoice selected = OrviDisplayMenu::choice(preference, displays);
    QStringList titles;
    // Titles and m_displayChoices are filled together from the same items, so row i of the menu is
    // m_displayChoices[i].
    m_displayChoices.clear();
    for (const OrviDisplayMenuItem &item : items) {
        titles.append(item.title);
        m_displayChoices.append(item.choice);
    }
    m_displays->setTitles(titles);
    // If the selected choice is not among the items, row 0 is shown.
    m_displayIndex = int(std::max<qsizetype>(0, m_displayChoices.indexOf(selected)));
    // The caption is the resolver's notice when it has one; otherwise it is the default line.
    m_displayCaption = OrviDisplayTargetResolver::resolve(displays, preference)
                           .notice.message()
                           .value_or(u"Em quais telas o Orvi aparece."_s);
    Q_EMIT displaysChanged();
}

void GeneralSettingsModel::setDisplayIndex(int index)
{
    if (index < 0 || index >= m_displayChoices.size())
        return;
    // The list of the moment of the choice: a screen chosen keeps its current name.
    const QList<OrviDisplayDescriptor> displays = connectedDisplays(m_services.screens);
    // The chosen item is applied to the current preference against the screens connected right
    // now.
    const OrviDisplayPreference next
        = OrviDisplayMenu::applying(m_displayChoices[index], prefs().displayPreference(), displays);
    apply([next](ShellPreferences &p) { p.setDisplayPreference(next); });
    // The menu is rebuilt right after the change, so the row and caption match the new preference.
    refreshDisplays();
}

bool GeneralSettingsModel::hideInFullScreen() const
{
    return prefs().hideInFullScreen;
}

void GeneralSettingsModel::setHideInFullScreen(bool on)
{
    apply([on](ShellPreferences &p) { p.hideInFullScreen = on; });
}

bool GeneralSettingsModel::tolpaEnabled() const
{
    return prefs().tolpaEnabled;
}

void GeneralSettingsModel::setTolpaEnabled(bool on)
{
    apply([on](ShellPreferences &p) { p.tolpaEnabled = on; });
}

QString GeneralSettingsModel::tolpaHelp() const
{
    // With no mascotAvailable callback, the mascot counts as available.
    const bool available = !m_services.mascotAvailable || m_services.mascotAvailable();
    return available ? u"O mascote da Quarvo aparece só na pílula."_s
                     : u"Os desenhos do Tolpa não vieram neste build."_s;
}

bool GeneralSettingsModel::splitByNotch() const
{
    return prefs().splitByNotch;
}

void GeneralSettingsModel::setSplitByNotch(bool on)
{
    apply([on](ShellPreferences &p) { p.splitByNotch = on; });
}

QString GeneralSettingsModel::splitHelp() const
{
    // With no accessibilityTrusted callback, a neutral line is shown instead of a trust state.
    if (!m_services.accessibilityTrusted)
        return u"Arraste uma janela pela barra de título até a pílula e solte numa opção."_s;
    return m_services.accessibilityTrusted()
        ? u"Acessibilidade: Confiável. Arraste uma janela pela barra de título até a pílula."_s
        : u"Arraste uma janela até a pílula e solte numa opção."_s;
}

QString GeneralSettingsModel::shortcutText() const
{
    return m_services.shortcuts.text(ShortcutName::togglePanel);
}

QString GeneralSettingsModel::resetShortcutTitle() const
{
    return u"Restaurar padrão ("_s
        + ShortcutText::describe(GlobalShortcut::defaultShortcut(ShortcutName::togglePanel)) + u')';
}

QString GeneralSettingsModel::shortcutHelp() const
{
    const QString &command = m_services.swayToggleCommand;
    // With no sway command, no sway configuration line is offered.
    if (command.isEmpty())
        return u"Com o atalho, Ctrl+1…Ctrl+9 trocam de aba e Esc fecha."_s;
    // The line follows the shortcut recorded here; one sway has no name for leaves the default's.
    const std::optional<QKeyCombination> recorded = m_services.shortcuts.shortcut(ShortcutName::togglePanel);
    std::optional<QString> line = recorded ? SwayBinding::line(*recorded, command) : std::nullopt;
    if (!line)
        line = SwayBinding::line(*GlobalShortcut::defaultShortcut(ShortcutName::togglePanel), command);
    return u"No sway, o atalho acima só funciona enquanto uma janela X11 tem o foco, e o painel não recebe o "
           u"teclado: o mesmo atalho o fecha. Sobre qualquer janela, com esta linha na configuração do sway: "_s
        + line.value_or(QString());
}

QString GeneralSettingsModel::surfaceHelp() const
{
    // Material is drawn opaque here (no compositor blurs behind it); only solid black takes the
    // panel's opacity.
    if (SurfaceStyleResolver::solidOpacity(
            prefs().backgroundOpacity, OrviAccessibility::shared()->reduceTransparency())
        >= 1)
        return u"Nos três estilos o painel é opaco: nada atrás dele aparece."_s;
    return u"Automático e Material deixam o painel opaco; Preto sólido o deixa translúcido (opacidade do "
           u"painel "
           u"abaixo de 100%)."_s;
}

bool GeneralSettingsModel::recordShortcut(int key, int modifiers)
{
    const ShortcutText::RecordedPress press = ShortcutText::readPress(key, modifiers);
    // waiting answers false so recording goes on. cancelled answers true and leaves the shortcut
    // as it was.
    switch (press.kind) {
    case ShortcutText::RecordedPress::waiting:
        return false;
    case ShortcutText::RecordedPress::cancelled:
        return true;
    case ShortcutText::RecordedPress::cleared:
        m_services.shortcuts.setShortcut(ShortcutName::togglePanel, std::nullopt);
        break;
    case ShortcutText::RecordedPress::combination:
        m_services.shortcuts.setShortcut(ShortcutName::togglePanel, press.keys);
        break;
    }
    // Every stored change, including a cleared one, is announced and re-advised.
    Q_EMIT shortcutChanged();
    refreshAdvice();
    return true;
}

void GeneralSettingsModel::resetShortcut()
{
    m_services.shortcuts.reset(ShortcutName::togglePanel);
    Q_EMIT shortcutChanged();
    refreshAdvice();
}

void GeneralSettingsModel::refreshShortcut()
{
    Q_EMIT shortcutChanged();
    refreshAdvice();
}

void GeneralSettingsModel::refreshAdvice()
{
    m_advice->setTitles(m_services.shortcuts.adviceMessages());
}

void GeneralSettingsModel::refresh()
{
    const LoginItemStatus status = m_services.loginItem.status();
    // requiresApproval counts as on, the same rule setLoginOn uses.
    const bool on = status == LoginItemStatus::enabled || status == LoginItemStatus::requiresApproval;
    if (on != m_loginOn) {
        m_loginOn = on;
        Q_EMIT loginChanged();
    }
    refreshAdvice();
    if (m_services.desktopShortcut)
        m_services.desktopShortcut->refresh();
}

void GeneralSettingsModel::setLoginOn(bool on)
{
    // An error message from the switch is shown. Success clears the message.
    const std::optional<QString> message = LoginItemSwitch::setEnabled(m_services.loginItem, on);
    const LoginItemStatus status = m_services.loginItem.status();
    // The switch shows what the system reports, not what was asked for.
    m_loginOn = status == LoginItemStatus::enabled || status == LoginItemStatus::requiresApproval;
    m_loginMessage = message.value_or(QString());
    Q_EMIT loginChanged();
}

void GeneralSettingsModel::openLoginItemsFolder()
{
    // Opening requires both a callback and a valid folder URL; otherwise nothing happens.
    if (m_services.openUrl && m_services.loginItemsFolder.isValid())
        m_services.openUrl(m_services.loginItemsFolder);
}

double GeneralSettingsModel::panelWidth() const
{
    return prefs().panelWidth;
}

double GeneralSettingsModel::panelHeight() const
{
    return prefs().panelHeight;
}

void GeneralSettingsModel::setPanelWidth(double width)
{
    apply([width](ShellPreferences &p) { p.panelWidth = width; });
}

void GeneralSettingsModel::setPanelHeight(double height)
{
    apply([height](ShellPreferences &p) { p.panelHeight = height; });
}

QString GeneralSettingsModel::widthText() const
{
    return truncatedText(prefs().panelWidth);
}

QString GeneralSettingsModel::heightText() const
{
    return truncatedText(prefs().panelHeight);
}

int GeneralSettingsModel::surfaceStyleIndex() const
{
    return indexIn(SurfaceStylePreferences::allCases(), prefs().surfaceStyle);
}

void GeneralSettingsModel::setSurfaceStyleIndex(int index)
{
    const QList<SurfaceStylePreference> cases = SurfaceStylePreferences::allCases();
    if (index >= 0 && index < cases.size())
        apply([style = cases[index]](ShellPreferences &p) { p.surfaceStyle = style; });
}

int GeneralSettingsModel::appIconIndex() const
{
    return indexIn(OrviAppIconChoices::allCases(), m_appIcon);
}

void GeneralSettingsModel::setAppIconIndex(int index)
{
    const QList<OrviAppIconChoice> cases = OrviAppIconChoices::allCases();
    if (index < 0 || index >= cases.size())
        return;
    // The choice is kept and saved before applyIcon runs. applyIcon is optional.
    m_appIcon = cases[index];
    OrviAppIconChoices::save(m_appIcon, m_services.defaults);
    if (m_services.applyIcon)
        m_services.applyIcon(m_appIcon);
    Q_EMIT appIconChanged();
}

void GeneralSettingsModel::resetSizeAndStyle()
{
    // The whole preference value is replaced with the copy that resettingSizeAndStyle returns.
    apply([](ShellPreferences &p) { p = p.resettingSizeAndStyle(); });
}

QString GeneralSettingsModel::footerVersion() const
{
    // An empty version or build is shown as "?". For example, an empty build gives "Orvi 1.2 (?)".
    const auto orUnknown = [](const QString &text) { return text.isEmpty() ? u"?"_s : text; };
    return u"Orvi "_s + orUnknown(m_services.version) + u" ("_s + orUnknown(m_services.build) + u')';
}

} // namespace orvi
