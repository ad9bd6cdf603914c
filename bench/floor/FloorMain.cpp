// The floor the benchmarks measure Orvi against: the least a Qt Quick program does to show a pill,
// one QML window holding a black rounded rectangle, and, with --playing, the same pill with five
// bars dancing as a plain QML program would animate them.
// Usage: orvi-floor [--playing]

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QUrl>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    const bool playing = QCoreApplication::arguments().contains(u"--playing"_s);
    engine.load(
        QUrl(playing ? u"qrc:/qt/qml/OrviFloor/PlayingPill.qml"_s : u"qrc:/qt/qml/OrviFloor/Pill.qml"_s));
    if (engine.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}
