/*
 * Keeps settings in memory and saves them as one JSON object on a background thread. Each change
 * marks the values dirty and schedules writeNow on the main queue with no delay, so changes made
 * in one turn leave as one write. Background keeps only the newest bytes, writes them through the
 * Writer and queues failures back to reportFailures. A file that cannot be read when the object is
 * built blocks writing: changes are recorded and laid over the file once a later read succeeds. A
 * file that does not parse is renamed aside, and the settings start empty.
 */
#include "platform/linux/JsonFileUserDefaults.hpp"

#include "platform/linux/AtomicFile.hpp"

#include "platform/Clock.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Bytes have no JSON form: they are written as {"$data": base64}. Integers are JSON numbers
// without a fraction; a stored integral double therefore reads back as an integer, which the
// typed getters convert back without loss.
const QString dataTag = u"$data"_s;
// Up to 2^53 every integer is exact in a double; 3.0 reads back as qint64 3, while 1e20 stays a
// double.
constexpr double maxExactInteger = 9007199254740992.0; // 2^53
const QString corruptInfix = u".corrupt-"_s;

QJsonValue toJson(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        // For example, the bytes "hi" are stored as {"$data": "aGk="}.
        return QJsonObject {{dataTag, QString::fromLatin1(v.toByteArray().toBase64())}};
    case QMetaType::QVariantMap: {
        QJsonObject o;
        const QVariantMap map = v.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            o.insert(it.key(), toJson(it.value()));
        return o;
    }
    case QMetaType::QStringList:
        // A string list is written as a plain array and reads back as a QVariantList of strings.
        return QJsonArray::fromStringList(v.toStringList());
    case QMetaType::QVariantList: {
        QJsonArray a;
        for (const QVariant &item : v.toList())
            a.append(toJson(item));
        return a;
    }
    default:
        return QJsonValue::fromVariant(v);
    }
}

QVariant fromJson(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Bool:
        return v.toBool();
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // Both tests are needed: 2.5 fails the fraction test, and an integral value above 2^53
        // fails the range test, so neither is turned into qint64.
        if (std::trunc(d) == d && std::fabs(d) <= maxExactInteger)
            return QVariant(static_cast<qint64>(d));
        return d;
    }
    case QJsonValue::Array: {
        QVariantList list;
        for (const QJsonValue &item : v.toArray())
            list.append(fromJson(item));
        return list;
    }
    case QJsonValue::Object: {
        const QJsonObject o = v.toObject();
        // Only an object whose single member is "$data" holding a string reads back as bytes; any
        // other object becomes a map.
        if (o.size() == 1 && o.contains(dataTag) && o.value(dataTag).isString())
            return QByteArray::fromBase64(o.value(dataTag).toString().toLatin1());
        QVariantMap map;
        for (auto it = o.begin(); it != o.end(); ++it)
            map.insert(it.key(), fromJson(it.value()));
        return map;
    }
    default:
        // Null and undefined give an invalid QVariant, which decode leaves out.
        return {};
    }
}

// Qt's JSON reader drops a U+FEFF that opens a string; written as an escape it is kept. Only the
// marks inside strings are escaped: one before the document stays the byte-order mark it is.
QByteArray escapeByteOrderMarks(const QByteArray &json)
{
    // The UTF-8 bytes of U+FEFF.
    static const QByteArray mark("\xef\xbb\xbf");
    if (!json.contains(mark))
        return json;
    QByteArray out;
    out.reserve(json.size() + json.size() / 4);
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        // An escape is copied with the character after it, so an escaped quote never toggles
        // inString.
        if (inString && c == '\\' && i + 1 < json.size()) {
            out += c;
            out += json[++i];
            continue;
        }
        if (c == '"')
            inString = !inString;
        if (inString && c == mark[0] && QByteArrayView(json).sliced(i).startsWith(mark)) {
            out += "\\ufeff";
            // The loop's own ++i then moves past the mark's last byte.
            i += mark.size() - 1;
            continue;
        }
        out += c;
    }
    return out;
}

// Where the bytes go: the target of a symbolic link (so that the link stays), else the path.
QString resolvedPath(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    // A dangling link has no canonical path; its target is used as written, so the write goes to
    // the place the link names.
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}
} // namespace

// The writes waiting for the background thread: only the newest bytes matter, so a newer write
// replaces one not yet started. Failures go back to the main thread through `context`.
struct JsonFileUserDefaults::Background {
    Background(QString path, Writer write)
        : path(std::move(path))
        , write(std::move(write))
        , thread([this] { run(); })
    {
    }
    // The thread returns only when nothing is pending, so bytes already submitted are written
    // before the join finishes.
    ~Background()
    {
        {
            std::lock_guard guard(lock);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }

    void submit(QByteArray bytes)
    {
        {
            std::lock_guard guard(lock);
            // Bytes not yet taken by the thread are replaced, so only the newest state is written.
            pending = std::move(bytes);
        }
        wake.notify_all();
    }

    void waitUntilIdle()
    {
        std::unique_lock guard(lock);
        // Returns once no bytes wait and no write is running.
        idle.wait(guard, [this] { return !pending && !writing; });
    }

    QStringList takeFailures()
    {
        std::lock_guard guard(lock);
        return std::exchange(failures, {});
    }

    void run()
    {
        std::unique_lock guard(lock);
        for (;;) {
            wake.wait(guard, [this] { return pending || stopping; });
            if (!pending)
                return;
            // The lock is released during the write, so submit can queue newer bytes without
            // waiting for the disk.
            const QByteArray bytes = *std::exchange(pending, std::nullopt);
            writing = true;
            guard.unlock();
            const auto written = write(path, bytes);
            guard.lock();
            writing = false;
            if (!written) {
                failures << written.error();
                // The queued call runs on the thread that owns `context`; the failures stay in the
                // list until takeFailures collects them.
                if (onFailure)
                    QMetaObject::invokeMethod(&context, onFailure, Qt::QueuedConnection);
            }
            // When newer bytes arrived during the write, the loop writes them before anyone is
            // told it is idle.
            if (!pending)
                idle.notify_all();
        }
    }

    const QString path;
    const Writer write;
    std::function<void()> onFailure;
    QObject context;
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable idle;
    std::optional<QByteArray> pending;
    bool writing = false;
    bool stopping = false;
    QStringList failures;
    // Started last, once everything it reads exists.
    std::thread thread;
};

JsonFileUserDefaults::JsonFileUserDefaults(
    QString filePath, MainQueue &mainQueue, Clock &clock, ProblemSink onProblem, Reader read, Writer write)
    : m_path(std::move(filePath))
    , m_mainQueue(mainQueue)
    , m_clock(clock)
    , m_onProblem(std::move(onProblem))
    , m_read(read ? std::move(read) : Reader(&JsonFileUserDefaults::readFile))
    , m_background(std::make_unique<Background>(m_path, write ? std::move(write) : Writer(&writeFile)))
{
    // Failures on the background thread reach reportFailures through this.
    m_background->onFailure = [this] { reportFailures(); };
    // Only a failed read blocks writing; a missing file, or one set aside as corrupt, starts empty
    // and unblocked.
    m_blocked = !readInto(m_values, true);
}

JsonFileUserDefaults::~JsonFileUserDefaults()
{
    // Writes any change still waiting and reports its failures before the thread is stopped.
    flush();
}

QByteArray JsonFileUserDefaults::encode(const QVariantMap &values)
{
    QJsonObject o;
    for (auto it = values.begin(); it != values.end(); ++it)
        o.insert(it.key(), toJson(it.value()));
    return escapeByteOrderMarks(QJsonDocument(o).toJson(QJsonDocument::Indented));
}

std::optional<QVariantMap> JsonFileUserDefaults::decode(const QByteArray &bytes)
{
    QJsonParseError error {};
    // The same escaping is applied before parsing, so a mark that opens a string in the file is
    // kept.
    const QJsonDocument doc = QJsonDocument::fromJson(escapeByteOrderMarks(bytes), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    QVariantMap values;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QVariant v = fromJson(it.value());
        // Null values are dropped rather than stored as invalid entries.
        if (v.isValid())
            values.insert(it.key(), v);
    }
    return values;
}

JsonFileUserDefaults::ReadResult JsonFileUserDefaults::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Failing to open a file that is not there means no settings yet, not a problem.
        if (!QFileInfo::exists(path))
            return std::nullopt;
        return std::unexpected(SettingsFileProblem::unreadable(file.errorString()));
    }
    const auto tooLarge = [](qint64 size) { return std::unexpected(SettingsFileProblem::tooLarge(size)); };
    if (file.size() > maxFileSize)
        return tooLarge(file.size());
    // The file may grow after the size was read: one byte past the limit tells.
    QByteArray bytes = file.read(maxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return std::unexpected(SettingsFileProblem::unreadable(file.errorString()));
    // A file that grew past the limit after the size check is refused just the same.
    if (bytes.size() > maxFileSize)
        return tooLarge(bytes.size());
    return bytes;
}

std::expected<void, QString> JsonFileUserDefaults::writeFile(const QString &path, const QByteArray &bytes)
{
    // The folder is made private (0700) before the file is written with mode 0600.
    if (auto folder = AtomicFile::ensureFolder(QFileInfo(path).absolutePath(), 0700); !folder)
        return folder;
    return AtomicFile::write(resolvedPath(path), bytes, 0600);
}

bool JsonFileUserDefaults::readInto(QVariantMap &values, bool reportUnreadable)
{
    const ReadResult read = m_read(m_path);
    if (!read) {
        if (reportUnreadable && m_onProblem)
            m_onProblem(read.error());
        return false;
    }
    // A missing file gives empty values and counts as a success.
    if (!*read) {
        values.clear();
        return true;
    }
    if (auto decoded = decode(**read)) {
        values = std::move(*decoded);
        return true;
    }
    // An unparseable file is renamed aside. If the rename fails, the read counts as failed, so the
    // file is kept and writing stays blocked. The problem is reported then only when
    // reportUnreadable is set, while a successful set-aside is always reported.
    const QString aside = setAside();
    if (aside.isEmpty()) {
        if (reportUnreadable && m_onProblem)
            m_onProblem(SettingsFileProblem::corrupt({}));
        return false;
    }
    if (m_onProblem)
        m_onProblem(SettingsFileProblem::corrupt(aside));
    values.clear();
    return true;
}

// Renames the file (a link's target) with the date, drops the oldest copies beyond the kept
// three, and gives the copy's name (empty when the rename failed).
QString JsonFileUserDefaults::setAside()
{
    const QFileInfo target(resolvedPath(m_path));
    const QString stem
        = target.fileName() + corruptInfix + m_clock.now().toUTC().toString(u"yyyy-MM-dd'T'HHmmss'Z'"_s);
    QDir folder = target.absoluteDir();
    QString name = stem;
    // A name already taken in the same second gets -2, -3 and so on.
    for (int n = 2; folder.exists(name); ++n)
        name = stem + u'-' + QString::number(n);
    if (!QFile::rename(target.absoluteFilePath(), folder.filePath(name)))
        return {};
    // Names sort by their date; links are never followed nor removed.
    const QStringList copies = folder.entryList({target.fileName() + corruptInfix + u'*'},
        QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System, QDir::Name);
    // Copies are sorted oldest first; with five copies and keptCorruptCopies at three, the first
    // two are removed.
    for (qsizetype i = 0; i + keptCorruptCopies < copies.size(); ++i)
        folder.remove(copies[i]);
    return name;
}

void JsonFileUserDefaults::setValue(const QString &key, const QVariant &value)
{
    // An invalid value means the key is removed.
    if (!value.isValid()) {
        remove(key);
        return;
    }
    m_values.insert(key, value);
    changed(key, value);
}

void JsonFileUserDefaults::remove(const QString &key)
{
    // While writing is blocked, removing a key not in memory is still recorded, because the unread
    // file may hold it.
    if (m_values.remove(key) > 0 || m_blocked)
        changed(key, QVariant());
}

void JsonFileUserDefaults::changed(const QString &key, const QVariant &value)
{
    // An invalid value recorded here stands for a removal when the changes are laid over the file.
    if (m_blocked)
        m_blockedChanges.insert(key, value);
    m_dirty = true;
    // A write is scheduled only when none is pending, so many changes in one turn share one write.
    if (m_scheduled.isCancelled())
        m_scheduled = m_mainQueue.after(0, [this] { writeNow(); });
}

void JsonFileUserDefaults::writeNow()
{
    // Cancelling lets a direct call from flush replace the scheduled one, and lets the next change
    // schedule a new write.
    m_scheduled.cancel();
    if (!m_dirty)
        return;
    if (m_blocked) {
        // Writing waits for a read that succeeds; what it finds is kept under this run's changes.
        QVariantMap found;
        // Still unreadable: the object stays dirty and blocked, and the next change or flush tries
        // again.
        if (!readInto(found, false))
            return;
        for (auto it = m_blockedChanges.begin(); it != m_blockedChanges.end(); ++it) {
            if (it.value().isValid())
                found.insert(it.key(), it.value());
            else
                found.remove(it.key());
        }
        m_values = std::move(found);
        m_blockedChanges.clear();
        m_blocked = false;
    }
    m_dirty = false;
    // Encoding happens on the main thread; only the disk write happens on the background thread.
    m_background->submit(encode(m_values));
}

void JsonFileUserDefaults::flush()
{
    writeNow();
    // Waiting for the thread to become idle means any failures of this write are collected and
    // reported below.
    m_background->waitUntilIdle();
    reportFailures();
}

void JsonFileUserDefaults::reportFailures()
{
    for (const QString &reason : m_background->takeFailures()) {
        if (m_onProblem)
            m_onProblem(SettingsFileProblem::writeFailed(reason));
    }
}

} // namespace orvi
