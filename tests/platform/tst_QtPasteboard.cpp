// The QClipboard adapter against a real X clipboard: what we write is offered to other programs
// type by type, and what another program (xclip) owns is read back and counted as a change.

#include "VirtualDisplay.hpp"
#include "platform/linux/QtPasteboard.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

const QString transient = u"org.nspasteboard.TransientType"_s;

// xclip's output for a read of the clipboard; the event loop runs meanwhile, so that this process
// can answer when it owns the clipboard.
std::optional<QByteArray> readWithXclip(const QString &target)
{
    QProcess xclip;
    QSignalSpy finished(&xclip, &QProcess::finished);
    xclip.start(u"xclip"_s, {u"-selection"_s, u"clipboard"_s, u"-o"_s, u"-t"_s, target});
    if (!finished.wait(10'000) || xclip.exitStatus() != QProcess::NormalExit || xclip.exitCode() != 0)
        return std::nullopt;
    return xclip.readAllStandardOutput();
}

} // namespace

class tst_QtPasteboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void writeOffersEveryDeclaredType();
    void anotherOwnerIsReadAndCounted();

private:
    // Makes xclip the clipboard's owner, offering `bytes` under `type`, until it loses the clipboard.
    void ownWithXclip(const QString &type, const QByteArray &bytes);

    std::unique_ptr<QtPasteboard> m_pasteboard;
    std::vector<std::unique_ptr<QProcess>> m_owners;
};

void tst_QtPasteboard::init()
{
    m_pasteboard = std::make_unique<QtPasteboard>(QGuiApplication::clipboard());
}

void tst_QtPasteboard::cleanup()
{
    m_pasteboard.reset();
    for (const auto &owner : m_owners) {
        owner->kill();
        owner->waitForFinished(5'000);
    }
    m_owners.clear();
}

void tst_QtPasteboard::ownWithXclip(const QString &type, const QByteArray &bytes)
{
    QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    auto owner = std::make_unique<QProcess>();
    owner->start(u"xclip"_s, {u"-quiet"_s, u"-selection"_s, u"clipboard"_s, u"-t"_s, type, u"-i"_s});
    QVERIFY2(owner->waitForStarted(5'000), "xclip is missing (scripts/deps installs it)");
    owner->write(bytes);
    owner->closeWriteChannel();
    m_owners.push_back(std::move(owner));
    QVERIFY(changed.wait(10'000));
}

void tst_QtPasteboard::writeOffersEveryDeclaredType()
{
    const qint64 before = m_pasteboard->changeCount();
    const QString text = u"√2 ≈ 1,41"_s;
    const qint64 after = m_pasteboard->write({{u"text/plain"_s, text.toUtf8()}, {transient, QByteArray()}});
    QCOMPARE(after, before + 1);
    QCOMPARE(m_pasteboard->types(), QStringList({u"text/plain"_s, transient}));
    QCOMPARE(m_pasteboard->text(), text);

    // Another program sees both types, the text as UTF-8 and the marker with no bytes.
    const std::optional<QByteArray> targets = readWithXclip(u"TARGETS"_s);
    QVERIFY(targets);
    const QList<QByteArray> offered = targets->split('\n');
    QVERIFY2(offered.contains("text/plain"), targets->constData());
    QVERIFY2(offered.contains(transient.toUtf8()), targets->constData());
    QCOMPARE(readWithXclip(u"text/plain"_s), text.toUtf8());
    QCOMPARE(readWithXclip(u"UTF8_STRING"_s), text.toUtf8());
    QCOMPARE(readWithXclip(transient), QByteArray());

    // Serving those reads changed nothing: our write counted once.
    QCOMPARE(m_pasteboard->changeCount(), after);

    const qint64 second = m_pasteboard->write({{u"text/plain"_s, "2"}});
    QCOMPARE(second, after + 1);
    QCOMPARE(m_pasteboard->types(), QStringList({u"text/plain"_s}));
    QVERIFY(!m_pasteboard->data(transient));
}

void tst_QtPasteboard::anotherOwnerIsReadAndCounted()
{
    m_pasteboard->write({{u"text/plain"_s, "ours"}, {transient, QByteArray()}});
    const qint64 before = m_pasteboard->changeCount();

    ownWithXclip(u"text/plain"_s, u"olá de fora"_s.toUtf8());
    QCOMPARE(m_pasteboard->changeCount(), before + 1);
    const QStringList types = m_pasteboard->types();
    QVERIFY2(types.contains(u"text/plain"_s), qPrintable(types.join(u", ")));
    QVERIFY(!types.contains(transient));
    // The selection protocol's own targets are not contents.
    QVERIFY(!types.contains(u"TARGETS"_s));
    QVERIFY(!types.contains(u"TIMESTAMP"_s));
    QCOMPARE(m_pasteboard->text(), u"olá de fora"_s);
    QVERIFY(!m_pasteboard->data(u"image/png"_s));

    // Bytes of another type come through unchanged.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.append(QByteArray(64, '\0'));
    ownWithXclip(u"image/png"_s, png);
    QCOMPARE(m_pasteboard->changeCount(), before + 2);
    QVERIFY(m_pasteboard->types().contains(u"image/png"_s));
    QCOMPARE(m_pasteboard->data(u"image/png"_s), png);
}

int main(int argc, char **argv)
{
    VirtualDisplay display;
    if (!display.isReady()) {
        qWarning("Xvfb and openbox could not be started (scripts/deps installs them)");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    tst_QtPasteboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_QtPasteboard.moc"
