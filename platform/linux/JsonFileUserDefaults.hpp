#pragma once

// The user defaults kept in one JSON file (mode 0600). Changes made within one turn of the main
// queue become one atomic write, done on a background thread; the last one is waited for when
// the defaults go away (at quit).
// The file is never lost to a failure: one that cannot be read (or is larger than 1 MiB) is left
// as it is, the defaults start empty and nothing is written until a later read succeeds; one that
// is not ours to read is set aside under a dated name (the newest three are kept) and the defaults
// start empty. A file that is a symbolic link is written through to its target.

#include "core/Settings/SettingsFileProblem.hpp"
#include "core/Settings/UserDefaults.hpp"
#include "platform/MainQueue.hpp"

#include <QVariantMap>
#include <expected>
#include <functional>
#include <memory>
#include <optional>

namespace orvi {

class Clock;

class JsonFileUserDefaults final : public UserDefaults {
public:
    static constexpr qint64 maxFileSize = 1 << 20;
    static constexpr int keptCorruptCopies = 3;

    using ProblemSink = std::function<void(const SettingsFileProblem &)>;
    // The file's bytes, nothing when there is no file, or why it cannot be read.
    using ReadResult = std::expected<std::optional<QByteArray>, SettingsFileProblem>;
    using Reader = std::function<ReadResult(const QString &path)>;
    // Runs on the background thread; the error is a short reason without the contents.
    using Writer = std::function<std::expected<void, QString>(const QString &path, const QByteArray &bytes)>;

    // Problems reach `onProblem` on the main thread. An empty reader or writer means the file's
    // own (readFile, writeFile).
    JsonFileUserDefaults(QString filePath, MainQueue &mainQueue, Clock &clock, ProblemSink onProblem = {},
        Reader read = {}, Writer write = {});
    // Writes what is still waiting and waits for it.
    ~JsonFileUserDefaults() override;

    QVariant value(const QString &key) const override { return m_values.value(key); }
    void setValue(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;
    QStringList keys() const override { return m_values.keys(); }

    QString filePath() const { return m_path; }
    // Writes any change still waiting now and returns once it is on disk (or has failed).
    void flush();

    // At most maxFileSize bytes are ever read: a larger file is reported without reading it.
    static ReadResult readFile(const QString &path);
    // Creates the folder 0700 when missing (an existing one keeps its mode) and replaces the file
    // atomically with mode 0600; a symbolic link is followed and stays.
    static std::expected<void, QString> writeFile(const QString &path, const QByteArray &bytes);

    // The file's text for these values (exposed for tests of the format).
    static QByteArray encode(const QVariantMap &values);
    static std::optional<QVariantMap> decode(const QByteArray &bytes);

private:
    struct Background;

    bool readInto(QVariantMap &values, bool reportUnreadable);
    QString setAside();
    void changed(const QString &key, const QVariant &value);
    void writeNow();
    void reportFailures();

    QString m_path;
    MainQueue &m_mainQueue;
    Clock &m_clock;
    ProblemSink m_onProblem;
    Reader m_read;
    QVariantMap m_values;
    // While the file cannot be read, the changes since launch (an invalid value removes the key),
    // laid over what a later read finds.
    bool m_blocked = false;
    QVariantMap m_blockedChanges;
    bool m_dirty = false;
    WorkItem m_scheduled;
    std::unique_ptr<Background> m_background;
};

} // namespace orvi
