/*
 * Drives ShortcutsSettingsModel through its form calls (setName, setLink, add, remove) against an
 * OrviShortcutStore kept in in-memory user defaults. Each test checks both the rows the model
 * exposes and the JSON the store writes. Every test builds a fresh Fixture, whose store tells the
 * model to reload after each write, so row checks after add or remove rely on that hook.
 * QAbstractItemModelTester watches each model change for consistency errors.
 */
#include "app/Settings/ShortcutsSettingsModel.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Members are initialised in declaration order, so defaults, store and the id counter exist before
// the model captures them. The model's id generator returns user-1, user-2 and so on, which keeps
// the stored JSON predictable.
struct Fixture {
    // Collects each row's TitleRole in row order, so comparisons check both which links are shown
    // and their order.
    QStringList titles() const
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out.append(model.index(row).data(ShortcutsSettingsModel::TitleRole).toString());
        return out;
    }

    MemoryUserDefaults defaults;
    OrviShortcutStore store {defaults};
    int ids = 0;
    ShortcutsSettingsModel model {store, [this] { return u"user-%1"_s.arg(++ids); }};
    QAbstractItemModelTester tester {&model, QAbstractItemModelTester::FailureReportingMode::QtTest};

    Fixture()
    {
        // Wires each store change back into the model, so its rows are rebuilt from the store
        // after add or remove.
        store.onChange = [this] { model.reload(); };
    }
};
} // namespace

class tst_ShortcutsSettingsModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void freshInstallShowsTheTwoLockedLinks();
    void refusedInputKeepsTheTexts();
    void addingPutsTheLinkLastAndEmptiesTheForm();
    void removingDropsOnlyThatLink();
    void newIdsAreUpperCaseUuids();
};

void tst_ShortcutsSettingsModel::freshInstallShowsTheTwoLockedLinks()
{
    Fixture f;
    // A fresh store shows exactly the two built-in links, in this order, and the loop below checks
    // that neither can be removed.
    QCOMPARE(f.titles(), (QStringList {u"Jogos do Tolpa"_s, u"Reportar bug"_s}));
    for (int row = 0; row < 2; ++row)
        QVERIFY(!f.model.index(row).data(ShortcutsSettingsModel::RemovableRole).toBool());
    QCOMPARE(f.model.index(0).data(ShortcutsSettingsModel::SymbolRole).toString(), u"gamecontroller"_s);
    QCOMPARE(f.model.name(), QString());
    QVERIFY(!f.model.hasError());
    QCOMPARE(f.model.linkPrompt(), u"Link (ex.: exemplo.com.br)"_s);
}

void tst_ShortcutsSettingsModel::refusedInputKeepsTheTexts()
{
    Fixture f;
    // With a link but no name, add is refused and the typed link stays in the form.
    f.model.setLink(u"jornal.com.br"_s);
    f.model.add();
    QVERIFY(f.model.hasError());
    QCOMPARE(f.model.errorMessage(), u"Dê um nome ao atalho."_s);
    QCOMPARE(f.model.link(), u"jornal.com.br"_s);
    f.model.setName(u"Jornal"_s);
    // Typing does not clear a shown refusal.
    QVERIFY(f.model.hasError());
    // The name now passes, so the refusal moves on to the link: an ftp scheme is not accepted.
    f.model.setLink(u"ftp://jornal.com.br"_s);
    f.model.add();
    QCOMPARE(f.model.errorMessage(), u"Link inválido: use um endereço http(s) com domínio."_s);
    // Neither refusal wrote the user key, so refused input never reaches storage.
    QVERIFY(!f.defaults.contains(u"orvi.shortcuts.user.v1"_s));
}

void tst_ShortcutsSettingsModel::addingPutsTheLinkLastAndEmptiesTheForm()
{
    Fixture f;
    f.model.setName(u"  Jornal "_s);
    f.model.setLink(u"jornal.com.br/hoje"_s);
    f.model.add();
    QVERIFY(!f.model.hasError());
    QCOMPARE(f.model.name(), QString());
    QCOMPARE(f.model.link(), QString());
    QCOMPARE(f.titles(), (QStringList {u"Jogos do Tolpa"_s, u"Reportar bug"_s, u"Jornal"_s}));
    QCOMPARE(f.model.index(2).data(ShortcutsSettingsModel::AddressRole).toString(),
        u"https://jornal.com.br/hoje"_s);
    QVERIFY(f.model.index(2).data(ShortcutsSettingsModel::RemovableRole).toBool());
    // Only user links are stored: the entry carries the link icon and the id from the fixture's
    // counter, whose first call gives user-1.
    const QByteArray stored
        = R"([{"iconSystemName":"link","id":"user-1","title":"Jornal","url":"https://jornal.com.br/hoje"}])";
    QCOMPARE(f.defaults.data(u"orvi.shortcuts.user.v1"_s), stored);
}

void tst_ShortcutsSettingsModel::removingDropsOnlyThatLink()
{
    Fixture f;
    for (const QString &name : {u"A"_s, u"B"_s}) {
        f.model.setName(name);
        f.model.setLink(name + u".com"_s);
        f.model.add();
    }
    f.model.remove(0); // a built-in link stays
    // Four rows remain: the two built-ins plus A and B, so remove(0) changed nothing.
    QCOMPARE(f.model.rowCount(), 4);
    // User links follow the two built-ins, so row 2 is A.
    f.model.remove(2);
    QCOMPARE(f.titles(), (QStringList {u"Jogos do Tolpa"_s, u"Reportar bug"_s, u"B"_s}));
    f.model.remove(2);
    // Removing the last user link stores an empty array rather than dropping the key.
    QCOMPARE(f.defaults.data(u"orvi.shortcuts.user.v1"_s), QByteArray("[]"));
}

void tst_ShortcutsSettingsModel::newIdsAreUpperCaseUuids()
{
    // newID is static and ignores the fixture's counter. It yields user- followed by an
    // upper-case, hyphenated UUID, and two calls give different ids.
    const QString id = ShortcutsSettingsModel::newID();
    QVERIFY2(QRegularExpression(u"^user-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"_s)
                 .match(id)
                 .hasMatch(),
        qPrintable(id));
    QVERIFY(ShortcutsSettingsModel::newID() != id);
}

QTEST_GUILESS_MAIN(tst_ShortcutsSettingsModel)
#include "tst_ShortcutsSettingsModel.moc"
