/*
 * Supplies the Home tab's shortcut tiles to QML. reload copies the store's user list into rows and
 * builds a parallel list of pictures, one per row, greying the picture when the link cannot open.
 * data answers each role from those two lists, which stay index-aligned. open checks the row, then
 * normalizes the stored URL again before handing it to the injected callback. Pictures are cached
 * by asset name, and failed lookups are not cached.
 */
#include "app/Home/HomeShortcutsModel.hpp"

#include "core/Home/OrviUserShortcuts.hpp"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace orvi {

HomeShortcutPictures::HomeShortcutPictures(QString root)
    : m_root(std::move(root))
{
}

HomeShortcutPictures &HomeShortcutPictures::shared()
{
    // A function-local static, so it is built on the first call and then shared.
    static HomeShortcutPictures pictures(u":/qt/qml/Orvi/Support/resources"_s);
    return pictures;
}

std::optional<QImage> HomeShortcutPictures::image(const QString &assetName)
{
    // A cache hit returns before the name check, which is fine because only names that passed the
    // check are ever inserted.
    if (const auto it = m_cache.constFind(assetName); it != m_cache.constEnd())
        return *it;
    // A name is a plain file name: never a path out of the resources.
    if (assetName.isEmpty() || assetName.contains(u'/') || assetName.startsWith(u'.'))
        return std::nullopt;
    const QString file = assetName + u".png"_s;
    // The top folder is tried first, then "Tolpa/", and the first existing file wins: "star" tries
    // root/star.png, then root/Tolpa/star.png.
    for (const QString &path : {m_root + u'/' + file, m_root + u"/Tolpa/"_s + file}) {
        if (!QFileInfo(path).isFile())
            continue;
        // Counts disk reads, including reads whose image fails to decode.
        ++m_reads;
        const QImage loaded(path);
        // If a file exists but will not decode, the search ends: the "Tolpa/" copy is not tried
        // and nothing is cached.
        if (loaded.isNull())
            return std::nullopt;
        m_cache.insert(assetName, loaded);
        return loaded;
    }
    return std::nullopt;
}

HomeShortcutsModel::HomeShortcutsModel(OrviShortcutStore &store, HomeShortcutPictures &pictures,
    std::function<void(const QUrl &)> openUrl, QObject *parent)
    : QAbstractListModel(parent)
    , m_store(store)
    , m_pictures(pictures)
    , m_openUrl(std::move(openUrl))
{
    reload();
}

void HomeShortcutsModel::reload()
{
    // The reset brackets both lists, so views never see rows and pictures of different lengths.
    beginResetModel();
    m_rows = OrviUserShortcuts::all(m_store.user());
    m_pictureRows.clear();
    for (const OrviShortcut &shortcut : std::as_const(m_rows)) {
        QImage picture;
        if (shortcut.iconAssetName)
            picture = m_pictures.image(*shortcut.iconAssetName).value_or(QImage());
        // A link that cannot be opened shows its picture in grey.
        if (!picture.isNull() && !shortcut.isEnabled())
            picture = picture.convertToFormat(QImage::Format_Grayscale8);
        // A null image is appended too, which keeps m_pictureRows index-aligned with m_rows.
        m_pictureRows.append(picture);
    }
    endResetModel();
}

void HomeShortcutsModel::open(int row)
{
    // An out-of-range row and an empty callback are both ignored.
    if (row < 0 || row >= m_rows.size() || !m_openUrl)
        return;
    const OrviShortcut &shortcut = m_rows.at(row);
    if (!shortcut.isEnabled())
        return;
    // Stored links are checked again: only what the link rules accept reaches the browser.
    if (const std::optional<QUrl> url
        = OrviUserShortcuts::normalizedURL(shortcut.url->toString(QUrl::FullyEncoded)))
        m_openUrl(*url);
}

int HomeShortcutsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant HomeShortcutsModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes from another model and rows out of range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const OrviShortcut &shortcut = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return shortcut.title;
    case IdRole:
        return shortcut.id;
    case SymbolRole:
        return shortcut.iconSystemName;
    case PictureRole:
        return m_pictureRows.at(index.row());
    case HasPictureRole:
        // Lets QML test for a picture without inspecting the image itself.
        return !m_pictureRows.at(index.row()).isNull();
    case CanOpenRole:
        return shortcut.isEnabled();
    default:
        return {};
    }
}

QHash<int, QByteArray> HomeShortcutsModel::roleNames() const
{
    // These names are the properties QML delegates read.
    return {{IdRole, "shortcutId"}, {TitleRole, "title"}, {SymbolRole, "symbol"}, {PictureRole, "picture"},
        {HasPictureRole, "hasPicture"}, {CanOpenRole, "canOpen"}};
}

} // namespace orvi
