/*
 * Implements the clipboard controller. The constructor reads the stored settings, builds an empty
 * history under a policy made from them, and wires the signals so that any item or query change
 * re-filters the rows model before the view state is announced. activate and deactivate open or
 * drop the store, start or stop the intake's monitor and run the hourly purge. Each setter stores
 * its choice and also updates the live history policy, or the flags the intake reads by reference.
 * The wipe clears the folder on the I/O queue, then waits for the keyring's key deletion, for at
 * most keyringWait, before reopening the module.
 */
#include "app/Clipboard/ClipboardModel.hpp"

#include "core/Clipboard/ClipboardCountText.hpp"
#include "core/Clipboard/ClipboardPurge.hpp"
#include "core/Clipboard/ClipboardRetention.hpp"
#include "core/Clipboard/ClipboardVideoLimits.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/UserDefaults.hpp"
#include "platform/Clock.hpp"
#include "platform/KeySynth.hpp"
#include "platform/WorkQueue.hpp"

#include <QImage>
#include <QPointer>
#include <QQmlEngine>
#include <QTimeZone>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Fallbacks for a stored value that is absent or rejected; the retention one still goes through
// ClipboardRetention::clamp.
constexpr qint64 defaultRetentionDays = 7;
constexpr qint64 defaultItemLimitMB = 10;
constexpr qint64 defaultVideoLimitGB = 2;

std::optional<qint64> storedInteger(const UserDefaults &defaults, const QString &key)
{
    const QVariant value = defaults.value(key);
    if (!value.isValid() || value.typeId() == QMetaType::Bool || value.typeId() == QMetaType::QString)
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // The round trip rejects fractions: 7.5 becomes qint64 7, and double 7.0 differs from 7.5, so
    // it gives nullopt; 7.0 passes and gives 7.
    if (!ok || number != double(qint64(number)))
        return std::nullopt;
    return qint64(number);
}
} // namespace

// The rows model is given four callbacks into this model: the clock, file existence, thumbnail
// decoding and the copy flash. They capture this, which is safe because m_rows is a member and
// cannot outlive the model.
ClipboardModel::ClipboardModel(ClipboardServices services, QObject *parent)
    : QObject(parent)
    , m_s(std::move(services))
    , m_rows(
          {[this] { return m_s.clock.now(); }, [this](const QStringList &paths) { return filesState(paths); },
              [this](const ClipboardItem &item) {
                  // A missing thumbnail, or bytes that fail to decode, yield a null QImage.
                  const std::optional<QByteArray> bytes = thumbnailBytes(item);
                  return bytes ? QImage::fromData(*bytes) : QImage();
              },
              [this](const QUuid &id) { return isFlashingCopied(id); }})
{
    QStringList labels;
    for (const ClipboardKindFilter filter : ClipboardKindFilters::allCases())
        labels << ClipboardKindFilters::label(filter);
    m_kindFilterOptions.setTitles(labels);
    QStringList retention;
    for (const qint64 days : ClipboardRetention::allowedDays())
        retention << ClipboardRetention::label(days);
    m_retentionChoices.setTitles(retention);
    m_ignoredAppsModel.setTitles(m_ignoredApps);
    // The ignored-apps list model is re-titled on a settings change only when its titles differ,
    // so an unrelated setting does not reset it.
    connect(this, &ClipboardModel::settingsChanged, this, [this] {
        if (m_ignoredAppsModel.titles() != m_ignoredApps)
            m_ignoredAppsModel.setTitles(m_ignoredApps);
    });
    // These members are handed to QML through CONSTANT properties; C++ ownership keeps the QML
    // engine from deleting objects that the model's own destruction frees.
    QQmlEngine::setObjectOwnership(&m_retentionChoices, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_ignoredAppsModel, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_rows, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_kindFilterOptions, QQmlEngine::CppOwnership);
    // The rows are re-filtered before viewStateChanged is emitted, because emptyState reads
    // m_rows.rowCount(). In the reverse order, the views would read a stale count.
    connect(this, &ClipboardModel::itemsChanged, this, [this] {
        refreshRows();
        Q_EMIT viewStateChanged();
    });
    connect(this, &ClipboardModel::queryChanged, this, [this] {
        refreshRows();
        Q_EMIT viewStateChanged();
    });
    connect(this, &ClipboardModel::settingsChanged, this, &ClipboardModel::viewStateChanged);
    connect(this, &ClipboardModel::storageStatusChanged, this, &ClipboardModel::viewStateChanged);
    connect(this, &ClipboardModel::copyFlashChanged, &m_rows, &ClipboardRowsModel::refreshCopied);

    const UserDefaults &d = m_s.defaults;
    m_recordingEnabled = d.boolValue(ClipboardKeys::recording);
    m_paused = d.boolValue(ClipboardKeys::paused);
    // Only a value actually found in storage clears m_retentionIsDefault; the diagnostics line
    // reports whether the default is in use.
    if (const auto days = storedInteger(d, ClipboardKeys::retentionDays)) {
        m_retentionDays = ClipboardRetention::clamp(*days);
        m_retentionIsDefault = false;
    } else {
        m_retentionDays = ClipboardRetention::clamp(defaultRetentionDays);
    }
    const auto mb = storedInteger(d, ClipboardKeys::itemLimitMB);
    // The item limit must be one of the offered options; anything else, such as 7, becomes 10.
    m_itemLimitMB = mb && ClipboardPolicy::itemLimitOptionsMB().contains(*mb) ? *mb : defaultItemLimitMB;
    m_pasteOnClick = d.boolValue(ClipboardKeys::pasteOnClick);
    const auto gb = storedInteger(d, ClipboardKeys::videoLimitGB);
    // Unlike the item limit, a stored video limit is passed to clampSourceLimitGB rather than
    // checked against a list.
    m_videoLimitGB = gb ? ClipboardVideoLimits::clampSourceLimitGB(*gb) : defaultVideoLimitGB;
    const QVariant apps = d.value(ClipboardKeys::ignoredApps);
    // The stored list counts only when every entry is text. Anything else, or no stored value,
    // falls back to the policy's default ignored applications.
    const bool allTexts = apps.typeId() == QMetaType::QStringList
        || (apps.typeId() == QMetaType::QVariantList
            && std::all_of(apps.toList().cbegin(), apps.toList().cend(),
                [](const QVariant &v) { return v.typeId() == QMetaType::QString; }));
    m_ignoredApps = apps.isValid() && allTexts ? apps.toStringList() : ClipboardPolicy().sortedIgnoredApps();
    // The history starts empty; its items come only when activate opens the store.
    m_history = ClipboardHistory(makePolicy(), {});
}

// Pending timers and the pending save are cancelled so that none of their callbacks runs against a
// model being destroyed.
ClipboardModel::~ClipboardModel()
{
    m_purgeTimer.cancel();
    m_persistence.cancelSave();
    m_bannerWork.cancel();
    m_keyDeletionWait.cancel();
}

void ClipboardModel::log(const QString &message) const
{
    OrviLog::shared().log(u"clipboard"_s, message);
}

// Every edit of m_history must end here: the views read m_items, not the history, and itemsChanged
// drives refreshRows.
void ClipboardModel::publishItems()
{
    m_items = m_history.items();
    Q_EMIT itemsChanged();
}

// Switching on and off.

void ClipboardModel::activate()
{
    // The guard keeps a second call from reopening the store. keyDeletionFinished clears m_active
    // on purpose so that this runs again.
    if (m_active)
        return;
    m_active = true;
    m_persistence.openStore();
    m_intake.startMonitorIfNeeded();
    schedulePurge();
    Q_EMIT activeChanged();
    log(u"módulo ligado (gravação: "_s + (m_recordingEnabled ? u"sim"_s : u"não"_s) + u')');
}

void ClipboardModel::deactivate()
{
    if (!m_active)
        return;
    // The monitor stops first so no entry arrives mid-shutdown, and flushSync writes the history
    // while the store is still open. Only then are the in-memory history and the store dropped.
    m_intake.stopMonitor();
    m_purgeTimer.cancel();
    flushSync();
    m_active = false;
    m_history = ClipboardHistory(makePolicy(), {});
    publishItems();
    m_persistence.drop();
    Q_EMIT activeChanged();
    log(u"módulo desligado"_s);
}

ClipboardPolicy ClipboardModel::makePolicy() const
{
    // Built from the current ignored apps and retention; the item limit in megabytes is applied on
    // top.
    ClipboardPolicy policy = ClipboardPolicy::make(200,
        QSet<QString>(m_ignoredApps.cbegin(), m_ignoredApps.cend()),
        ClipboardPolicy::defaultIgnoredPasteboardTypes(), 200'000, 50'000'000, 10'000'000, m_retentionDays);
    policy.setItemLimitMB(m_itemLimitMB);
    return policy;
}

// Rebuilds the policy from the settings but keeps the history's current entry limit, which
// makePolicy would reset to its fixed value. It also copies the pause flag, which a fresh history
// would not carry.
void ClipboardModel::applyPolicy()
{
    const qint64 limit = m_history.policy.limit;
    m_history.policy = makePolicy();
    m_history.policy.limit = limit;
    m_history.isPaused = m_paused;
}

void ClipboardModel::schedulePurge()
{
    m_purgeTimer.cancel();
    // QPointer makes the callback do nothing if the model is gone. The chain reschedules itself
    // only while active, so after deactivate it stops even if a firing was already queued.
    m_purgeTimer = m_s.mainQueue.after(purgeInterval, [self = QPointer(this)] {
        if (self && self->m_active) {
            self->purgeNow();
            self->schedulePurge();
        }
    });
}

void ClipboardModel::purgeNow()
{
    const ClipboardPurgeOutcome outcome = m_history.purgeExpiredSafely(m_s.clock.now());
    // Assigned on every run, so a run that is not skipped clears the previous reason shown by the
    // diagnostics.
    m_purgeSkippedReason = outcome.skippedReason;
    if (outcome.skippedReason) {
        log(u"retenção="_s + QString::number(m_retentionDays) + u" dias, purgados=0 ("_s
            + *outcome.skippedReason + u')');
        return;
    }
    // When nothing expired, the stored last-purge stamp, the republish and the save are all left
    // alone.
    if (outcome.removed.isEmpty())
        return;
    const qint64 n = outcome.removed.size();
    m_purgedThisSession += n;
    // Stored as a UTC ISO string; diagnosticSummary parses it back and ignores it when it does not
    // parse.
    m_s.defaults.setString(ClipboardKeys::lastPurgeAt, m_s.clock.now().toUTC().toString(Qt::ISODate));
    m_s.defaults.setInteger(ClipboardKeys::lastPurgeCount, n);
    publishItems();
    m_persistence.scheduleSave(false);
    log(u"retenção="_s + QString::number(m_retentionDays) + u" dias, purgados="_s + QString::number(n));
}

// Settings.

void ClipboardModel::setRecordingEnabled(bool on)
{
    // Set before the monitor starts because the intake reads this flag by reference.
    m_recordingEnabled = on;
    m_s.defaults.setBool(ClipboardKeys::recording, on);
    if (on)
        m_intake.startMonitorIfNeeded();
    else
        m_intake.stopMonitor();
    Q_EMIT settingsChanged();
    log(u"gravação do histórico "_s + (on ? u"ligada"_s : u"desligada"_s));
}

void ClipboardModel::setPaused(bool paused)
{
    m_paused = paused;
    m_s.defaults.setBool(ClipboardKeys::paused, paused);
    // The flag is kept in two places: the model's flag, which the intake and the views read, and
    // the history's own pause flag.
    m_history.isPaused = paused;
    Q_EMIT settingsChanged();
    log(u"histórico "_s + (paused ? u"pausado"_s : u"retomado"_s));
}

void ClipboardModel::setRetentionDays(qint64 days)
{
    // Clamped before it is stored. The immediate purge makes a shorter retention take effect at
    // once rather than at the next hourly run.
    m_retentionDays = ClipboardRetention::clamp(days);
    m_retentionIsDefault = false;
    m_s.defaults.setInteger(ClipboardKeys::retentionDays, m_retentionDays);
    m_history.policy.retentionDays = m_retentionDays;
    Q_EMIT settingsChanged();
    purgeNow();
}

void ClipboardModel::setItemLimitMB(qint64 megabytes)
{
    // A value outside the offered options falls back to 10 MB, both in storage and in the live
    // policy.
    m_itemLimitMB
        = ClipboardPolicy::itemLimitOptionsMB().contains(megabytes) ? megabytes : defaultItemLimitMB;
    m_s.defaults.setInteger(ClipboardKeys::itemLimitMB, m_itemLimitMB);
    m_history.policy.setItemLimitMB(m_itemLimitMB);
    Q_EMIT settingsChanged();
}

void ClipboardModel::setVideoLimitGB(qint64 gigabytes)
{
    // Only stored and published; the intake reads m_videoLimitGB by reference, so the next copied
    // video uses it.
    m_videoLimitGB = ClipboardVideoLimits::clampSourceLimitGB(gigabytes);
    m_s.defaults.setInteger(ClipboardKeys::videoLimitGB, m_videoLimitGB);
    Q_EMIT settingsChanged();
}

void ClipboardModel::setPasteOnClick(bool on)
{
    m_pasteOnClick = on;
    m_s.defaults.setBool(ClipboardKeys::pasteOnClick, on);
    Q_EMIT settingsChanged();
}

std::optional<QString> ClipboardModel::addIgnoredApp(const QString &bundleID)
{
    // The edit runs on a fresh policy so that validation, duplicate detection and sorting all come
    // from ClipboardPolicy. Only the added case changes the stored list and the live policy.
    ClipboardPolicy policy = makePolicy();
    const ClipboardPolicy::IgnoredAppEdit edit = policy.addIgnoredApp(bundleID);
    switch (edit.kind) {
    case ClipboardPolicy::IgnoredAppEdit::Kind::added:
        m_ignoredApps = policy.sortedIgnoredApps();
        m_s.defaults.setStringArray(ClipboardKeys::ignoredApps, m_ignoredApps);
        m_history.policy.ignoredBundleIDs = QSet<QString>(m_ignoredApps.cbegin(), m_ignoredApps.cend());
        Q_EMIT settingsChanged();
        return std::nullopt;
    case ClipboardPolicy::IgnoredAppEdit::Kind::alreadyPresent:
        return edit.bundleID + u" já está na lista."_s;
    case ClipboardPolicy::IgnoredAppEdit::Kind::invalid:
        break;
    }
    return u"Id de app inválido. Exemplos: keepassxc, org.exemplo.Cofre (letras, números, ponto, hífen e "
           u"sublinhado)."_s;
}

void ClipboardModel::removeIgnoredApp(const QString &bundleID)
{
    // Removes every equal entry. An unknown id still rewrites the stored list and emits
    // settingsChanged.
    m_ignoredApps.removeAll(bundleID);
    m_s.defaults.setStringArray(ClipboardKeys::ignoredApps, m_ignoredApps);
    m_history.policy.ignoredBundleIDs = QSet<QString>(m_ignoredApps.cbegin(), m_ignoredApps.cend());
    Q_EMIT settingsChanged();
}

void ClipboardModel::restoreDefaultIgnoredApps()
{
    m_ignoredApps = ClipboardPolicy().sortedIgnoredApps();
    m_s.defaults.setStringArray(ClipboardKeys::ignoredApps, m_ignoredApps);
    m_history.policy.ignoredBundleIDs = QSet<QString>(m_ignoredApps.cbegin(), m_ignoredApps.cend());
    Q_EMIT settingsChanged();
}

// Edits and saving.

void ClipboardModel::remove(const QUuid &id)
{
    m_history.remove(id);
    publishItems();
    m_persistence.scheduleSave(true);
}

void ClipboardModel::clearAll(bool includePinned)
{
    // The entries that clearIncludingPinned returns are counted only for the log line.
    const qsizetype removed = m_history.clearIncludingPinned(includePinned).size();
    publishItems();
    m_persistence.clearThumbnails();
    m_persistence.scheduleSave(true);
    log(u"limpar tudo: "_s + QString::number(removed) + u" itens removidos (fixados incluídos: "_s
        + (includePinned ? u"sim"_s : u"não"_s) + u')');
}

void ClipboardModel::togglePin(const QUuid &id)
{
    m_history.togglePin(id);
    publishItems();
    m_persistence.scheduleSave(false);
}

// Monitor, purge and pending save are stopped first so that nothing writes into the folder after
// the wipe.
void ClipboardModel::eraseEverythingAndKey()
{
    m_intake.stopMonitor();
    m_purgeTimer.cancel();
    m_persistence.cancelSave();
    bool folderGone = false;
    // By path, whether or not a store is open; after the queued writes.
    m_s.io.sync([&] { folderGone = m_s.wipeStorageFolder && m_s.wipeStorageFolder(); });
    // The fresh history gets the pause flag through applyPolicy.
    m_history = ClipboardHistory(makePolicy(), {});
    applyPolicy();
    publishItems();
    m_persistence.drop();
    // The module opens again once the old key is gone (or the keyring has not answered): the new
    // key must not be read before the old one goes.
    const auto finish = [self = QPointer(this), folderGone](bool keyGone) {
        if (self)
            self->keyDeletionFinished(folderGone, keyGone);
    };
    // A second wipe abandons the first's deletion and its timer, so only the newest one can
    // finish.
    m_keyDeletion.reset();
    m_keyDeletionWait.cancel();
    // After keyringWait (60 s) without an answer, the key counts as not gone. Whichever comes
    // first calls keyDeletionFinished, which cancels the timer and drops the subscription, so the
    // other never reports.
    m_keyDeletionWait = m_s.mainQueue.after(keyringWait, [finish] { finish(false); });
    // Without a deleteKey service, the wipe finishes at once with the key counted as not gone.
    if (!m_s.deleteKey)
        return finish(false);
    // The answer may come before deleteKey returns: only a wait still going is kept.
    Subscription deletion = m_s.deleteKey(finish);
    // If done already ran inside deleteKey, keyDeletionFinished has cancelled the wait. The
    // returned subscription is then dropped rather than kept for a finished deletion.
    if (!m_keyDeletionWait.isCancelled())
        m_keyDeletion = std::move(deletion);
}

void ClipboardModel::keyDeletionFinished(bool folderGone, bool keyGone)
{
    m_keyDeletionWait.cancel();
    m_keyDeletion.reset();
    // Clearing m_active lets activate pass its guard and open the store again, which asks the
    // keyring for a new key.
    if (m_active) {
        m_active = false;
        activate();
    }
    if (folderGone && keyGone) {
        log(u"tudo apagado (histórico, imagens e chave)"_s);
        showBanner(u"Histórico, imagens e chave apagados."_s, bannerSeconds);
    } else {
        log(u"apagar tudo: pasta "_s + (folderGone ? u"apagada"_s : u"não apagada"_s) + u", chave "_s
            + (keyGone ? u"apagada"_s : u"não apagada"_s));
        // When the folder did not go, the folder message wins whatever happened to the key.
        showBanner(folderGone ? u"A pasta foi apagada, mas a chave não saiu do chaveiro."_s
                              : u"Não consegui apagar a pasta do histórico."_s,
            bannerSeconds);
    }
}

void ClipboardModel::showBanner(const QString &text, double seconds)
{
    m_banner = text;
    // The earlier timer is cancelled so it cannot clear the new text before its own seconds are
    // up.
    m_bannerWork.cancel();
    m_bannerWork = m_s.mainQueue.after(seconds, [self = QPointer(this)] {
        if (!self)
            return;
        self->m_banner.reset();
        Q_EMIT self->bannerChanged();
    });
    Q_EMIT bannerChanged();
}

// Watching and ingest.

ScreenshotWatcher *ClipboardModel::capture() const
{
    // Made on first use, the diagnostics line included; it changes nothing the model publishes.
    if (!m_capture && m_s.capture)
        m_capture = std::make_unique<ScreenshotWatcher>(const_cast<ClipboardModel &>(*this), *m_s.capture);
    return m_capture.get();
}

// What the views read.

QList<ClipboardItem> ClipboardModel::visibleItems()
{
    // The published items are filtered by both the text query and the kind filter.
    return m_filter.apply(m_items, m_query, m_kindFilter);
}

void ClipboardModel::refreshRows()
{
    m_rows.setItems(visibleItems());
}

void ClipboardModel::setQuery(const QString &query)
{
    // An equal query is ignored, so no re-filter and no signals follow.
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
}

void ClipboardModel::setKindFilter(ClipboardKindFilter filter)
{
    if (filter == m_kindFilter)
        return;
    m_kindFilter = filter;
    Q_EMIT queryChanged();
}

QString ClipboardModel::kindFilterLabel() const
{
    return ClipboardKindFilters::label(m_kindFilter);
}

ClipboardModel::EmptyState ClipboardModel::emptyState() const
{
    // The checks run in order: recording off with an empty history comes first, then paused
    // against nothing copied. With items present, NothingFound means the filter hid them all;
    // recording off with items present falls to that last check.
    if (!m_recordingEnabled && m_items.isEmpty())
        return EmptyState::RecordingOff;
    if (m_items.isEmpty())
        return m_paused ? EmptyState::Paused : EmptyState::NothingCopied;
    return m_rows.rowCount() > 0 ? EmptyState::None : EmptyState::NothingFound;
}

ClipboardModel::FooterState ClipboardModel::footerState() const
{
    // Recording off wins over paused only while there are items; with none, emptyState shows the
    // notice instead.
    if (!m_recordingEnabled && !m_items.isEmpty())
        return FooterState::RecordingOffNotice;
    return m_paused ? FooterState::PausedNotice : FooterState::Counts;
}

QString ClipboardModel::footerText() const
{
    switch (footerState()) {
    case FooterState::RecordingOffNotice:
        return u"Gravação desligada"_s;
    case FooterState::PausedNotice:
        return u"Pausado (Ajustes do Clipboard)"_s;
    case FooterState::Counts:
        break;
    }
    const QString counts = ClipboardCountText::entries(m_items.size(), pinnedCount());
    // Waiting for the keyring is tested before storageNotice, so a pending key does not read as
    // "memory only".
    if (waitingForKeyring())
        return counts + u", na memória até o chaveiro responder"_s;
    if (!storageNotice().isEmpty())
        return counts + u", só na memória (somem quando o Orvi fecha)"_s;
    return counts + u", guardados por %1 dias (fixados não expiram)"_s.arg(QString::number(m_retentionDays));
}

QString ClipboardModel::clearQuestion(int removed, int total)
{
    return ClipboardCountText::clearQuestion(removed, total);
}

QString ClipboardModel::includePinnedText() const
{
    return ClipboardCountText::includePinned(pinnedCount());
}

std::optional<ClipboardItem> ClipboardModel::itemWithID(const QString &id) const
{
    // A string that is not a UUID gives a null QUuid, which never matches. The search runs over
    // the published m_items, not the history.
    const QUuid uuid = QUuid::fromString(id);
    for (const ClipboardItem &item : m_items)
        if (!uuid.isNull() && item.id == uuid)
            return item;
    return std::nullopt;
}

void ClipboardModel::useItem(const QString &id, bool forcePaste)
{
    if (const std::optional<ClipboardItem> item = itemWithID(id))
        use(*item, forcePaste);
}

void ClipboardModel::copyItem(const QString &id)
{
    if (const std::optional<ClipboardItem> item = itemWithID(id))
        copyBack(*item);
}

void ClipboardModel::togglePinItem(const QString &id)
{
    if (const std::optional<ClipboardItem> item = itemWithID(id))
        togglePin(item->id);
}

void ClipboardModel::removeItem(const QString &id)
{
    if (const std::optional<ClipboardItem> item = itemWithID(id))
        remove(item->id);
}

QString ClipboardModel::addIgnoredAppFromEditor(const QString &bundleID)
{
    return addIgnoredApp(bundleID).value_or(QString());
}

int ClipboardModel::retentionIndex() const
{
    // indexOf gives -1 when the days are not among the allowed ones.
    return int(ClipboardRetention::allowedDays().indexOf(m_retentionDays));
}

void ClipboardModel::setRetentionIndex(int index)
{
    const QList<qint64> days = ClipboardRetention::allowedDays();
    // Out-of-range indexes are ignored.
    if (index >= 0 && index < days.size())
        setRetentionDays(days.at(index));
}

void ClipboardModel::revealStoreFolder()
{
    if (m_s.revealStoreFolder)
        m_s.revealStoreFolder();
}

void ClipboardModel::openSettings()
{
    if (onOpenSettings)
        onOpenSettings();
}

QString ClipboardModel::diagnosticSummary() const
{
    QStringList parts;
    // The first state that holds wins: off, then recording off, then paused, then recording.
    parts << (!m_active           ? u"módulo desligado"_s
            : !m_recordingEnabled ? u"gravação desligada (aguardando 'Ativar histórico')"_s
            : m_paused            ? u"PAUSADO"_s
                                  : u"gravando"_s);
    parts << u"monitor: "_s + (isMonitoring() ? u"ativo"_s : u"parado"_s);
    // A QMap keeps the kind words sorted, so the summary's order is stable.
    QMap<QString, int> kinds;
    for (const ClipboardItem &item : m_items)
        kinds[ClipboardIntake::kindWord(item.content)] += 1;
    QStringList kindParts;
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        kindParts << it.key() + u' ' + QString::number(it.value());
    parts << u"itens: "_s + QString::number(m_items.size()) + u" (fixados "_s + QString::number(pinnedCount())
            + (kindParts.isEmpty() ? QString() : u"; "_s + kindParts.join(u", "_s)) + u')';
    std::optional<ClipboardRetentionDiagnostics::LastRemoval> last;
    if (const auto at = m_s.defaults.string(ClipboardKeys::lastPurgeAt)) {
        const QDateTime date = QDateTime::fromString(*at, Qt::ISODate);
        if (date.isValid())
            last = ClipboardRetentionDiagnostics::LastRemoval {
                date, m_s.defaults.integerValue(ClipboardKeys::lastPurgeCount)};
    }
    parts << ClipboardRetentionDiagnostics::line({m_retentionDays, m_retentionIsDefault}, m_purgedThisSession,
        last, m_purgeSkippedReason, QTimeZone::systemTimeZone());
    parts << u"limite por item: "_s + QString::number(m_itemLimitMB) + u" MB"_s;
    parts << u"apps ignorados: "_s + QString::number(m_ignoredApps.size());
    parts << u"armazenamento: "_s + storageStatus().label();
    parts << u"gravados nesta sessão: "_s + QString::number(capturedCount());
    // The keys are sorted because QHash iteration order is unspecified.
    QStringList reasons = ignoredCounts().keys();
    reasons.sort();
    QStringList ignored;
    for (const QString &reason : std::as_const(reasons))
        ignored << reason + u' ' + QString::number(ignoredCounts().value(reason));
    parts << u"ignorados nesta sessão: "_s + (ignored.isEmpty() ? u"0"_s : ignored.join(u", "_s));
    parts << u"colar ao clicar: "_s + (m_pasteOnClick ? u"sim"_s : u"não"_s);
    parts << u"Ctrl+V pelo XTest: "_s + (m_s.keys.isAvailable() ? u"disponível"_s : u"indisponível"_s);
    // Calling capture() here creates the watcher on first use when its services exist.
    if (const ScreenshotWatcher *watcher = capture())
        parts << watcher->diagnosticSummary();
    if (m_persistence.saveError())
        parts << u"último erro: "_s + *m_persistence.saveError();
    return parts.join(u"; "_s);
}

QString ClipboardModel::ignoredAppsSessionNote() const
{
    // Outside a Wayland session the note is empty, and the page shows nothing.
    if (!m_s.waylandSession)
        return {};
    return u"Numa sessão Wayland, o Orvi não sabe de que app vem uma cópia feita numa janela Wayland: esta "
           u"lista não vale para esses apps. A marca de segredo que os gerenciadores de senha põem nas "
           u"cópias continua valendo."_s;
}

} // namespace orvi
