/*
 * Reads and writes ShellPreferences through UserDefaults with one key per field. load() starts
 * from the struct's defaults, overwrites a field only when its key holds a usable value, and
 * clamps the result. save() clamps first, then writes each field, turning enums into raw text and
 * the override map into a dictionary of raw style texts. The store keeps only a pointer to the
 * defaults it was given.
 */
#include "core/Shell/ShellPreferencesStore.hpp"

#include "core/Settings/UserDefaults.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// The stored text when the parser accepts it; the field is left as it was otherwise.
template <typename E, typename Parse>
void readEnum(const UserDefaults &defaults, const QString &key, Parse parse, E &field)
{
    // An absent key, or text the parser rejects, leaves the field's default.
    const std::optional<QString> text = defaults.string(key);
    if (!text)
        return;
    if (const std::optional<E> parsed = parse(*text))
        field = *parsed;
}

void readDouble(const UserDefaults &defaults, const QString &key, double &field)
{
    // Only a present key overwrites the field. Its value goes in as doubleValue returns it, and
    // load() clamps it afterwards.
    if (defaults.contains(key))
        field = defaults.doubleValue(key);
}

void readBool(const UserDefaults &defaults, const QString &key, bool &field)
{
    if (defaults.contains(key))
        field = defaults.boolValue(key);
}

std::optional<QString> readNonEmptyText(const UserDefaults &defaults, const QString &key)
{
    const std::optional<QString> text = defaults.string(key);
    return text && !text->isEmpty() ? text : std::nullopt;
}

void writeOptionalText(UserDefaults &defaults, const QString &key, const std::optional<QString> &text)
{
    if (text)
        defaults.setString(key, *text);
    else
        defaults.remove(key);
}
} // namespace

ShellPreferencesStore::ShellPreferencesStore(UserDefaults &defaults)
    : m_defaults(&defaults)
{
}

ShellPreferences ShellPreferencesStore::load() const
{
    const UserDefaults &d = *m_defaults;
    ShellPreferences p;
    readEnum(d, Keys::styleMode, ShellStyleModes::fromRaw, p.styleMode);
    readEnum(d, Keys::openTrigger, OpenTriggers::fromRaw, p.openTrigger);
    if (const auto overrides = d.dictionary(Keys::screenOverrides)) {
        for (auto it = overrides->cbegin(); it != overrides->cend(); ++it) {
            // An entry whose value is not a string, or whose text names no style, is skipped on
            // its own, so a bad entry drops only itself.
            if (it.value().typeId() != QMetaType::QString)
                continue;
            if (const auto style = ShellStyles::fromRaw(it.value().toString()))
                p.screenOverrides.insert(it.key(), *style);
        }
    }
    readDouble(d, Keys::panelWidth, p.panelWidth);
    readDouble(d, Keys::panelHeight, p.panelHeight);
    readDouble(d, Keys::backgroundOpacity, p.backgroundOpacity);
    readEnum(d, Keys::surfaceStyle, SurfaceStylePreferences::fromRaw, p.surfaceStyle);
    readEnum(d, Keys::closedSurface, ClosedSurfacePreferences::fromRaw, p.closedSurface);
    readBool(d, Keys::hideInFullScreen, p.hideInFullScreen);
    readBool(d, Keys::tolpaEnabled, p.tolpaEnabled);
    readBool(d, Keys::splitByNotch, p.splitByNotch);
    // Unlike the other flags this one is read without contains(), so an absent key gives whatever
    // boolValue returns for it.
    p.onboardingDone = d.boolValue(Keys::onboardingDone);
    readEnum(d, Keys::displayTarget, OrviDisplayModes::fromRaw, p.displayMode);
    // An empty id or name loads as absent, the same as a missing key.
    p.displayTargetID = readNonEmptyText(d, Keys::displayTargetID);
    p.displayTargetName = readNonEmptyText(d, Keys::displayTargetName);
    return p.clamped();
}

void ShellPreferencesStore::save(const ShellPreferences &preferences)
{
    // Clamped first, so a non-finite or out-of-range size or opacity never reaches storage.
    const ShellPreferences p = preferences.clamped();
    UserDefaults &d = *m_defaults;
    d.setString(Keys::styleMode, ShellStyleModes::rawValue(p.styleMode));
    d.setString(Keys::openTrigger, OpenTriggers::rawValue(p.openTrigger));
    QVariantMap overrides;
    // Each override is stored as its style's raw text, the form load() parses back with
    // ShellStyles::fromRaw.
    for (auto it = p.screenOverrides.cbegin(); it != p.screenOverrides.cend(); ++it)
        overrides.insert(it.key(), ShellStyles::rawValue(it.value()));
    d.setDictionary(Keys::screenOverrides, overrides);
    d.setDouble(Keys::panelWidth, p.panelWidth);
    d.setDouble(Keys::panelHeight, p.panelHeight);
    d.setDouble(Keys::backgroundOpacity, p.backgroundOpacity);
    d.setBool(Keys::hideInFullScreen, p.hideInFullScreen);
    d.setString(Keys::surfaceStyle, SurfaceStylePreferences::rawValue(p.surfaceStyle));
    d.setString(Keys::closedSurface, ClosedSurfacePreferences::rawValue(p.closedSurface));
    d.setBool(Keys::tolpaEnabled, p.tolpaEnabled);
    d.setBool(Keys::splitByNotch, p.splitByNotch);
    d.setBool(Keys::onboardingDone, p.onboardingDone);
    d.setString(Keys::displayTarget, OrviDisplayModes::rawValue(p.displayMode));
    // An absent id or name removes its key. load() would also read an empty text as absent.
    writeOptionalText(d, Keys::displayTargetID, p.displayTargetID);
    writeOptionalText(d, Keys::displayTargetName, p.displayTargetName);
}

} // namespace orvi
