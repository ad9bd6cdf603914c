// Orvi's shortcuts kept in Plasma's shortcut service, a stand-in of it on a private session bus:
// registered with their names, pressed there, and changed on either side.
#include "app/Support/GlobalShortcut.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/linux/KGlobalAccelShortcuts.hpp"
#include "platform/sim/SimGlobalShortcuts.hpp"
#include "support/FakeKGlobalAccel.hpp"
#include "support/PrivateSessionBus.hpp"

#include <QCoreApplication>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
using Keys = QList<KGlobalAccelKeys>;
const QStringList kToggleId {u"orvi"_s, u"togglePanel"_s, u"Orvi"_s, u"Abrir/fechar o painel"_s};
} // namespace

class tst_GlobalShortcutKGlobalAccel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shortcutsLiveInTheService();
};

void tst_GlobalShortcutKGlobalAccel::shortcutsLiveInTheService()
{
    test::FakeKGlobalAccel service(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"service"_s));
    QVERIFY(service.start());
    MemoryUserDefaults defaults;
    SimGlobalShortcuts system;
    KGlobalAccelShortcuts desktop(QDBusConnection::sessionBus());
    GlobalShortcut shortcuts(defaults, system, &desktop);
    QStringList ran;
    QList<ShortcutName> changed;
    shortcuts.onChanged = [&](ShortcutName name) { changed << name; };
    shortcuts.install([&] { ran << u"toggle"_s; });
    shortcuts.installClipboard([&] { ran << u"clipboard"_s; }, [&] { ran << u"plain"_s; });

    // Registered with their names, the X11 grab let go.
    QTRY_COMPARE(service.sets.size(), 3);
    QCOMPARE(service.registered,
        QList<QStringList>({kToggleId, {u"orvi"_s, u"openClipboard"_s, u"Orvi"_s, u"Abrir o Clipboard"_s},
            {u"orvi"_s, u"pastePlainText"_s, u"Orvi"_s, u"Colar como texto simples"_s}}));
    QCOMPARE(service.held.value(u"togglePanel"_s), (Keys {{{0x1C000020, 0, 0, 0}}}));
    QCOMPARE(service.held.value(u"pastePlainText"_s), Keys());
    QVERIFY(!system.bound(u"togglePanel"_s));

    QVERIFY(service.press(u"togglePanel"_s));
    QTRY_COMPARE(ran, QStringList {u"toggle"_s});

    // Recorded in Orvi: the service's keys follow.
    shortcuts.setShortcut(ShortcutName::togglePanel, QKeyCombination(Qt::AltModifier, Qt::Key_Space));
    QTRY_COMPARE(service.held.value(u"togglePanel"_s), (Keys {{{0x08000020, 0, 0, 0}}}));
    QCOMPARE(std::get<2>(service.sets.last()), 6u);

    // Changed in the desktop's settings: Orvi's record follows.
    QVERIFY(service.change(
        {u"orvi"_s, u"openClipboard"_s, u"Orvi"_s, u"Abrir o Clipboard"_s}, Keys {{{0x0C00004B, 0, 0, 0}}}));
    QTRY_COMPARE(shortcuts.shortcut(ShortcutName::openClipboard),
        QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_K));
    QCOMPARE(defaults.string(GlobalShortcut::storageKey(ShortcutName::openClipboard)), u"Ctrl+Alt+K"_s);
    QCOMPARE(changed, QList<ShortcutName>({ShortcutName::togglePanel, ShortcutName::openClipboard}));
    QCOMPARE(service.sets.size(), 4);

    // The service gone, the X11 grab holds the keys again.
    QVERIFY(service.stop());
    QTRY_COMPARE(system.bound(u"togglePanel"_s), QKeyCombination(Qt::AltModifier, Qt::Key_Space));
    QCOMPARE(
        system.bound(u"openClipboard"_s), QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_K));
    QVERIFY(system.press(QKeyCombination(Qt::AltModifier, Qt::Key_Space)));
    QCOMPARE(ran, QStringList({u"toggle"_s, u"toggle"_s}));
}

int main(int argc, char *argv[])
{
    orvi::test::reexecOnPrivateSessionBus(argc, argv);
    QCoreApplication app(argc, argv);
    tst_GlobalShortcutKGlobalAccel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_GlobalShortcutKGlobalAccel.moc"
