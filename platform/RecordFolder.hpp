#pragma once

// A private folder of small record files, each written whole: reads, atomic writes (0600 files
// in a 0700 folder that is made on first write), a listing with sizes and dates, removal, and
// setting a damaged record aside. Names are bare file names; symbolic links are never followed.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace orvi {

struct RecordFileInfo {
    QString name;
    qint64 bytes = 0;
    QDateTime modified; // invalid when unknown

    friend bool operator==(const RecordFileInfo &, const RecordFileInfo &) = default;
};

class RecordFolder {
public:
    // How many set-aside records are kept, newest first.
    static constexpr int keptAside = 3;
    static constexpr QStringView asideSuffix = u".corrupt";

    virtual ~RecordFolder() = default;
    // Nothing when the file is missing, unreadable, not a plain file or larger than `maxBytes`.
    virtual std::optional<QByteArray> read(const QString &name, qint64 maxBytes) = 0;
    virtual bool write(const QString &name, const QByteArray &bytes) = 0;
    virtual void remove(const QString &name) = 0;
    // Renamed to name + asideSuffix; only the newest `keptAside` such files stay.
    virtual void setAside(const QString &name) = 0;
    // Plain files, hidden ones included, in the folder's own order; empty when it cannot be listed.
    virtual QList<RecordFileInfo> list() const = 0;
};

} // namespace orvi
