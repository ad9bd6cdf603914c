/*
 * Converts hand-run check outcomes to and from JSON and renders a run's plain-text report. One
 * status table serves both directions, so `rawValue` and `fromRaw` always agree. The JSON readers
 * reject any object with a missing or wrongly typed key rather than filling defaults.
 * `FocusVerdict` grades a focus check from the frontmost bundle identifiers seen before and after
 * it, and the formatter builds the report line by line in the caller's time zone.
 */
#include "core/Spikes/SpikeReport.hpp"

#include "core/Text/EnumTable.hpp"

#include <QJsonArray>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

constexpr auto statusTable = enumTable<SpikeStatus>({
    {SpikeStatus::passed, u"PASSOU"},
    {SpikeStatus::failed, u"FALHOU"},
    {SpikeStatus::inconclusive, u"INCONCLUSIVO"},
});

std::optional<QString> stringField(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// A single non-string element rejects the whole array, so a list is never returned with entries
// silently dropped. An empty array is valid and gives an empty list.
std::optional<QStringList> stringsField(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        return std::nullopt;
    QStringList out;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isString())
            return std::nullopt;
        out.append(item.toString());
    }
    return out;
}

} // namespace

QString SpikeStatuses::rawValue(SpikeStatus status)
{
    return statusTable.rawValue(status);
}

std::optional<SpikeStatus> SpikeStatuses::fromRaw(const QString &raw)
{
    return statusTable.fromRaw(raw);
}

QJsonObject SpikeResult::toJson() const
{
    return {{u"id"_s, id}, {u"title"_s, title}, {u"status"_s, SpikeStatuses::rawValue(status)},
        {u"lines"_s, QJsonArray::fromStringList(lines)}};
}

std::optional<SpikeResult> SpikeResult::fromJson(const QJsonObject &object)
{
    const auto id = stringField(object, u"id"_s);
    const auto title = stringField(object, u"title"_s);
    const auto statusText = stringField(object, u"status"_s);
    const auto lines = stringsField(object, u"lines"_s);
    // All four keys are read before any is checked. The status must then parse through the table,
    // so a case name such as "passed" fails even though the key is present.
    if (!id || !title || !statusText || !lines)
        return std::nullopt;
    const auto status = SpikeStatuses::fromRaw(*statusText);
    if (!status)
        return std::nullopt;
    return SpikeResult {*id, *title, *status, *lines};
}

QJsonObject SpikeEnvironment::toJson() const
{
    // Converting to UTC first means the same instant gives the same text whatever zone the date
    // was created in.
    return {{u"macOSVersion"_s, macOSVersion}, {u"machine"_s, machine},
        {u"screens"_s, QJsonArray::fromStringList(screens)}, {u"appVersion"_s, appVersion},
        {u"date"_s, date.toUTC().toString(Qt::ISODateWithMs)}};
}

std::optional<SpikeEnvironment> SpikeEnvironment::fromJson(const QJsonObject &object)
{
    const auto version = stringField(object, u"macOSVersion"_s);
    const auto machine = stringField(object, u"machine"_s);
    const auto screens = stringsField(object, u"screens"_s);
    const auto appVersion = stringField(object, u"appVersion"_s);
    const auto dateText = stringField(object, u"date"_s);
    if (!version || !machine || !screens || !appVersion || !dateText)
        return std::nullopt;
    const QDateTime date = QDateTime::fromString(*dateText, Qt::ISODateWithMs);
    // Text that `fromString` cannot parse as ISO 8601 gives an invalid date, and that rejects the
    // whole environment.
    if (!date.isValid())
        return std::nullopt;
    return SpikeEnvironment {*version, *machine, *screens, *appVersion, date};
}

const QString FocusVerdict::inconclusiveHint
    = u"o app da frente antes já era o OrviSpikes (ou nenhum). Repita: durante a contagem, clique em OUTRO "
      u"app (ex.: Notas) e espere a contagem acabar sem tocar no OrviSpikes."_s;

// Checks run in order. A missing or empty "before" leaves nothing to compare, so the result is
// inconclusive. If this program was already in front the check proved nothing, also inconclusive,
// and `inconclusiveHint` tells the user how to redo it. If "after" equals "before", focus stayed,
// so passed. Anything else fails, an absent "after" included. Example: before "X", after "X", own
// "Y" gives passed; before "X", after absent gives failed.
SpikeStatus FocusVerdict::evaluate(const std::optional<QString> &beforeBundleID,
    const std::optional<QString> &afterBundleID, const std::optional<QString> &ownBundleID)
{
    if (!beforeBundleID || beforeBundleID->isEmpty())
        return SpikeStatus::inconclusive;
    if (ownBundleID && *ownBundleID == *beforeBundleID)
        return SpikeStatus::inconclusive;
    if (afterBundleID && *afterBundleID == *beforeBundleID)
        return SpikeStatus::passed;
    return SpikeStatus::failed;
}

QString SpikeReportFormatter::render(
    const SpikeEnvironment &environment, const QList<SpikeResult> &results, const QTimeZone &timeZone)
{
    QStringList lines;
    lines.append(u"=== RELATÓRIO OrviSpikes ==="_s);
    // Only numeric fields: the text does not depend on a locale.
    const QString date = environment.date.toTimeZone(timeZone).toString(u"dd/MM/yyyy HH:mm"_s);
    // The zone id is raw bytes, so it is decoded as UTF-8 and shown next to the date, which names
    // the zone the time was given in.
    lines.append(u"Data: "_s + date + u" ("_s + QString::fromUtf8(timeZone.id()) + u")"_s);
    lines.append(u"Sistema: "_s + environment.macOSVersion + u" | máquina: "_s + environment.machine
        + u" | app: "_s + environment.appVersion);
    // The placeholder line appears only for an empty list; otherwise screens are numbered from 1.
    if (environment.screens.isEmpty())
        lines.append(u"Telas: (nenhuma informada)"_s);
    for (qsizetype i = 0; i < environment.screens.size(); ++i)
        lines.append(u"Tela "_s + QString::number(i + 1) + u": "_s + environment.screens[i]);
    lines.append(QString());
    // Counts results by projecting each onto its `status` field. With statuses [passed, failed,
    // passed] the summary reads "2 PASSOU, 1 FALHOU, 0 INCONCLUSIVO".
    const auto count = [&](SpikeStatus status) {
        return QString::number(std::ranges::count(results, status, &SpikeResult::status));
    };
    lines.append(u"Resumo: "_s + count(SpikeStatus::passed) + u" PASSOU, "_s + count(SpikeStatus::failed)
        + u" FALHOU, "_s + count(SpikeStatus::inconclusive) + u" INCONCLUSIVO"_s);
    lines.append(QString());
    for (const SpikeResult &result : results) {
        lines.append(
            u"["_s + result.id + u"] "_s + result.title + u": "_s + SpikeStatuses::rawValue(result.status));
        // A result with no detail lines still gets one indented line, so every result shows
        // something under its header.
        if (result.lines.isEmpty())
            lines.append(u"   (sem detalhes: spike não rodado?)"_s);
        for (const QString &line : result.lines)
            lines.append(u"   "_s + line);
        lines.append(QString());
    }
    lines.append(u"=== FIM ==="_s);
    return lines.join(u'\n');
}

} // namespace orvi
