/*
 * Drives the model that puts the panel toggle into GNOME's custom keybindings, using a simulated
 * desktop, a simulated global-shortcut backend and in-memory settings, then checks what the model
 * wrote and the status it shows. Each desktop request stays open until the test calls answer().
 * That lets a test see the busy state, stack more requests behind an open one, and then settle
 * them. The Fixture forwards only toggle-panel changes from the shortcut store to the model, and
 * every test relies on that wiring. Expected bindings use GNOME's accelerator syntax, where the
 * Meta modifier is spelled <Super>.
 */
#include "app/Settings/DesktopShortcutModel.hpp"
#include "app/Support/GlobalShortcut.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimDesktopKeybindings.hpp"
#include "platform/sim/SimGlobalShortcuts.hpp"

#include <QKeySequence>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// Registers these types with Qt's meta-type system so QTest::addColumn and QFETCH can carry them
// as data columns.
Q_DECLARE_METATYPE(std::optional<QKeyCombination>)
Q_DECLARE_METATYPE(orvi::DesktopKeybinding)

namespace {

// Ctrl, Alt and Meta together; with K it is expected to come out as <Control><Alt><Super>k in the
// desktop entry.
constexpr Qt::KeyboardModifiers kHyper = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
// Where the user finds the entry in GNOME's settings; several expected status texts end with it in
// parentheses.
const QString kWhere = u"Configurações do GNOME > Teclado > Atalhos personalizados"_s;

// Members are built in declaration order: defaults and system come before shortcuts, and desktop
// and shortcuts come before the model that holds both. Reordering them would hand the model
// unbuilt objects. The default program path is the one most expected commands use.
struct Fixture {
    explicit Fixture(const QString &program = u"/usr/local/bin/orvi"_s)
        : model(desktop, shortcuts, program)
    {
        // The lambda captures this, so the Fixture must stay where it was built. Only toggle-panel
        // changes reach the model, which is why another name's change later asks nothing of the
        // desktop.
        shortcuts.onChanged = [this](ShortcutName name) {
            if (name == ShortcutName::togglePanel)
                model.shortcutChanged();
        };
    }
    MemoryUserDefaults defaults;
    SimGlobalShortcuts system;
    GlobalShortcut shortcuts {defaults, system};
    SimDesktopKeybindings desktop;
    DesktopShortcutModel model;
};

} // namespace

class tst_DesktopShortcutModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesTheRecordedShortcut_data();
    void writesTheRecordedShortcut();
    void refreshTellsWhetherTheDesktopHasIt();
    void refreshBringsAnEarlierEntryToTheToggle_data();
    void refreshBringsAnEarlierEntryToTheToggle();
    void changesFollowOnlyOnceWritten();
    void failures();
    void askedWhileBusyRunsNext();
};

// Each row pairs a program path and an optional recorded shortcut with the entry expected on the
// desktop. With nothing recorded, the default Ctrl+Alt+Super+Space is written. A path containing a
// space is single-quoted before --toggle is appended.
void tst_DesktopShortcutModel::writesTheRecordedShortcut_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<std::optional<QKeyCombination>>("recorded");
    QTest::addColumn<DesktopKeybinding>("written");
    QTest::addColumn<QString>("status");
    QTest::newRow("default")
        << u"/usr/local/bin/orvi"_s << std::optional<QKeyCombination>()
        << DesktopKeybinding {u"Orvi"_s, u"/usr/local/bin/orvi --toggle"_s, u"<Control><Alt><Super>space"_s}
        << u"Gravado nos atalhos do GNOME: Ctrl+Alt+Super+Espaço abre e fecha o painel sobre qualquer janela ("_s
            + kWhere + u")."_s;
    QTest::newRow("recorded, in a folder with a space")
        << u"/home/ana/Meus Apps/orvi"_s << std::optional(QKeyCombination(Qt::AltModifier, Qt::Key_F2))
        << DesktopKeybinding {u"Orvi"_s, u"'/home/ana/Meus Apps/orvi' --toggle"_s, u"<Alt>F2"_s}
        << u"Gravado nos atalhos do GNOME: Alt+F2 abre e fecha o painel sobre qualquer janela ("_s + kWhere
            + u")."_s;
}

void tst_DesktopShortcutModel::writesTheRecordedShortcut()
{
    QFETCH(QString, program);
    QFETCH(std::optional<QKeyCombination>, recorded);
    QFETCH(DesktopKeybinding, written);
    QFETCH(QString, status);
    Fixture f(program);
    // A recorded shortcut is stored the way the shortcut store keeps it, as portable key-sequence
    // text under the toggle's storage key; for example Alt+F2, which the model must turn into
    // <Alt>F2.
    if (recorded)
        f.defaults.setString(GlobalShortcut::storageKey(ShortcutName::togglePanel),
            QKeySequence(*recorded).toString(QKeySequence::PortableText));
    QCOMPARE(f.model.actionTitle(), u"Gravar nos atalhos do GNOME"_s);

    // Until the desktop answers, the model reports busy with a progress text. One answer settles
    // the write, leaving exactly one recorded write, equal to the stored entry.
    f.model.write();
    QVERIFY(f.model.busy());
    QCOMPARE(f.model.statusText(), u"Gravando…"_s);
    QVERIFY(f.desktop.answer());
    QVERIFY(!f.model.busy());
    QCOMPARE(f.desktop.writes, QList<DesktopKeybinding> {written});
    QCOMPARE(f.desktop.stored, written);
    QCOMPARE(f.model.statusText(), status);
    QVERIFY(!f.model.failed());
}

void tst_DesktopShortcutModel::refreshTellsWhetherTheDesktopHasIt()
{
    Fixture f;
    // With nothing stored, a refresh leaves the status empty and writes nothing.
    f.model.refresh();
    QVERIFY(f.desktop.answer());
    QCOMPARE(f.model.statusText(), QString());
    QVERIFY(f.desktop.writes.isEmpty());

    // An entry whose command and keys differ from this program's defaults is still reported as
    // present, and refresh leaves it as it is.
    f.desktop.stored = DesktopKeybinding {u"Orvi"_s, u"/usr/bin/orvi --toggle"_s, u"<Super>o"_s};
    f.model.refresh();
    QVERIFY(f.desktop.answer());
    QCOMPARE(f.model.statusText(), u"Orvi já está nos atalhos do GNOME ("_s + kWhere + u")."_s);
    // A refresh only reads.
    QVERIFY(f.desktop.writes.isEmpty());

    // No gsettings or schema: the settings say nothing until the button is pressed.
    f.desktop.failure = DesktopKeybindingError::unavailable;
    f.model.refresh();
    QVERIFY(f.desktop.answer());
    QCOMPARE(f.model.statusText(), QString());
    QVERIFY(!f.model.failed());
}

// Only an entry whose command is exactly this program's path with no arguments gets --toggle
// appended. Another path, or the same path with other arguments, stays as stored.
void tst_DesktopShortcutModel::refreshBringsAnEarlierEntryToTheToggle_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("after");
    QTest::newRow("an earlier Orvi's") << u"/usr/local/bin/orvi"_s << u"/usr/local/bin/orvi --toggle"_s;
    QTest::newRow("another program's") << u"/opt/orvi"_s << u"/opt/orvi"_s;
    QTest::newRow("the user's own") << u"/usr/local/bin/orvi --outro"_s << u"/usr/local/bin/orvi --outro"_s;
}

void tst_DesktopShortcutModel::refreshBringsAnEarlierEntryToTheToggle()
{
    QFETCH(QString, stored);
    QFETCH(QString, after);
    Fixture f;
    f.desktop.stored = DesktopKeybinding {u"Orvi"_s, stored, u"<Control><Alt><Super>space"_s};
    f.model.refresh();
    QVERIFY(f.desktop.answer());
    QCOMPARE(f.desktop.stored, (DesktopKeybinding {u"Orvi"_s, after, u"<Control><Alt><Super>space"_s}));
    // A write is expected only when the entry had to change. For the first row the stored path
    // differs from after, giving 1; the other two rows give 0.
    QCOMPARE(f.desktop.writes.size(), stored == after ? 0 : 1);
    QVERIFY(!f.model.failed());
}

void tst_DesktopShortcutModel::changesFollowOnlyOnceWritten()
{
    Fixture f;
    // Never written: a change is not carried to the desktop.
    f.shortcuts.setShortcut(ShortcutName::togglePanel, QKeyCombination(Qt::MetaModifier, Qt::Key_O));
    // The change still makes the model read the desktop once, which is what reads counts.
    QVERIFY(f.desktop.answer());
    QCOMPARE(f.desktop.reads, 1);
    QVERIFY(f.desktop.writes.isEmpty());
    QVERIFY(!f.desktop.stored);

    // After one explicit write, the model follows later toggle-panel changes by itself; Meta+O
    // comes out as <Super>o.
    f.model.write();
    QVERIFY(f.desktop.answer());
    QCOMPARE(f.desktop.stored->binding, u"<Super>o"_s);

    f.shortcuts.setShortcut(ShortcutName::togglePanel, QKeyCombination(kHyper, Qt::Key_K));
    QVERIFY(f.desktop.answer());
    QCOMPARE(f.desktop.stored->binding, u"<Control><Alt><Super>k"_s);
    // Another name's change is not the panel's.
    f.shortcuts.setShortcut(ShortcutName::openClipboard, QKeyCombination(Qt::MetaModifier, Qt::Key_C));
    // A false answer() shows no request was pending, because the Fixture forwards only the
    // toggle's name.
    QVERIFY(!f.desktop.answer());

    // Cleared in Orvi, the desktop's entry binds nothing rather than the old keys.
    f.shortcuts.setShortcut(ShortcutName::togglePanel, std::nullopt);
    QVERIFY(f.desktop.answer());
    // The command is kept and only the binding is emptied.
    QCOMPARE(f.desktop.stored, (DesktopKeybinding {u"Orvi"_s, u"/usr/local/bin/orvi --toggle"_s, QString()}));
    QCOMPARE(
        f.model.statusText(), u"Sem atalho no Orvi: o atalho do Orvi nos atalhos do GNOME não faz nada."_s);
    // Resetting returns the toggle to its default, and the entry follows back to
    // Ctrl+Alt+Super+Space.
    f.shortcuts.reset(ShortcutName::togglePanel);
    QVERIFY(f.desktop.answer());
    QCOMPARE(f.desktop.stored->binding, u"<Control><Alt><Super>space"_s);

    // Removed by the user in GNOME's settings: it is not written back.
    f.desktop.stored.reset();
    // The write count is taken here so the check below sees only what this last change causes.
    const qsizetype writes = f.desktop.writes.size();
    f.shortcuts.setShortcut(ShortcutName::togglePanel, QKeyCombination(Qt::AltModifier, Qt::Key_Space));
    QVERIFY(f.desktop.answer());
    QCOMPARE(f.desktop.writes.size(), writes);
    QVERIFY(!f.desktop.stored);
}

void tst_DesktopShortcutModel::failures()
{
    Fixture f;
    // When the desktop reports the write as not saved, the model is marked failed and the text
    // asks the user to try again after logging in again.
    f.desktop.failure = DesktopKeybindingError::notSaved;
    f.model.write();
    QVERIFY(f.desktop.answer());
    QVERIFY(f.model.failed());
    QCOMPARE(f.model.statusText(),
        u"O GNOME não guardou o atalho (o gsettings não achou o dconf). Tente de novo depois de entrar na "
        u"sessão outra vez."_s);
    // Without gsettings or the schema, a write names what is missing, whereas a refresh in the
    // same case stays silent.
    f.desktop.failure = DesktopKeybindingError::unavailable;
    f.model.write();
    QVERIFY(f.desktop.answer());
    QCOMPARE(f.model.statusText(),
        u"Os atalhos do GNOME não estão ao alcance: falta o gsettings ou o esquema de atalhos do "
        u"gnome-settings-daemon."_s);

    // Nothing is asked of the desktop for a shortcut it cannot bind.
    f.desktop.failure.reset();
    f.desktop.writes.clear();
    // This key has no name in GNOME. The desktop is settled once for whatever the change asked,
    // then write() fails at once without becoming busy.
    f.shortcuts.setShortcut(
        ShortcutName::togglePanel, QKeyCombination(Qt::ControlModifier, Qt::Key_MediaPlay));
    f.desktop.answer();
    f.model.write();
    QVERIFY(!f.model.busy());
    QVERIFY(f.model.failed());
    // Only the start and end of the text are fixed; the key's name in between is left to the
    // model's own formatting.
    QVERIFY(f.model.statusText().startsWith(u"O GNOME não tem nome para a tecla de Ctrl+"_s));
    QVERIFY(f.model.statusText().endsWith(u": escolha outra combinação."_s));
    f.shortcuts.setShortcut(ShortcutName::togglePanel, std::nullopt);
    f.desktop.answer();
    // With no shortcut recorded, write() asks the user to record one first. Writes stays empty
    // through this whole tail because it was cleared above.
    f.model.write();
    QCOMPARE(f.model.statusText(), u"Sem atalho no Orvi: grave um atalho acima antes."_s);
    QVERIFY(f.desktop.writes.isEmpty());
}

void tst_DesktopShortcutModel::askedWhileBusyRunsNext()
{
    Fixture f;
    f.desktop.stored = DesktopKeybinding {u"Orvi"_s, u"/usr/local/bin/orvi --toggle"_s, u"<Super>o"_s};
    f.model.refresh();
    // Two changes and the button while the refresh reads: one write, with the latest shortcut.
    f.shortcuts.setShortcut(ShortcutName::togglePanel, QKeyCombination(Qt::MetaModifier, Qt::Key_1));
    f.shortcuts.setShortcut(ShortcutName::togglePanel, QKeyCombination(Qt::MetaModifier, Qt::Key_2));
    f.model.write();
    // No second read starts while the first one is open.
    QCOMPARE(f.desktop.reads, 1);
    // After this one answer, the model has written once and is idle.
    QVERIFY(f.desktop.answer());
    QCOMPARE(f.desktop.writes.size(), 1);
    QCOMPARE(f.desktop.writes.first().binding, u"<Super>2"_s);
    QVERIFY(!f.model.busy());
}

// Runs on a GUI-less application object, since nothing here shows a window.
QTEST_GUILESS_MAIN(tst_DesktopShortcutModel)
#include "tst_DesktopShortcutModel.moc"
