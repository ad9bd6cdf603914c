// A large note in the notes tab's editor, as a user meets it: the real tab over the real notes
// model on a real temporary folder, in a window on the display. For a 1 MB and a 2 MB note of
// Portuguese Markdown it prints the longest main-thread stall (and the longest the main thread was
// busy, which a loaded machine does not inflate) while the note opens, while the tab is shown again
// with it open (the panel makes the tab's view anew each time), and while a key is typed at its
// end. The goal is no stall over 50 ms for a 1 MB note: Qt 6.4's editor lays out on this thread
// whatever it is given, so the note goes in a slice of lines at a time. Run by scripts/bench, never
// by ctest.

#include "app/Notes/NotesModel.hpp"
#include "app/QmlModule.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/linux/DiskNoteFiles.hpp"
#include "platform/linux/QtMainQueue.hpp"
#include "platform/linux/SystemClock.hpp"
#include "platform/linux/ThreadWorkQueue.hpp"
#include "platform/sim/SimFileManager.hpp"
#include "platform/sim/SimFilePanels.hpp"
#include "support/NoteFixtures.hpp"
#include "support/StallProbe.hpp"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickView>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <memory>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

QTextStream out(stdout);

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename Pred> bool spinUntil(Pred pred, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!pred()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

struct Figures {
    double stallMs = 0;
    double busyMs = 0;
    int longBusyTurns = 0;
    double readyMs = 0;
};

// Runs `step`, then turns the loop until `done` holds and a few frames have been drawn.
template <typename Step, typename Done> Figures measure(Step step, Done done)
{
    bench::StallProbe stall;
    bench::BusyProbe busy;
    stall.start();
    busy.start();
    QElapsedTimer ready;
    ready.start();
    step();
    if (!spinUntil(done, 60'000))
        qFatal("the editor never showed the note");
    const double readyMs = ready.nsecsElapsed() / 1e6;
    spin(300);
    stall.stop();
    busy.stop();
    return {stall.longestStallMs(), busy.longestBusyMs(), busy.longBusyTurns(), readyMs};
}

void report(const QString &what, const Figures &f)
{
    out << what << u": longest stall "_s << QString::number(f.stallMs, 'f', 1) << u" ms (main thread busy "_s
        << QString::number(f.busyMs, 'f', 1) << u" ms at most, over 50 ms "_s << f.longBusyTurns
        << u" times), whole text in the editor after "_s << QString::number(f.readyMs, 'f', 0) << u" ms"_s
        << Qt::endl;
}

struct Tab {
    QQmlEngine &engine;
    QQuickView &window;
    NotesModel &model;
    std::unique_ptr<QQuickItem> item;

    // Made the way the panel makes it each time the tab shows: a new view over the one model.
    void show()
    {
        QQmlComponent component(&engine, QUrl(u"qrc:/qt/qml/Orvi/Notes/qml/NotesTabView.qml"_s));
        QObject *object = component.isReady() ? component.createWithInitialProperties(
                              {{u"viewModel"_s, QVariant::fromValue<QObject *>(&model)}})
                                              : nullptr;
        item.reset(qobject_cast<QQuickItem *>(object));
        if (!item)
            qFatal("no notes tab: %s", qPrintable(component.errorString()));
        item->setParentItem(window.rootObject());
        QQmlProperty(item.get(), u"anchors.fill"_s).write(QVariant::fromValue(window.rootObject()));
    }
    void hide()
    {
        item.reset();
        spin(100);
    }
    QQuickItem *editor() const { return item->findChild<QQuickItem *>(u"noteEditor"_s); }
    qsizetype editorLength() const
    {
        QQuickItem *e = editor();
        return e ? e->property("length").toInt() : -1;
    }
};

void largeNote(
    QQmlEngine &engine, QQuickView &window, const QString &root, const QString &label, qsizetype bytes)
{
    const QString folder = root + u'/' + label;
    QDir().mkpath(folder);
    QRandomGenerator random(20261216);
    const QByteArray text = bench::markdownNote(random, bytes, false, u"Diário"_s);
    {
        QFile file(folder + u"/Diário.md"_s);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write the note");
        QFile other(folder + u"/Compras.md"_s);
        if (!other.open(QIODevice::WriteOnly) || other.write("# Compras\nleite\n") < 0)
            qFatal("cannot write the note");
    }
    const qsizetype length = QString::fromUtf8(text).size();

    SystemClock clock;
    QObject context;
    QtMainQueue mainQueue {&context};
    DiskNoteFiles files {clock};
    SimFileManager fileManager;
    SimFilePanels filePanels;
    MemoryUserDefaults defaults;
    ThreadWorkQueue worker;
    defaults.setString(NotesModel::folderKey, folder);
    NotesModel model(defaults,
        NotesServices {
            files, fileManager, filePanels, mainQueue, clock, folder + u"/dados"_s, u"/"_s, {}, &worker});
    QQmlEngine::setObjectOwnership(&model, QQmlEngine::CppOwnership);
    model.activate();
    spinUntil([&] { return model.notes().size() == 2; }, 60'000);

    Tab tab {engine, window, model, {}};
    // As a user gets there: the tab on screen, then a note chosen.
    tab.show();
    spin(500);
    report(label + u" note, opened with no note open"_s,
        measure([&] { model.select(u"Diário.md"_s); }, [&] { return tab.editorLength() == length; }));
    model.select(u"Compras.md"_s);
    spin(500);
    report(label + u" note, opened from another note"_s,
        measure([&] { model.select(u"Diário.md"_s); }, [&] { return tab.editorLength() == length; }));
    tab.hide();
    report(label + u" note, tab shown again with it open"_s,
        measure([&] { tab.show(); }, [&] { return tab.editorLength() == length; }));
    QQuickItem *editor = tab.editor();
    editor->forceActiveFocus();
    QQmlProperty::write(editor, u"cursorPosition"_s, length);
    spin(300);
    report(label + u" note, a key typed at its end"_s,
        measure(
            [&] {
                QMetaObject::invokeMethod(editor, "insert", Q_ARG(int, int(length)), Q_ARG(QString, u"x"_s));
            },
            [&] { return model.editorText().size() == length + 1; }));
    model.select(u"Compras.md"_s);
    tab.hide();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid())
        qFatal("no temporary folder");
    QQuickView window;
    QQmlEngine &engine = *window.engine();
    QmlModule::install(engine);
    QQmlComponent rootComponent(&engine);
    rootComponent.setData("import QtQuick\nItem {}", QUrl());
    window.setContent(QUrl(), &rootComponent, rootComponent.create());
    window.setResizeMode(QQuickView::SizeRootObjectToView);
    window.resize(720, 460);
    window.setColor(Qt::black);
    window.show();
    spinUntil([&] { return window.isExposed(); }, 10'000);
    spin(500);

    bench::StallProbe idle;
    bench::BusyProbe idleBusy;
    idle.start();
    idleBusy.start();
    spin(2000);
    idle.stop();
    idleBusy.stop();
    out << u"idle event loop with the window for 2 s: longest stall "_s
        << QString::number(idle.longestStallMs(), 'f', 1) << u" ms (main thread busy "_s
        << QString::number(idleBusy.longestBusyMs(), 'f', 1) << u" ms at most)"_s << Qt::endl;
    largeNote(engine, window, root.path(), u"1 MB"_s, 1'100'000);
    largeNote(engine, window, root.path(), u"2 MB"_s, 1'950'000);
    return 0;
}
