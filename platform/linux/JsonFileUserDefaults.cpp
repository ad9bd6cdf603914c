#include "platform/linux/JsonFileUserDefaults.hpp"

#include "platform/linux/AtomicFile.hpp"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Bytes have no JSON form: they are written as {"$data": base64}. Integers are JSON numbers
// without a fraction; a stored integral double therefore reads back as an integer, which the
// typed getters convert back without loss.
const QString dataTag = u"$data"_s;
constexpr double maxExactInteger = 9007199254740992.0; // 2^53

QJsonValue toJson(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return QJsonObject {{dataTag, QString::fromLatin1(v.toByteArray().toBase64())}};
    case QMetaType::QVariantMap: {
        QJsonObject o;
        const QVariantMap map = v.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            o.insert(it.key(), toJson(it.value()));
        return o;
    }
    case QMetaType::QStringList:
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
        if (o.size() == 1 && o.contains(dataTag) && o.value(dataTag).isString())
            return QByteArray::fromBase64(o.value(dataTag).toString().toLatin1());
        QVariantMap map;
        for (auto it = o.begin(); it != o.end(); ++it)
            map.insert(it.key(), fromJson(it.value()));
        return map;
    }
    default:
        return {};
    }
}
} // namespace

JsonFileUserDefaults::JsonFileUserDefaults(QString filePath, ErrorSink onError)
    : m_path(std::move(filePath))
    , m_onError(std::move(onError))
{
    load();
}

QByteArray JsonFileUserDefaults::encode(const QVariantMap &values)
{
    QJsonObject o;
    for (auto it = values.begin(); it != values.end(); ++it)
        o.insert(it.key(), toJson(it.value()));
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

std::optional<QVariantMap> JsonFileUserDefaults::decode(const QByteArray &bytes)
{
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    QVariantMap values;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QVariant v = fromJson(it.value());
        if (v.isValid())
            values.insert(it.key(), v);
    }
    return values;
}

void JsonFileUserDefaults::load()
{
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        if (m_onError)
            m_onError(u"preferências ilegíveis: "_s + file.errorString());
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    if (auto decoded = decode(bytes)) {
        m_values = std::move(*decoded);
        return;
    }
    const QString aside = m_path + u".corrupt"_s;
    QFile::remove(aside);
    const bool moved = QFile::rename(m_path, aside);
    if (m_onError)
        m_onError(moved ? u"preferências corrompidas; arquivo separado em "_s + QFileInfo(aside).fileName()
                        : u"preferências corrompidas; não foi possível separar o arquivo"_s);
}

void JsonFileUserDefaults::setValue(const QString &key, const QVariant &value)
{
    if (!value.isValid()) {
        remove(key);
        return;
    }
    m_values.insert(key, value);
    save();
}

void JsonFileUserDefaults::remove(const QString &key)
{
    if (m_values.remove(key) > 0)
        save();
}

void JsonFileUserDefaults::save()
{
    auto result = AtomicFile::ensureFolder(QFileInfo(m_path).absolutePath(), 0700);
    if (result)
        result = AtomicFile::write(m_path, encode(m_values), 0600);
    if (!result && m_onError)
        m_onError(u"falha ao gravar preferências: "_s + result.error());
}

} // namespace orvi
