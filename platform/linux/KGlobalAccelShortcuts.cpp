#include "platform/linux/KGlobalAccelShortcuts.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/System/ModifierKeys.hpp"
#include "platform/linux/DBusNameOwner.hpp"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QKeySequence>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const QString kPath = u"/kglobalaccel"_s;
const QString kInterface = u"org.kde.KGlobalAccel"_s;
const QString kComponentInterface = u"org.kde.kglobalaccel.Component"_s;
const QString kFriendlyName = u"Orvi"_s;
constexpr int kChords = 4;
// Plasma's settings give an action a few sequences; a longer list from a misbehaving peer is cut.
constexpr qsizetype kSequences = 8;
// The service's flags for setShortcutKeys.
constexpr uint kSetPresent = 2;
constexpr uint kNoAutoloading = 4;

// A key Qt knows, written back as it came, with no modifier bit Qt has no name for; not a modifier
// key alone, not a control character or half of a UTF-16 pair.
bool isKey(int chord)
{
    const QKeyCombination combination = QKeyCombination::fromCombined(chord);
    const auto key = int(combination.key());
    if (key < 0x20 || (key >= 0xD800 && key <= 0xDFFF) || isModifierKey(combination.key()))
        return false;
    const QKeySequence back = QKeySequence::fromString(
        QKeySequence(combination).toString(QKeySequence::PortableText), QKeySequence::PortableText);
    return back.count() == 1 && back[0] == combination;
}

void logRefused(int chord)
{
    OrviLog::shared().error(u"atalhos"_s,
        u"o serviço de atalhos do Plasma mandou uma tecla inválida (%1): o atalho fica como estava"_s.arg(
            chord));
}
} // namespace

QList<KGlobalAccelKeys> KGlobalAccelKeys::fromCombination(std::optional<QKeyCombination> combination)
{
    if (!combination)
        return {};
    return {{{combination->toCombined(), 0, 0, 0}}};
}

std::expected<DesktopKeys, int> KGlobalAccelKeys::toKeys(const QList<KGlobalAccelKeys> &sequences)
{
    DesktopKeys keys;
    for (const KGlobalAccelKeys &sequence : sequences.first(std::min(sequences.size(), kSequences))) {
        // Any chord that is no key makes the whole answer garbage: only zeros mean no keys.
        const auto garbage
            = std::ranges::find_if(sequence.chords, [](int chord) { return chord != 0 && !isKey(chord); });
        if (garbage != sequence.chords.cend())
            return std::unexpected(*garbage);
        // As QKeySequence counts them, and so as Plasma shows them: up to the first zero.
        std::array<int, kChords> used {};
        for (qsizetype i = 0;
             i < std::min(sequence.chords.size(), qsizetype(kChords)) && sequence.chords[i] != 0; ++i)
            used[i] = sequence.chords[i];
        if (used[0] != 0)
            keys.sequences.append(QKeySequence(used[0], used[1], used[2], used[3]));
    }
    return keys;
}

void KGlobalAccelKeys::registerTypes()
{
    qDBusRegisterMetaType<KGlobalAccelKeys>();
    qDBusRegisterMetaType<QList<KGlobalAccelKeys>>();
}

QDBusArgument &operator<<(QDBusArgument &argument, const KGlobalAccelKeys &keys)
{
    argument.beginStructure();
    argument.beginArray(QMetaType::fromType<int>());
    for (int i = 0; i < kChords; ++i)
        argument << keys.chords.value(i);
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, KGlobalAccelKeys &keys)
{
    keys.chords.clear();
    argument.beginStructure();
    argument.beginArray();
    while (!argument.atEnd()) {
        int chord = 0;
        argument >> chord;
        // A longer list from a misbehaving peer is read to its end and cut.
        if (keys.chords.size() < kChords)
            keys.chords.append(chord);
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

KGlobalAccelShortcuts::KGlobalAccelShortcuts(const QDBusConnection &bus, int timeoutMs, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_timeoutMs(timeoutMs)
{
    KGlobalAccelKeys::registerTypes();
    // On the event loop's next turn: each subscription waits for the bus thread, and launch need not.
    QMetaObject::invokeMethod(this, &KGlobalAccelShortcuts::start, Qt::QueuedConnection);
}

void KGlobalAccelShortcuts::start()
{
    const QString service = QString::fromLatin1(serviceName);
    m_watcher = new QDBusServiceWatcher(service, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString &, const QString &, const QString &newOwner) { setOwner(newOwner); });
    // Any sender is heard here; the handlers keep only the service's own signals.
    m_bus.connect(QString(), u"/component/"_s + QString::fromLatin1(componentName), kComponentInterface,
        u"globalShortcutPressed"_s, this, SLOT(handlePressed(QDBusMessage)));
    m_bus.connect(
        QString(), kPath, kInterface, u"yourShortcutsChanged"_s, this, SLOT(handleChanged(QDBusMessage)));
    askNameOwner(m_bus, service, m_timeoutMs, this, [this](const QString &owner) {
        // A change the watcher saw meanwhile is newer than this answer.
        if (m_owner.isEmpty())
            setOwner(owner);
    });
}

void KGlobalAccelShortcuts::setOwner(const QString &owner)
{
    if (owner == m_owner)
        return;
    const bool was = available();
    m_owner = owner;
    // A new owner (the service restarted) knows none of Orvi's actions: they are bound again.
    if (was && available() && onAvailableChanged)
        onAvailableChanged(false);
    if (onAvailableChanged)
        onAvailableChanged(available());
}

QStringList KGlobalAccelShortcuts::actionId(const QString &name) const
{
    return {QString::fromLatin1(componentName), name, kFriendlyName, m_labels.value(name)};
}

QDBusMessage KGlobalAccelShortcuts::call(const QString &method) const
{
    // To the owner's unique name, which never starts the service: a gone owner fails the call.
    return QDBusMessage::createMethodCall(m_owner, kPath, kInterface, method);
}

void KGlobalAccelShortcuts::bind(
    const QString &name, const QString &label, std::optional<QKeyCombination> combination, Assign assign)
{
    if (!available())
        return;
    m_labels.insert(name, label);
    QDBusMessage doRegister = call(u"doRegister"_s);
    doRegister << actionId(name);
    // The service answers its calls in order: the registration is done before the keys are set.
    m_bus.asyncCall(doRegister, m_timeoutMs);
    QDBusMessage setKeys = call(u"setShortcutKeys"_s);
    setKeys << actionId(name) << QVariant::fromValue(KGlobalAccelKeys::fromCombination(combination))
            << (kSetPresent | (assign == Assign::replace ? kNoAutoloading : 0u));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(setKeys, m_timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, name, combination] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()
            || reply.signature() != u"a(ai)"_s) {
            if (onFailed)
                onFailed(name);
            return;
        }
        const auto held
            = KGlobalAccelKeys::toKeys(qdbus_cast<QList<KGlobalAccelKeys>>(reply.arguments().first()));
        // An answer that is no key is no answer: the bind failed.
        if (!held) {
            logRefused(held.error());
            if (onFailed)
                onFailed(name);
            return;
        }
        if (onRegistered)
            onRegistered(name, combination, *held);
    });
}

void KGlobalAccelShortcuts::unbind(const QString &name)
{
    if (!m_labels.contains(name))
        return;
    if (available()) {
        QDBusMessage inactive = call(u"setInactive"_s);
        inactive << actionId(name);
        m_bus.asyncCall(inactive, m_timeoutMs);
    }
    m_labels.remove(name);
}

void KGlobalAccelShortcuts::handlePressed(const QDBusMessage &message)
{
    const QList<QVariant> args = message.arguments();
    if (m_owner.isEmpty() || message.service() != m_owner || args.size() < 2
        || args.at(0).toString() != QLatin1StringView(componentName))
        return;
    const QString name = args.at(1).toString();
    if (m_labels.contains(name) && onPressed)
        onPressed(name);
}

void KGlobalAccelShortcuts::handleChanged(const QDBusMessage &message)
{
    const QList<QVariant> args = message.arguments();
    if (m_owner.isEmpty() || message.service() != m_owner || message.signature() != u"asa(ai)"_s)
        return;
    const QStringList action = args.at(0).toStringList();
    if (action.size() < 2 || action.at(0) != QLatin1StringView(componentName)
        || !m_labels.contains(action.at(1)))
        return;
    const auto held = KGlobalAccelKeys::toKeys(qdbus_cast<QList<KGlobalAccelKeys>>(args.at(1)));
    if (!held)
        return logRefused(held.error());
    if (onChangedInDesktop)
        onChangedInDesktop(action.at(1), *held);
}

} // namespace orvi
