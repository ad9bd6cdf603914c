/*
 * Holds files by name in a sorted map. write stamps each file with the clock's current time, while
 * plant takes any date and bypasses the write counter. setAside renames a file with the aside
 * suffix and then prunes the set-aside copies to the newest keptAside.
 */
#pragma once

// A record folder in memory: files carry the sim clock's time of writing, and a test may plant
// any bytes or date.

#include "platform/Clock.hpp"
#include "platform/RecordFolder.hpp"

#include <QMap>
#include <algorithm>

namespace orvi {

class SimRecordFolder final : public RecordFolder {
public:
    explicit SimRecordFolder(const Clock &clock)
        : m_clock(clock)
    {
    }

    std::optional<QByteArray> read(const QString &name, qint64 maxBytes) override
    {
        ++m_reads;
        const auto it = m_files.constFind(name);
        // A file over maxBytes reads as absent, like a missing one: with maxBytes 10, an 11-byte
        // file gives nullopt and a 10-byte one is returned.
        if (it == m_files.cend() || it->bytes.size() > maxBytes)
            return std::nullopt;
        return it->bytes;
    }
    bool write(const QString &name, const QByteArray &bytes) override
    {
        ++m_writes;
        // Writing always succeeds and replaces any file of that name.
        m_files.insert(name, {bytes, m_clock.now()});
        return true;
    }
    void remove(const QString &name) override { m_files.remove(name); }
    void setAside(const QString &name) override
    {
        if (!m_files.contains(name))
            return;
        // An earlier aside copy under the same name is replaced.
        m_files.insert(name + asideSuffix.toString(), m_files.take(name));
        QList<QString> aside;
        for (auto it = m_files.cbegin(); it != m_files.cend(); ++it)
            if (it.key().endsWith(asideSuffix))
                aside.append(it.key());
        // Newest first; equal times keep the map's name order. With keptAside 2 and three aside
        // files, the oldest one is removed.
        std::stable_sort(aside.begin(), aside.end(),
            [this](const QString &a, const QString &b) { return m_files[a].modified > m_files[b].modified; });
        for (qsizetype i = keptAside; i < aside.size(); ++i)
            m_files.remove(aside[i]);
    }
    QList<RecordFileInfo> list() const override
    {
        QList<RecordFileInfo> infos;
        for (auto it = m_files.cbegin(); it != m_files.cend(); ++it)
            infos.append({it.key(), it->bytes.size(), it->modified});
        return infos;
    }

    // For tests.
    void plant(const QString &name, const QByteArray &bytes, const QDateTime &modified)
    {
        m_files.insert(name, {bytes, modified});
    }
    bool contains(const QString &name) const { return m_files.contains(name); }
    QByteArray bytes(const QString &name) const { return m_files.value(name).bytes; }
    qsizetype fileCount() const { return m_files.size(); }
    int reads() const { return m_reads; }
    int writes() const { return m_writes; }

private:
    struct File {
        QByteArray bytes;
        QDateTime modified;
    };
    const Clock &m_clock;
    QMap<QString, File> m_files;
    int m_reads = 0;
    int m_writes = 0;
};

} // namespace orvi
