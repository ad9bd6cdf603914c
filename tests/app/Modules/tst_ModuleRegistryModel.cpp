/*
 * Checks that ModuleRegistryModel raises its revision and emits revisionChanged before the
 * registry's onChange callback runs, and that enabled flags are kept through ModuleSettingsStore.
 * Three stub modules are registered and one is disabled, which gives four changes. A second model
 * over the same MemoryUserDefaults then reads the disabled flag back.
 */
#include "app/Modules/ModuleRegistryModel.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"

#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
class StubModule final : public OrviModule {
public:
    // The id is used for both of the descriptor's first two fields, so each stub differs from the
    // others only by id.
    explicit StubModule(const QString &id)
        : m_descriptor {id, id, u"circle"_s, {}, true, CardSize::medium}
    {
    }
    const ModuleDescriptor &descriptor() const override { return m_descriptor; }

private:
    ModuleDescriptor m_descriptor;
};
} // namespace

class tst_ModuleRegistryModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void publishesRevisionBeforeOnChange();
};

void tst_ModuleRegistryModel::publishesRevisionBeforeOnChange()
{
    MemoryUserDefaults defaults;
    StubModule home(u"home"_s), notes(u"notas"_s), music(u"musica"_s);
    ModuleRegistryModel model {ModuleSettingsStore(defaults)};
    QSignalSpy revision(&model, &ModuleRegistryModel::revisionChanged);
    QList<int> signalsSeenByOnChange;
    // Records how many revisionChanged signals had arrived when onChange ran, so an entry equal to
    // its position shows the signal comes first.
    model.registry().onChange = [&] { signalsSeenByOnChange.append(int(revision.size())); };
    for (OrviModule *m : std::initializer_list<OrviModule *> {&home, &notes, &music})
        QVERIFY(model.registry().registerModule(m));
    model.registry().setEnabled(false, u"notas"_s);
    QCOMPARE(model.property("revision").toInt(), 4);
    QCOMPARE(revision.size(), 4);
    // Three registrations plus one setEnabled make four changes, so the callback sees counts 1, 2,
    // 3 and 4.
    QCOMPARE(signalsSeenByOnChange, (QList<int> {1, 2, 3, 4}));

    // Shares the same defaults, so the disabled flag written by the first model is what the new
    // registry reads. Only two of the three modules are then expected as tabs.
    ModuleRegistryModel reloaded {ModuleSettingsStore(defaults)};
    for (OrviModule *m : std::initializer_list<OrviModule *> {&home, &notes, &music})
        reloaded.registry().registerModule(m);
    QVERIFY(!reloaded.registry().isEnabled(u"notas"_s));
    QCOMPARE(reloaded.registry().tabs().size(), 2);
}

QTEST_GUILESS_MAIN(tst_ModuleRegistryModel)
#include "tst_ModuleRegistryModel.moc"
