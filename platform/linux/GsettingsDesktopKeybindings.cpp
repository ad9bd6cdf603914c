#include "platform/linux/GsettingsDesktopKeybindings.hpp"

#include "core/System/GVariantText.hpp"

#include "platform/linux/ProcessRunner.hpp"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

#include <array>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

using ReadResult = std::expected<std::optional<DesktopKeybinding>, DesktopKeybindingError>;
using WriteResult = std::expected<void, DesktopKeybindingError>;

const QString kEntry = GnomeKeybinding::entrySchema + u':' + GnomeKeybinding::path;

// The programs' paths.
struct Tools {
    QString gsettings;
    QString dconf;
};

// One run: its output on success, none when it failed or did not end in time.
std::optional<QString> run(const QString &program, const QStringList &arguments, const QByteArray &input = {})
{
    ProcessRequest request;
    request.executable = program;
    request.arguments = arguments;
    request.timeout = GsettingsDesktopKeybindings::runTimeout;
    request.input = input;
    const ProcessOutput out = ProcessRunner::runBlocking(request);
    if (out.launchError || out.timedOut || out.status != 0)
        return std::nullopt;
    return out.stdout;
}

std::optional<QString> gsettings(const QString &program, const QStringList &arguments)
{
    return run(program, arguments);
}

std::expected<QStringList, DesktopKeybindingError> readList(const QString &program)
{
    const std::optional<QString> text
        = gsettings(program, {u"get"_s, GnomeKeybinding::listSchema, GnomeKeybinding::listKey});
    const std::optional<QStringList> list = text ? GVariantText::parseStringArray(*text) : std::nullopt;
    if (!list)
        return std::unexpected(DesktopKeybindingError::unavailable);
    return *list;
}

// A string key of Orvi's entry, its GVariant quotes undone.
std::optional<QString> readEntryKey(const QString &program, const QString &key)
{
    const std::optional<QString> text = gsettings(program, {u"get"_s, kEntry, key});
    return text ? GVariantText::parseString(*text) : std::nullopt;
}

ReadResult readNow(const QString &program)
{
    const auto list = readList(program);
    if (!list)
        return std::unexpected(list.error());
    if (!list->contains(GnomeKeybinding::path))
        return std::nullopt;
    DesktopKeybinding binding;
    for (const auto &[key, field] : {std::pair {u"name"_s, &binding.name},
             std::pair {u"command"_s, &binding.command}, std::pair {u"binding"_s, &binding.binding}}) {
        const std::optional<QString> value = readEntryKey(program, key);
        if (!value)
            return std::unexpected(DesktopKeybindingError::unavailable);
        *field = *value;
    }
    return binding;
}

// The list with Orvi's entry: by gsettings while it fits in one argument, else by dconf, which
// reads it from its standard input as a key file (values in GVariant's text form).
WriteResult writeList(const Tools &tools, const QStringList &list)
{
    const QString text = GVariantText::stringArray(list);
    if (text.toUtf8().size() <= GsettingsDesktopKeybindings::maxArgumentBytes)
        return gsettings(
                   tools.gsettings, {u"set"_s, GnomeKeybinding::listSchema, GnomeKeybinding::listKey, text})
            ? WriteResult()
            : std::unexpected(DesktopKeybindingError::unavailable);
    const QByteArray keyFile = "[/]\n" + GnomeKeybinding::listKey.toUtf8() + '=' + text.toUtf8() + '\n';
    return run(tools.dconf, {u"load"_s, GnomeKeybinding::listFolder}, keyFile)
        ? WriteResult()
        : std::unexpected(DesktopKeybindingError::listTooLong);
}

WriteResult writeNow(const Tools &tools, const DesktopKeybinding &binding)
{
    const QString &program = tools.gsettings;
    const auto list = readList(program);
    if (!list)
        return std::unexpected(list.error());
    const std::array<std::pair<QString, QString>, 3> keys {
        {{u"name"_s, binding.name}, {u"command"_s, binding.command}, {u"binding"_s, binding.binding}}};
    // The entry is complete before it joins the list the settings daemon follows.
    for (const auto &[key, value] : keys) {
        if (!gsettings(program, {u"set"_s, kEntry, key, GVariantText::quoted(value)}))
            return std::unexpected(DesktopKeybindingError::unavailable);
    }
    if (!list->contains(GnomeKeybinding::path)) {
        if (const WriteResult listed = writeList(tools, *list + QStringList {GnomeKeybinding::path});
            !listed) {
            // An entry no list names is only clutter in the user's settings.
            for (const auto &[key, value] : keys)
                gsettings(program, {u"reset"_s, kEntry, key});
            return listed;
        }
    }
    // Without dconf, gsettings keeps writes in its own memory: only a fresh read tells.
    const ReadResult back = readNow(program);
    if (!back)
        return std::unexpected(back.error());
    if (*back != binding)
        return std::unexpected(DesktopKeybindingError::notSaved);
    return {};
}

// Runs `work` on a pool thread and hands its result to `done` on `owner`'s thread, unless the
// owner is gone by then.
template <typename Result>
void runOff(QObject *owner, std::function<Result()> work, std::function<void(Result)> done)
{
    auto promise = std::make_shared<QPromise<Result>>();
    auto *watcher = new QFutureWatcher<Result>(owner);
    QObject::connect(watcher, &QFutureWatcherBase::finished, owner, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        done(watcher->result());
    });
    watcher->setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)] {
        promise->addResult(work());
        promise->finish();
    });
}

} // namespace

GsettingsDesktopKeybindings::GsettingsDesktopKeybindings(QString gsettings, QString dconf, QObject *parent)
    : QObject(parent)
    , m_gsettings(std::move(gsettings))
    , m_dconf(std::move(dconf))
{
}

void GsettingsDesktopKeybindings::write(
    const DesktopKeybinding &binding, std::function<void(std::expected<void, DesktopKeybindingError>)> done)
{
    // An empty program fails to start: the answer is then "unavailable".
    runOff<WriteResult>(
        this, [tools = Tools {m_gsettings, m_dconf}, binding] { return writeNow(tools, binding); },
        std::move(done));
}

void GsettingsDesktopKeybindings::read(std::function<void(ReadResult)> done)
{
    runOff<ReadResult>(
        this, [program = m_gsettings] { return readNow(program); }, std::move(done));
}

} // namespace orvi
