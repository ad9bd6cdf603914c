#include "app/Music/MusicModel.hpp"

#include "core/Settings/UserDefaults.hpp"
#include "core/Visuals/CoverTint.hpp"

namespace orvi {

namespace {

// On when the key was never written or holds something other than a Bool.
bool storedSwitch(const UserDefaults &defaults, QStringView key)
{
    const QVariant v = defaults.value(key.toString());
    return v.typeId() == QMetaType::Bool ? v.toBool() : true;
}

} // namespace

MusicModel::MusicModel(UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_sources(new MediaSourcesModel(this))
    , m_coverTintPanelEnabled(CoverTint::panelEnabled(defaults))
    , m_coverTintPillEnabled(CoverTint::pillEnabled(defaults))
    , m_artworkDownloadEnabled(storedSwitch(defaults, artworkDownloadKey))
{
}

QColor MusicModel::artworkTintColor() const
{
    if (!m_artworkTint)
        return {};
    return QColor::fromRgbF(
        float(m_artworkTint->red), float(m_artworkTint->green), float(m_artworkTint->blue));
}

void MusicModel::setTrack(const std::optional<NowPlayingTrack> &track)
{
    if (m_track == track)
        return;
    m_track = track;
    Q_EMIT trackChanged();
}

void MusicModel::setArtwork(const QImage &artwork)
{
    if (m_artwork.isNull() && artwork.isNull())
        return;
    m_artwork = artwork;
    Q_EMIT artworkChanged();
}

void MusicModel::setArtworkTint(const std::optional<CoverRGB> &tint)
{
    if (m_artworkTint == tint)
        return;
    m_artworkTint = tint;
    Q_EMIT artworkTintChanged();
}

void MusicModel::setCoverTintPanelEnabled(bool on)
{
    m_defaults.setBool(CoverTint::panelPreferenceKey.toString(), on);
    if (m_coverTintPanelEnabled == on)
        return;
    m_coverTintPanelEnabled = on;
    Q_EMIT coverTintPanelEnabledChanged();
}

void MusicModel::setCoverTintPillEnabled(bool on)
{
    m_defaults.setBool(CoverTint::pillPreferenceKey.toString(), on);
    if (m_coverTintPillEnabled == on)
        return;
    m_coverTintPillEnabled = on;
    Q_EMIT coverTintPillEnabledChanged();
}

void MusicModel::setArtworkDownloadEnabled(bool on)
{
    m_defaults.setBool(artworkDownloadKey.toString(), on);
    if (m_artworkDownloadEnabled != on) {
        m_artworkDownloadEnabled = on;
        Q_EMIT artworkDownloadEnabledChanged();
    }
    setArtwork({});
}

} // namespace orvi
