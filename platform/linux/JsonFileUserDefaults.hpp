#pragma once

// The user defaults kept in one JSON file (mode 0600), rewritten atomically on every change.
// A file that cannot be read as ours is set aside (renamed with ".corrupt") and the defaults
// start empty, so a damaged file never stops Orvi from starting.

#include "core/Settings/UserDefaults.hpp"

#include <QVariantMap>
#include <functional>

namespace orvi {

class JsonFileUserDefaults final : public UserDefaults {
public:
    using ErrorSink = std::function<void(const QString &message)>;

    explicit JsonFileUserDefaults(QString filePath, ErrorSink onError = {});

    QVariant value(const QString &key) const override { return m_values.value(key); }
    void setValue(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;
    QStringList keys() const override { return m_values.keys(); }

    QString filePath() const { return m_path; }

    // The file's text for these values (exposed for tests of the format).
    static QByteArray encode(const QVariantMap &values);
    static std::optional<QVariantMap> decode(const QByteArray &bytes);

private:
    void load();
    void save();

    QString m_path;
    ErrorSink m_onError;
    QVariantMap m_values;
};

} // namespace orvi
