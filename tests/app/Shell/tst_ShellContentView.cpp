/*
 * Runs the shell's ShellContentView.qml in a real QQuickView and checks, by objectName, what it
 * makes, shows and calls back as the shared state changes. init builds a fresh ScreenContentState,
 * ShellUIState, MusicModel and a registry over an empty MemoryUserDefaults before each test, with
 * simulated accessibility settings that OrviAccessibility follows. show registers the test's
 * modules, hands the state objects to the QML as initial properties and waits for the window to be
 * exposed. Each test then changes the state, the registry, the music sources or a simulated clock
 * and queue, and reads the items back. cleanup destroys the view before the objects it points at.
 */
#include "app/Modules/ModuleRegistryModel.hpp"
#include "app/Modules/OrviTabModule.hpp"
#include "app/Music/IslandWaves.hpp"
#include "app/Music/MusicModel.hpp"
#include "app/QmlModule.hpp"
#include "app/Shell/IslandActivityModel.hpp"
#include "app/Shell/ScreenContentState.hpp"
#include "app/Shell/ShellUIState.hpp"
#include "app/Support/OrviAccessibility.hpp"
#include "app/Support/OrviEnvironment.hpp"
#include "core/Layout/OrviTolpaPlanner.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "core/Shell/IslandGeometry.hpp"
#include "platform/sim/SimAccessibilitySettings.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "support/CarriedToolModels.hpp"
#include "support/QuickViewProbe.hpp"

#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScopeGuard>
#include <QTest>
#include <QtQuickTest/quicktest.h>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// A module with a tab drawn from the tests' own QML file.
class TestTabModule final : public OrviTabModule {
public:
    // The descriptor takes the id, title and symbol, an empty fourth field and true as its last
    // field; the view model is borrowed, and the test keeps it alive for as long as the module is
    // registered.
    TestTabModule(
        const QString &id, const QString &title, const QString &symbol, QObject *viewModel = nullptr)
        : m_descriptor {ModuleID(id), title, symbol, {}, true}
        , m_viewModel(viewModel)
    {
    }
    const ModuleDescriptor &descriptor() const override { return m_descriptor; }
    // The u"" prefix turns the whole concatenation, with the build's ORVI_TEST_DATA string literal
    // in the middle, into one UTF-16 literal for the _s operator.
    QUrl tabViewUrl() const override { return QUrl::fromLocalFile(u"" ORVI_TEST_DATA "/qml/TestTab.qml"_s); }
    QObject *viewModel() const override { return m_viewModel; }

private:
    ModuleDescriptor m_descriptor;
    // Not owned: it points at m_notesModel or m_music, or is null for tabs that read nothing.
    QObject *m_viewModel;
};

// A square cover: a warm gradient with a bright disc.
QImage makeCover()
{
    // 320 by 240, premultiplied ARGB so QPainter can draw on it directly; the gradient runs corner
    // to corner and the 60-pixel-radius disc sits at the exact centre (160, 120).
    QImage image(320, 240, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient g(0, 0, 320, 240);
    g.setColorAt(0, QColor(230, 90, 40));
    g.setColorAt(1, QColor(120, 20, 90));
    p.fillRect(image.rect(), g);
    p.setBrush(QColor(250, 200, 80));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(160, 120), 60, 60);
    return image;
}

// Only id, kind and state are set; everything else keeps MediaSource's defaults, and the kind
// falls back to Spotify when none is given.
MediaSource source(
    const QString &id, MediaPlaybackState state, MediaSourceKind kind = MediaSourceKind::spotify)
{
    MediaSource s;
    s.id = id;
    s.kind = kind;
    s.state = state;
    return s;
}

} // namespace

class tst_ShellContentView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void freshStateIsAnEmptyClosedPill();
    void tabsFollowTheRegistryWithHomeFirst();
    void selectingAChipWritesTheSharedSelection();
    void selectedChipIsScrolledIntoView_data();
    void selectedChipIsScrolledIntoView();
    void noModulesShowsTheEmptyState();
    void islandShowsTheSegmentsOfTheActivity_data();
    void islandShowsTheSegmentsOfTheActivity();
    void islandIsMadeWhenThePillFirstHasSomethingInIt();
    void decorationsWaitForThePillOnScreen();
    void islandDrawsThePomodoroAndTheNextMeeting();
    void toolSegmentsWithoutTheirModelsDrawNothing();
    void equalizerBarsMoveOnlyWhileLiveAndShown();
    void closedContentAnswersTapsThroughTheState();
    void settingsButtonAndMenuCallBack();
    void coverTintFollowsPlaybackAndTheMusicTab();
    void coverTintLayerIsMadeWhenMusicFirstPlays();
    void surfaceFollowsThePreferences_data();
    void surfaceFollowsThePreferences();
    void outsideTextIsPlain();
    void keepsScreenshots();

private:
    // Must run once per test, after any state the first frame should see has been set, since it
    // loads the QML and waits for the window to be exposed.
    void show(const QList<OrviModule *> &modules, int width = 720, int height = 380);
    QQuickItem *item(const QString &name) const;
    void openPanel(bool on);
    void playMusic(bool playing);
    // The top centre of the window, for a person to look at.
    void saveShot(const QString &name, QSize size);

    // Recreated in init, so no setting written by one test is read by the next registry or music
    // model.
    MemoryUserDefaults m_defaults;
    SimAccessibilitySettings m_accessibility;
    // Owns the module registry the view lists tabs from; it holds raw pointers to the modules in
    // m_modules.
    std::unique_ptr<ModuleRegistryModel> m_registry;
    std::unique_ptr<ShellUIState> m_ui;
    std::unique_ptr<ScreenContentState> m_state;
    std::unique_ptr<MusicModel> m_music;
    // Created by show; every item lookup goes through its root object, so item() may only be
    // called after show.
    std::unique_ptr<QQuickView> m_view;
    // Owns the test modules; the registry and the QML only borrow them.
    std::vector<std::unique_ptr<OrviModule>> m_modules;
    // A bare QObject whose objectName is the text the test tab shows, so a loaded tab can be told
    // from an empty one.
    std::unique_ptr<QObject> m_notesModel;
};

// Runs before each test function and each data row, so every test starts from a closed, presented
// pill with full motion and transparency.
void tst_ShellContentView::init()
{
    // Points the process-wide accessibility object at this test's simulated settings; the setters
    // below then reach the QML through it.
    OrviAccessibility::shared()->follow(&m_accessibility);
    m_accessibility.setReduceMotion(false);
    m_accessibility.setReduceTransparency(false);
    m_defaults = MemoryUserDefaults();
    // The registry stores its enabled flags in m_defaults, so it must be built after m_defaults is
    // reset.
    m_registry = std::make_unique<ModuleRegistryModel>(ModuleSettingsStore(m_defaults));
    m_ui = std::make_unique<ShellUIState>();
    m_state = std::make_unique<ScreenContentState>();
    // As the shell leaves it once the window is ordered front.
    m_state->setPresented(true);
    // Also reads m_defaults, and is replaced here rather than in cleanup so each test gets an
    // empty source list and no artwork.
    m_music = std::make_unique<MusicModel>(m_defaults);
    m_notesModel = std::make_unique<QObject>();
    // TestTab.qml shows this name, which is how the tests below recognise that the notes tab was
    // loaded with its model.
    m_notesModel->setObjectName(u"Notas de teste"_s);
}

// The order matters: the view holds pointers to the registry and the state through its initial
// properties, so it is destroyed first.
void tst_ShellContentView::cleanup()
{
    m_view.reset();
    m_modules.clear();
    m_registry.reset();
    // Detaches the shared accessibility object from the member settings before the next init
    // points it at them again.
    OrviAccessibility::shared()->follow(nullptr);
}

void tst_ShellContentView::show(const QList<OrviModule *> &modules, int width, int height)
{
    // Registering before the view exists means the first frame already lists every module; a
    // failed registration fails the test inside this helper.
    for (OrviModule *m : modules)
        QVERIFY(m_registry->registry().registerModule(m));
    m_view = std::make_unique<QQuickView>();
    // Registers the app's QML types on this view's engine; without it setSource cannot resolve the
    // Orvi imports.
    QmlModule::install(*m_view->engine());
    m_view->setColor(QColor(0x3b, 0x4a, 0x5c)); // a desktop behind the panel
    // The root item follows the window size, so width and height here decide the room the pill and
    // panel get.
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->resize(width, height);
    // Set before setSource because the root component needs these objects when it is created, not
    // assigned afterwards.
    m_view->setInitialProperties({{u"contentState"_s, QVariant::fromValue(m_state.get())},
        {u"ui"_s, QVariant::fromValue(m_ui.get())}, {u"registry"_s, QVariant::fromValue(m_registry.get())}});
    m_view->setSource(QUrl(u"qrc:/qt/qml/Orvi/Shell/qml/ShellContentView.qml"_s));
    // On a load failure, the message is the first QML error, or an empty string when there is
    // none.
    QVERIFY2(m_view->status() == QQuickView::Ready, qPrintable(m_view->errors().value(0).toString()));
    m_view->show();
    // Waits for a real exposure so that geometry, mouse clicks and grabWindow work in the checks
    // that follow.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

// Searched in the visual tree: items made by repeaters and loaders hang there.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    // Free function so that lambdas and tests can search below any item, not only from the root.
    return test::findNamedItem(root, name);
}

QQuickItem *tst_ShellContentView::item(const QString &name) const
{
    // Returns null when nothing with that name exists, which many tests use to check that an item
    // was never made.
    return findItem(qobject_cast<QQuickItem *>(m_view->rootObject()), name);
}

void tst_ShellContentView::openPanel(bool on)
{
    // Mounts the content before expanding and showing it, and hides the compact content last;
    // passing false reverses every flag, which gives the closed pill again.
    m_state->setContentMounted(on);
    m_state->setExpanded(on);
    m_state->setContentVisible(on);
    m_state->setCompactVisible(!on);
}

void tst_ShellContentView::playMusic(bool playing)
{
    // Replaces the whole source list with one Spotify client source, so calling it again toggles
    // playback rather than adding a second source.
    m_music->sources()->setList({{source(
        u"com.spotify.client"_s, playing ? MediaPlaybackState::playing : MediaPlaybackState::paused)}});
}

// The top middle of the window, `size` large: the pill or the panel without the desktop around.
void tst_ShellContentView::saveShot(const QString &name, QSize size)
{
    // For a 640-wide grab and a 240-wide crop the crop starts at x = (640 − 240) / 2 = 200, from
    // the top edge where the pill sits.
    const QImage shot = m_view->grabWindow();
    test::saveImage(shot.copy((shot.width() - size.width()) / 2, 0, size.width(), size.height()), name);
}

void tst_ShellContentView::freshStateIsAnEmptyClosedPill()
{
    // A standalone state rather than m_state, whose defaults init has already changed by marking
    // it presented.
    ScreenContentState state;
    QCOMPARE(state.collapsedSize(), (Size {200, 32}));
    QCOMPARE(state.expandedSize(), (Size {540, 340}));
    QCOMPARE(state.style(), ShellStyle::pill);
    QVERIFY(state.islandSegments().isEmpty());
    QCOMPARE(state.tolpa(), OrviTolpaLayout::disabled);
    QVERIFY(!state.compactLeading() && !state.compactTrailing());
    QVERIFY(!state.contentMounted() && !state.expanded() && state.compactVisible());
    // Without callbacks, the views' calls do nothing.
    state.tapCollapsed();
    state.openSettings();
    state.closePanel();
    state.hideNow();

    // With no modules and the fresh m_state, the pill only has to show its closed outline at the
    // default collapsed size.
    show({});
    QCOMPARE(item(u"outline"_s)->size(), QSizeF(200, 32));
    QVERIFY(!item(u"expandedLayer"_s));
    // Nothing shows in it: neither the island nor the mascot's paws are made.
    QVERIFY(!item(u"island"_s));
    QVERIFY(!item(u"paws"_s));
}

void tst_ShellContentView::tabsFollowTheRegistryWithHomeFirst()
{
    // Home is registered last, yet the checks below expect its chip first.
    m_modules.push_back(std::make_unique<TestTabModule>(u"notas"_s, u"Notas"_s, u"note.text"_s));
    m_modules.push_back(
        std::make_unique<TestTabModule>(u"calculadora"_s, u"Calculadora"_s, u"plus.forwardslash.minus"_s));
    m_modules.push_back(std::make_unique<TestTabModule>(u"home"_s, u"Início"_s, u"house.fill"_s));
    show({m_modules[0].get(), m_modules[1].get(), m_modules[2].get()});
    openPanel(true);

    QQuickItem *home = item(u"chip_home"_s);
    QQuickItem *notes = item(u"chip_notas"_s);
    QQuickItem *calc = item(u"chip_calculadora"_s);
    QVERIFY(home && notes && calc);
    // Order is read from x positions because the chips are laid out in a row.
    QVERIFY(home->x() < notes->x() && notes->x() < calc->x());
    QCOMPARE(home->property("title").toString(), u"Início"_s);
    // Nothing selected yet: the first tab is drawn as selected, the stored selection is untouched.
    QVERIFY(home->property("isSelected").toBool());
    QVERIFY(!m_ui->selectedTab());
    // An unset property reads as an invalid QVariant, so the selected-looking home chip carries no
    // extra description.
    QCOMPARE(home->property("Accessible.description"), QVariant());

    // A disabled module's chip goes away.
    m_registry->registry().setEnabled(false, u"notas"_s);
    // Polled because the chip list changes only after the registry's change has reached the view.
    QTRY_VERIFY(!item(u"chip_notas"_s));
    QTRY_VERIFY(item(u"chip_home"_s)->x() < item(u"chip_calculadora"_s)->x());
}

void tst_ShellContentView::selectingAChipWritesTheSharedSelection()
{
    m_modules.push_back(std::make_unique<TestTabModule>(u"home"_s, u"Início"_s, u"house.fill"_s));
    m_modules.push_back(
        std::make_unique<TestTabModule>(u"notas"_s, u"Notas"_s, u"note.text"_s, m_notesModel.get()));
    // Set before show so the first opening loads the notes tab; it is cleared again after that so
    // the click below is what writes it.
    m_ui->setSelectedTab(ModuleID(u"notas"_s));
    show({m_modules[0].get(), m_modules[1].get()});
    // The closed pill makes no open content and loads no tab view: they wait for the first opening.
    QVERIFY(!item(u"expandedLayer"_s) && !item(u"tabLoader"_s));
    openPanel(true);
    // The tab view exists only after the panel opens, so this waits for it before the selection is
    // cleared.
    QTRY_VERIFY(item(u"tabText"_s));
    m_ui->setSelectedTab(std::nullopt);

    QQuickItem *notes = item(u"chip_notas"_s);
    // Clicked through the window, so the selection comes from the chip's own handler, not from the
    // test.
    test::clickNow(m_view.get(), notes);
    QCOMPARE(m_ui->selectedTabID(), u"notas"_s);
    QVERIFY(notes->property("isSelected").toBool());
    // The module's tab is loaded with the object it reads.
    QTRY_COMPARE(item(u"tabText"_s) ? item(u"tabText"_s)->property("text").toString() : QString(),
        u"Notas de teste"_s);
    // With a module enabled, the empty-state message stays hidden.
    QVERIFY(!item(u"noModules"_s)->isVisible());
}

void tst_ShellContentView::selectedChipIsScrolledIntoView_data()
{
    QTest::addColumn<bool>("reduceMotion");
    QTest::newRow("animated") << false;
    QTest::newRow("reduce motion") << true;
}

// Five tabs in a 300-wide panel leave the last chips beyond the bar's right edge, so selecting one
// must scroll the row.
void tst_ShellContentView::selectedChipIsScrolledIntoView()
{
    QFETCH(bool, reduceMotion);
    m_accessibility.setReduceMotion(reduceMotion);
    const QList<std::pair<QString, QString>> tabs {{u"home"_s, u"Início"_s}, {u"musica"_s, u"Música"_s},
        {u"clipboard"_s, u"Área de transferência"_s}, {u"notas"_s, u"Notas"_s},
        {u"calculadora"_s, u"Calculadora"_s}};
    QList<OrviModule *> modules;
    for (const auto &[id, title] : tabs) {
        m_modules.push_back(std::make_unique<TestTabModule>(id, title, u"doc"_s));
        modules.append(m_modules.back().get());
    }
    // Narrower than the default 540 so the chips overflow; set before show so the first layout
    // already uses it.
    m_state->setExpandedSize({300, 300});
    show(modules);
    openPanel(true);

    QQuickItem *bar = item(u"tabBar"_s);
    auto *scroll = item(u"tabScroll"_s);
    // 300 wide, open top radius 10: 300 − 15 − 17 − 34.
    QCOMPARE(bar->width(), 234.0);
    QCOMPARE(scroll->property("contentX").toReal(), 0.0);

    // A chip counts as visible only when both its edges fall inside the bar after mapping into the
    // bar's coordinates.
    const auto visibleInBar = [&](const QString &id) {
        QQuickItem *chip = item(u"chip_"_s + id);
        const QRectF r = chip->mapRectToItem(bar, QRectF(0, 0, chip->width(), chip->height()));
        return r.left() >= 0 && r.right() <= bar->width();
    };
    QVERIFY(!visibleInBar(u"calculadora"_s));
    m_ui->setSelectedTab(ModuleID(u"calculadora"_s));
    // With motion reduced the scroll jumps at once; otherwise the polled check below waits for the
    // animation.
    if (reduceMotion)
        QVERIFY(visibleInBar(u"calculadora"_s)); // at once
    QTRY_VERIFY(visibleInBar(u"calculadora"_s));
    // Scrolling to the last chip pushes the first one out on the left.
    QVERIFY(!visibleInBar(u"home"_s));

    // Back to the first tab: scrolled back to the start.
    m_ui->setSelectedTab(ModuleID(u"home"_s));
    QTRY_COMPARE(scroll->property("contentX").toReal(), 0.0);
}

void tst_ShellContentView::noModulesShowsTheEmptyState()
{
    m_modules.push_back(std::make_unique<TestTabModule>(u"notas"_s, u"Notas"_s, u"note.text"_s));
    show({m_modules[0].get()});
    // Disabled after show and before opening, so the panel opens onto a registry with no enabled
    // module.
    m_registry->registry().setEnabled(false, u"notas"_s);
    openPanel(true);
    // The empty state is looked up by name and must exist and be visible when no module is
    // enabled.
    QQuickItem *empty = item(u"noModules"_s);
    QVERIFY(empty->isVisible());
    QCOMPARE(empty->property("title").toString(), u"Nenhum módulo ligado"_s);
    QCOMPARE(empty->property("detail").toString(),
        u"Abra os Ajustes (engrenagem ⚙︎ na barra de abas) para ligar algum."_s);
}

void tst_ShellContentView::islandShowsTheSegmentsOfTheActivity_data()
{
    QTest::addColumn<bool>("music");
    QTest::addColumn<bool>("caffeine");
    QTest::addColumn<bool>("tolpa");
    QTest::newRow("idle") << false << false << false;
    QTest::newRow("music") << true << false << false;
    QTest::newRow("caffeine") << false << true << false;
    QTest::newRow("music and caffeine") << true << true << false;
    QTest::newRow("music with the mascot") << true << false << true;
    QTest::newRow("idle with the mascot") << false << false << true;
}

void tst_ShellContentView::islandShowsTheSegmentsOfTheActivity()
{
    QFETCH(bool, music);
    QFETCH(bool, caffeine);
    QFETCH(bool, tolpa);
    // Motion is reduced so segments appear without fading, and each data row sets the pill the way
    // the shell would before the view is loaded.
    m_accessibility.setReduceMotion(true);
    IslandActivity activity;
    activity.musicPlaying = music;
    activity.caffeineOn = caffeine;
    // The segments and the pill size come from the same planner the shell uses, so the view is
    // checked against the size it was planned for.
    const QList<IslandSegment> segments = IslandGeometry::visibleSegments(activity, tolpa);
    const Size size = OrviTolpaPlanner::islandSize(segments, tolpa);
    m_state->setIslandSegments(segments);
    m_state->setCollapsedSize(size);
    if (tolpa)
        m_state->setTolpa(OrviTolpaPlanner::layout(OrviTolpaPlanner::mode(true, segments), segments, size));

    SimClock clock;
    SimMainQueue queue(clock);
    // A live activity model over an empty music model and registry, driven by a simulated queue
    // that nothing advances here.
    IslandActivityModel island(*m_music, m_registry->registry(), queue);
    m_state->setIsland(&island);
    show({});

    QCOMPARE(item(u"outline"_s)->size(), QSizeF(size.width, size.height));
    // An idle pill without the mascot makes no island at all.
    QCOMPARE(item(u"island"_s) != nullptr, tolpa || !segments.isEmpty());
    if (!item(u"island"_s))
        return;
    QQuickItem *body = item(tolpa ? u"tolpaBody"_s : u"classicBody"_s);
    QVERIFY(body->isVisible());
    QVERIFY(!item(tolpa ? u"classicBody"_s : u"tolpaBody"_s)->isVisible());
    // The row not in use makes no segments, nor one while there are none; the mascot reads only the
    // pose it shows.
    QVERIFY(!item(tolpa ? u"classicRow"_s : u"tolpaRow"_s));
    QCOMPARE(item(tolpa ? u"tolpaRow"_s : u"classicRow"_s) != nullptr, !segments.isEmpty());
    // The looking pose is loaded only when the mascot is on and no music plays, and the headphones
    // pose only when music plays with the mascot.
    QCOMPARE(item(u"pose_looking"_s)->property("source").toUrl().isEmpty(), !tolpa || music);
    QCOMPARE(item(u"pose_headphones"_s)->property("source").toUrl().isEmpty(), !tolpa || !music);
    const auto shows = [&](const char *name) {
        QQuickItem *segment = findItem(body, QLatin1String(name));
        return segment && segment->isVisible();
    };
    QTRY_COMPARE(shows("segment_music"), music);
    QTRY_COMPARE(shows("segment_caffeine"), caffeine);
    QVERIFY(!shows("segment_pomodoro"));
    QVERIFY(!shows("segment_meeting"));
    // A segment's content exists only while the segment shows.
    QQuickItem *cup = findItem(findItem(body, u"segment_caffeine"_s), u"caffeineSymbol"_s);
    QCOMPARE(cup != nullptr, caffeine);
    QVERIFY(!cup || cup->isVisible());
    QCOMPARE(item(u"paws"_s) && item(u"paws"_s)->isVisible(), tolpa);
    if (music) // as wide as the pill was sized for
        QCOMPARE(findItem(body, u"segment_music"_s)->width(), tolpa ? 44.0 : 40.0);
    if (!tolpa)
        QCOMPARE(item(u"classicRow"_s)->property("leftPadding").toReal(), 14.0);
    else
        QCOMPARE(findItem(body, u"pose_"_s + (music ? u"headphones"_s : u"looking"_s))->opacity(), 1.0);
}

void tst_ShellContentView::islandIsMadeWhenThePillFirstHasSomethingInIt()
{
    SimClock clock;
    SimMainQueue queue(clock);
    IslandActivityModel island(*m_music, m_registry->registry(), queue);
    m_state->setIsland(&island);
    show({});
    QVERIFY(!item(u"island"_s));
    QVERIFY(!item(u"paws"_s));

    // Music starts: the island is made, and its first segment still fades in.
    IslandActivity activity;
    activity.musicPlaying = true;
    // The pill is resized for one music segment, as the shell does when playback starts.
    QList<IslandSegment> segments = IslandGeometry::visibleSegments(activity, false);
    m_state->setIslandSegments(segments);
    m_state->setCollapsedSize(OrviTolpaPlanner::islandSize(segments, false));
    QQuickItem *music = item(u"segment_music"_s);
    QVERIFY(music);
    // Read straight after the change, before any frame, to catch the start of the fade.
    QVERIFY(music->opacity() < 1);
    QTRY_COMPARE(music->opacity(), 1.0);
    QVERIFY(!item(u"paws"_s));

    // The mascot comes on: its paws are made where it stands.
    const Size size = OrviTolpaPlanner::islandSize(segments, true);
    // The mascot's layout for the music segment at the larger mascot size; the paws test needs a
    // layout whose paws stick out of the pill.
    const OrviTolpaLayout layout
        = OrviTolpaPlanner::layout(OrviTolpaPlanner::mode(true, segments), segments, size);
    QVERIFY(layout.hasPawOverhang());
    m_state->setCollapsedSize(size);
    m_state->setTolpa(layout);
    QQuickItem *paws = item(u"paws"_s);
    QVERIFY(paws && paws->isVisible());
    // The paws are placed from the same frame the state derives from its mascot layout.
    QCOMPARE(paws->property("frame").toRectF(), m_state->tolpaFrame());
    QCOMPARE(paws->property("pose").toString(), u"headphones"_s);

    // Music stops and the mascot goes: what was made stays, with nothing in it showing.
    m_state->setIslandSegments({});
    m_state->setTolpa(OrviTolpaLayout::disabled);
    // Polled because the music segment fades out before it is hidden.
    QTRY_VERIFY(!music->isVisible());
    QVERIFY(item(u"island"_s));
    QVERIFY(!item(u"paws"_s)->isVisible());
}

void tst_ShellContentView::decorationsWaitForThePillOnScreen()
{
    // The mascot is on before the window is first ordered front, as at launch.
    m_state->setPresented(false);
    // An empty segment list with the mascot on still yields a pill with overhanging paws.
    const Size size = OrviTolpaPlanner::islandSize({}, true);
    const OrviTolpaLayout layout = OrviTolpaPlanner::layout(OrviTolpaPlanner::mode(true, {}), {}, size);
    QVERIFY(layout.hasPawOverhang());
    m_state->setCollapsedSize(size);
    m_state->setTolpa(layout);
    show({});
    QVERIFY(item(u"closedContent"_s));
    QVERIFY(!item(u"island"_s));
    QVERIFY(!item(u"paws"_s));

    // Ordered front: both are made at once, the mascot where it stands.
    m_state->setPresented(true);
    // Checked without polling: the island and paws must appear as soon as presented becomes true.
    QVERIFY(item(u"island"_s));
    QVERIFY(item(u"tolpaBody"_s)->isVisible());
    QVERIFY(!item(u"pose_looking"_s)->property("source").toUrl().isEmpty());
    QQuickItem *paws = item(u"paws"_s);
    QVERIFY(paws && paws->isVisible());
    QCOMPARE(paws->property("frame").toRectF(), m_state->tolpaFrame());
}

void tst_ShellContentView::islandDrawsThePomodoroAndTheNextMeeting()
{
    // The user's clock is three hours behind UTC: the meeting's time is read on it.
    const QByteArray savedZone = qgetenv("TZ");
    // A POSIX TZ string for a fixed zone three hours behind UTC; the guard below puts back the
    // previous value, or removes it when there was none, whatever the test's outcome.
    qputenv("TZ", "<-03>3");
    const auto restoreZone = qScopeGuard([&] {
        if (savedZone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", savedZone);
    });
    m_accessibility.setReduceMotion(true);
    // The simulated clock starts at 16:00 UTC, so the meeting at 17:05 UTC below is 65 minutes
    // away and reads 14:05 on the local clock.
    SimClock clock(QDateTime(QDate(2026, 3, 5), QTime(16, 0), QTimeZone::utc()));
    SimMainQueue queue(clock);
    // Shared test models for the pomodoro and meetings, driven by the same queue and clock as the
    // island.
    test::CarriedToolModels tools(queue, clock);
    IslandActivityModel island(*m_music, tools.registry, queue, tools.sources());
    m_state->setIsland(&island);
    // What the shell coordinator does on each change of the activity.
    island.onActivityChanged = [&](const IslandActivity &activity) {
        const QList<IslandSegment> segments = IslandGeometry::visibleSegments(activity, false);
        m_state->setIslandSegments(segments);
        m_state->setCollapsedSize(IslandGeometry::collapsedSize(segments));
    };
    // A short window so the crop of the pill in the screenshots has room but little desktop.
    show({}, 360, 80);

    // Starting the pomodoro and advancing the queue by 5 leaves its countdown at 24:55.
    tools.pomodoro.model().startOrPause();
    queue.advance(5);
    tools.scheduleMeeting(
        u"Revisão de produto com o time"_s, QDateTime(QDate(2026, 3, 5), QTime(17, 5), QTimeZone::utc()));
    // Delivers the queued activity changes, which run the handler above and resize the pill for
    // the two segments.
    queue.runPending();
    QVERIFY(island.pomodoroActive() && island.meetingSoon());

    QQuickItem *row = item(u"classicRow"_s);
    const auto in = [&](const char *name) { return findItem(row, QLatin1String(name)); };
    QTRY_COMPARE(in("segment_pomodoro")->opacity(), 1.0);
    QTRY_COMPARE(in("segment_meeting")->opacity(), 1.0);
    // 52 and 72 are the widths the segments were sized for by IslandGeometry.
    QCOMPARE(in("segment_pomodoro")->width(), 52.0);
    QCOMPARE(in("segment_meeting")->width(), 72.0);
    QCOMPARE(in("pomodoroClock")->property("text").toString(), u"24:55"_s);
    QCOMPARE(in("pomodoroSymbol")->property("name").toString(), u"timer"_s);
    // Opaque white while the pomodoro runs: alpha 0xff.
    QCOMPARE(in("pomodoroClock")->property("color").value<QColor>().rgba(), 0xffffffffu);
    QCOMPARE(in("meetingLabel")->property("text").toString(), u"14:05 Revisão de produto com o time"_s);
    // Cut at its end, never wider than the segment.
    QVERIFY(in("meetingLabel")->property("truncated").toBool());
    QVERIFY(
        in("meetingLabel")->mapRectToItem(in("segment_meeting"), in("meetingLabel")->boundingRect()).right()
        <= 72);
    QCOMPARE(in("meetingSymbol")->property("name").toString(), u"calendar"_s);
    // Waits until every item has finished polishing so the screenshot shows the final layout.
    QVERIFY(QQuickTest::qWaitForPolish(m_view.get()));
    saveShot(u"pill-closed-pomodoro-meeting.png"_s, QSize(320, 50));

    // Paused: still shown, in the tertiary colour.
    tools.pomodoro.model().startOrPause();
    // Paused, so advancing the clock by 3 leaves the countdown at 24:55.
    queue.advance(3);
    QVERIFY(in("segment_pomodoro")->isVisible());
    QCOMPARE(in("pomodoroClock")->property("text").toString(), u"24:55"_s);
    // White at 0.45.
    QCOMPARE(in("pomodoroClock")->property("color").value<QColor>().rgba(), 0x73ffffffu);
    QCOMPARE(in("pomodoroSymbol")->property("color").value<QColor>().rgba(), 0x73ffffffu);
    saveShot(u"pill-closed-pomodoro-paused.png"_s, QSize(320, 50));

    // A break shows the cup.
    tools.pomodoro.model().skip();
    queue.runPending();
    QVERIFY(tools.pomodoro.model().isBreak());
    QCOMPARE(in("pomodoroSymbol")->property("name").toString(), u"cup.and.saucer"_s);

    // No next meeting: the label empties while the segment fades out.
    tools.meetings.setSamples({});
    tools.meetings.tick();
    // Checked before the queue runs: the label is already empty while the segment is still on its
    // way out.
    QCOMPARE(in("meetingLabel")->property("text").toString(), QString());
    queue.runPending();
    QTRY_VERIFY(!in("segment_meeting")->isVisible());
}

void tst_ShellContentView::toolSegmentsWithoutTheirModelsDrawNothing()
{
    m_accessibility.setReduceMotion(true);
    SimClock clock;
    SimMainQueue queue(clock);
    IslandActivityModel island(*m_music, m_registry->registry(), queue);
    // The island has no pomodoro or meetings models, yet the state is given both segments.
    QVERIFY(!island.pomodoro() && !island.meetings());
    m_state->setIsland(&island);
    const QList<IslandSegment> segments {IslandSegment::pomodoro, IslandSegment::meeting};
    m_state->setIslandSegments(segments);
    m_state->setCollapsedSize(IslandGeometry::collapsedSize(segments));
    show({});
    QQuickItem *row = item(u"classicRow"_s);
    // The segment itself still appears, but nothing inside it that needs a model is made.
    QTRY_COMPARE(findItem(row, u"segment_pomodoro"_s)->opacity(), 1.0);
    QVERIFY(!findItem(row, u"pomodoroClock"_s));
    QVERIFY(!findItem(row, u"meetingLabel"_s));
}

void tst_ShellContentView::equalizerBarsMoveOnlyWhileLiveAndShown()
{
    // Music plays in a pill with the mascot; the classic layout is there too, hidden.
    const QList<IslandSegment> segments = IslandGeometry::visibleSegments({.musicPlaying = true}, true);
    const Size size = OrviTolpaPlanner::islandSize(segments, true);
    m_state->setIslandSegments(segments);
    m_state->setCollapsedSize(size);
    m_state->setTolpa(OrviTolpaPlanner::layout(OrviTolpaPlanner::mode(true, segments), segments, size));
    SimClock clock;
    SimMainQueue queue(clock);
    IslandActivityModel island(*m_music, m_registry->registry(), queue);
    m_state->setIsland(&island);
    // Playback is set before show so the waves start ticking as soon as they are made.
    playMusic(true);
    show({});

    auto *shown = qobject_cast<IslandWaves *>(findItem(item(u"tolpaBody"_s), u"waves"_s));
    QVERIFY(shown);
    QVERIFY(shown->ticking());
    // The hidden layout makes no music segment at all.
    QVERIFY(!findItem(item(u"classicBody"_s), u"waves"_s));
    // Five rectangles of the scene graph, 2 wide and 3.5 apart, rather than a painted picture.
    QVERIFY(!(shown->flags() & QQuickItem::ItemHasContents));
    const QList<QQuickItem *> bars = shown->barItems();
    QCOMPARE(bars.size(), 5);
    for (int i = 0; i < bars.size(); ++i) {
        QVERIFY(bars[i]->flags() & QQuickItem::ItemHasContents);
        QCOMPARE(bars[i]->parentItem(), shown);
        // Bars stand at x 0, 3.5, 7, 10.5 and 14, so the fifth bar ends at 14 + 2 = 16.
        QCOMPARE(bars[i]->x(), 3.5 * i);
        QCOMPARE(bars[i]->width(), 2.0);
    }
    // Hidden content stops the frames; the bars stand still at their rest height, centred.
    m_state->setCompactVisible(false);
    QVERIFY(!shown->ticking());
    for (const QQuickItem *bar : bars) {
        // Centred in a 16-high container: (16 − 2.88) / 2 = 6.56.
        QCOMPARE(bar->height(), 2.88);
        QCOMPARE(bar->y(), 6.56);
    }

    // A segment that leaves and comes back starts again, its bars growing in.
    const QPointer<IslandWaves> first = shown;
    m_state->setCompactVisible(true);
    m_state->setIslandSegments({});
    // Emptying the segments must destroy the waves item, not only hide it.
    QTRY_VERIFY(!first);
    m_state->setIslandSegments(segments);
    // Bringing the segments back makes a new waves item.
    QTRY_VERIFY(findItem(item(u"tolpaBody"_s), u"waves"_s));
}

void tst_ShellContentView::closedContentAnswersTapsThroughTheState()
{
    int taps = 0;
    show({});
    QQuickItem *closed = item(u"closedContent"_s);
    // The click point is the centre of the closed content in window coordinates, rounded to whole
    // pixels for QTest.
    const QPoint centre = closed->mapToScene(QPointF(closed->width() / 2, closed->height() / 2)).toPoint();
    // Without a callback set the click must neither crash nor count.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centre); // no callback: nothing happens
    m_state->onTapCollapsed = [&] { ++taps; };
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centre);
    QCOMPARE(taps, 1);
    // Hidden closed content takes no clicks.
    m_state->setCompactVisible(false);
    // Same point, but with the compact content hidden the tap must not reach the callback.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centre);
    QCOMPARE(taps, 1);
}

void tst_ShellContentView::settingsButtonAndMenuCallBack()
{
    m_modules.push_back(std::make_unique<TestTabModule>(u"home"_s, u"Início"_s, u"house.fill"_s));
    QStringList calls;
    // Each callback appends a marker, so the list records both which calls were made and their
    // order.
    m_state->onOpenSettings = [&] { calls << u"settings"_s; };
    m_state->onClosePanel = [&] { calls << u"close"_s; };
    m_state->onHideNow = [&] { calls << u"hide"_s; };
    show({m_modules[0].get()});
    openPanel(true);

    QQuickItem *button = item(u"settingsButton"_s);
    // The button is 30 by 30, so (15, 15) is its centre.
    QCOMPARE(button->size(), QSizeF(30, 30));
    // An unset Accessible.name reads as an invalid QVariant.
    QCOMPARE(button->property("Accessible.name"), QVariant());
    const QPoint centre = button->mapToScene(QPointF(15, 15)).toPoint();
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centre);
    QCOMPARE(calls, QStringList {u"settings"_s});

    // Searched among QObject children rather than the visual tree, because a menu is not found as
    // a child item.
    QObject *menu = m_view->rootObject()->findChild<QObject *>(u"settingsMenu"_s);
    QVERIFY(menu);
    QStringList texts;
    for (int i = 0; i < menu->property("count").toInt(); ++i) {
        QObject *entry = nullptr;
        // The menu's itemAt is called through the meta-object; the result pointer is written
        // through a QQuickItem reference, and each entry's triggered signal is then emitted by
        // name.
        QMetaObject::invokeMethod(menu, "itemAt",
            Q_RETURN_ARG(QQuickItem *, reinterpret_cast<QQuickItem *&>(entry)), Q_ARG(int, i));
        texts << entry->property("text").toString();
        QMetaObject::invokeMethod(entry, "triggered");
    }
    // The menu holds exactly two entries, in this order, and triggering them calls close then hide
    // after the earlier settings call.
    QCOMPARE(texts, (QStringList {u"Fechar painel"_s, u"Ocultar agora"_s}));
    QCOMPARE(calls, (QStringList {u"settings"_s, u"close"_s, u"hide"_s}));
}

void tst_ShellContentView::coverTintFollowsPlaybackAndTheMusicTab()
{
    m_modules.push_back(std::make_unique<TestTabModule>(u"home"_s, u"Início"_s, u"house.fill"_s));
    m_modules.push_back(
        std::make_unique<TestTabModule>(u"musica"_s, u"Música"_s, u"music.note"_s, m_music.get()));
    // The tint is set before playback so only the playing state and the preferences decide whether
    // the pill is tinted.
    m_music->setArtworkTint(CoverRGB(0.8, 0.3, 0.2));
    playMusic(true);
    show({m_modules[0].get(), m_modules[1].get()});

    const auto pillTint = [&] { return item(u"pillTint"_s); };
    QVERIFY(pillTint());
    // Pausing keeps the model's colour but must remove the tint layer.
    playMusic(false); // the model keeps its colour, but nothing plays
    QTRY_VERIFY(!pillTint());
    playMusic(true);
    QTRY_VERIFY(pillTint());
    // Reduced transparency removes the tint even while music plays; it is turned back on before
    // the panel checks.
    m_accessibility.setReduceTransparency(true);
    QTRY_VERIFY(!pillTint());
    m_accessibility.setReduceTransparency(false);

    openPanel(true);
    const auto wash = [&] { return item(u"panelWash"_s); };
    // No tab is stored, so the first tab, home, is the one shown, and the wash belongs to the
    // music tab only.
    QVERIFY(!wash()); // home is selected
    m_ui->setSelectedTab(ModuleID(u"musica"_s));
    QTRY_VERIFY(wash());
    // A solid surface removes the wash even on the music tab.
    m_state->setSurfaceStyle(SurfaceStylePreference::solid);
    QTRY_VERIFY(!wash());
}

void tst_ShellContentView::coverTintLayerIsMadeWhenMusicFirstPlays()
{
    m_modules.push_back(
        std::make_unique<TestTabModule>(u"musica"_s, u"Música"_s, u"music.note"_s, m_music.get()));
    m_music->setArtworkTint(CoverRGB(0.8, 0.3, 0.2));
    // Only the music module is registered, and nothing plays yet.
    show({m_modules[0].get()});

    QQuickItem *layer = item(u"pillTintLayer"_s);
    QVERIFY(layer);
    // Reads the loader-style item property; null means the layer's shapes were never loaded.
    const auto loaded = [layer] { return layer->property("item").value<QObject *>(); };
    QVERIFY(!loaded()); // nothing has played: its shapes are not loaded
    playMusic(true);
    QTRY_VERIFY(item(u"pillTint"_s));
    playMusic(false);
    QTRY_VERIFY(!item(u"pillTint"_s));
    // After playback stops the tint item is gone, but the loaded content is kept.
    QVERIFY(loaded()); // kept, so that the next song does not load it again
}

void tst_ShellContentView::surfaceFollowsThePreferences_data()
{
    using S = SurfaceStylePreference;
    using C = ClosedSurfacePreference;
    QTest::addColumn<SurfaceStylePreference>("surface");
    QTest::addColumn<ClosedSurfacePreference>("closed");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("rendering");
    // A closed pill with the solid black preference renders solid even when the panel style is
    // material.
    QTest::newRow("closed, solid black")
        << S::material << C::solidBlack << false << int(OrviEnvironment::Solid);
    // Closed with the match-panel preference, the automatic panel style renders as material.
    QTest::newRow("closed, like the panel")
        << S::automatic << C::matchPanel << false << int(OrviEnvironment::Material);
    // When open, the closed-surface preference is not expected to change the result: each open row
    // depends only on the panel style.
    QTest::newRow("open, automatic") << S::automatic << C::solidBlack << true
                                     << int(OrviEnvironment::Material);
    QTest::newRow("open, solid") << S::solid << C::matchPanel << true << int(OrviEnvironment::Solid);
    QTest::newRow("open, material") << S::material << C::solidBlack << true << int(OrviEnvironment::Material);
}

void tst_ShellContentView::surfaceFollowsThePreferences()
{
    QFETCH(SurfaceStylePreference, surface);
    QFETCH(ClosedSurfacePreference, closed);
    QFETCH(bool, open);
    QFETCH(int, rendering);
    m_modules.push_back(std::make_unique<TestTabModule>(u"notas"_s, u"Notas"_s, u"note.text"_s));
    show({m_modules[0].get()});
    // Preferences are applied after show, so the surface must follow changes, not only starting
    // values.
    m_state->setSurfaceStyle(surface);
    m_state->setClosedSurface(closed);
    openPanel(open);
    // The rendering enum is compared as an int because the data columns store it that way.
    QCOMPARE(item(u"surface"_s)->property("rendering").toInt(), rendering);
}

void tst_ShellContentView::outsideTextIsPlain()
{
    // Markup in a title makes any text item that renders rich or automatic text visibly differ
    // from plain text.
    m_modules.push_back(std::make_unique<TestTabModule>(u"home"_s, u"<b>Início</b>"_s, u"house.fill"_s));
    show({m_modules[0].get()});
    openPanel(true);
    // A breadth-first walk of the visual tree; indexing instead of iterators because the list
    // grows while it is walked.
    QList<QQuickItem *> all {qobject_cast<QQuickItem *>(m_view->rootObject())};
    for (int i = 0; i < all.size(); ++i)
        all += all[i]->childItems();
    int checked = 0;
    for (QQuickItem *text : all) {
        // Only non-empty text items are checked, so hidden placeholders do not count.
        if (!text->inherits("QQuickText") || text->property("text").toString().isEmpty())
            continue;
        QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
        ++checked;
    }
    // At least one text item must have been checked, or the walk found nothing.
    QVERIFY(checked > 0);
}

void tst_ShellContentView::keepsScreenshots()
{
    m_modules.push_back(std::make_unique<TestTabModule>(u"home"_s, u"Início"_s, u"house.fill"_s));
    m_modules.push_back(
        std::make_unique<TestTabModule>(u"notas"_s, u"Notas"_s, u"note.text"_s, m_notesModel.get()));
    m_modules.push_back(
        std::make_unique<TestTabModule>(u"musica"_s, u"Música"_s, u"music.note"_s, m_music.get()));
    // Registered here, not through show, so it can be disabled before the view first loads and the
    // closed pill starts idle.
    m_registry->registry().registerModule(m_modules[2].get());
    m_registry->registry().setEnabled(false, u"musica"_s);

    SimClock clock;
    SimMainQueue queue(clock);
    IslandActivityModel island(*m_music, m_registry->registry(), queue);
    m_state->setIsland(&island);
    m_state->setCollapsedSize(IslandGeometry::collapsedSize({}));
    show({m_modules[0].get(), m_modules[1].get()}, 640, 380);
    // Lets pending events run once so the first screenshot shows the pill after its first frame.
    QTest::qWait(0);
    saveShot(u"pill-closed-idle.png"_s, QSize(240, 60));

    // Music: a sim track and its cover; the music module on, so the pill takes the cover's tint.
    m_registry->registry().setEnabled(true, u"musica"_s);
    m_music->setTrack(NowPlayingTrack {.title = u"Canção de teste"_s,
        .artist = u"Artista"_s,
        .duration = 200.0,
        .sourceBundleID = u"com.spotify.client"_s});
    m_music->setArtwork(makeCover());
    m_music->setArtworkTint(CoverRGB(0.75, 0.32, 0.22));
    playMusic(true);
    // Delivers the new playback state to the island model before its activity is read.
    queue.runPending();
    QVERIFY(island.musicPlaying());
    // The island's own activity decides the segments, as the shell coordinator would.
    const QList<IslandSegment> segments = IslandGeometry::visibleSegments(island.activity(), false);
    m_state->setIslandSegments(segments);
    m_state->setCollapsedSize(IslandGeometry::collapsedSize(segments));
    QTRY_COMPARE(item(u"segment_music"_s)->opacity(), 1.0);
    // Polled until the tint has fully faded in, so the screenshot is not caught mid-fade.
    QTRY_VERIFY(item(u"pillTint"_s) && item(u"pillTint"_s)->opacity() == 1.0);
    QTRY_VERIFY(item(u"coverImage"_s) && item(u"coverImage"_s)->isVisible());
    saveShot(u"pill-closed-music.png"_s, QSize(240, 60));

    // Open, two tabs (music off again), the notes tab selected.
    m_registry->registry().setEnabled(false, u"musica"_s);
    m_ui->setSelectedTab(ModuleID(u"notas"_s));
    openPanel(true);
    // Each of these waits for a fade to finish so the screenshot shows the settled panel.
    QTRY_COMPARE(item(u"expandedLayer"_s)->opacity(), 1.0);
    QTRY_VERIFY(item(u"tabText"_s) && item(u"tabText"_s)->opacity() > 0);
    QTRY_COMPARE(item(u"tabLoader"_s)->opacity(), 1.0);
    saveShot(u"panel-open-two-tabs.png"_s, QSize(560, 360));
}

QTEST_MAIN(tst_ShellContentView)
#include "tst_ShellContentView.moc"
