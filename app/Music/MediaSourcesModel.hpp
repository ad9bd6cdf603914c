#pragma once

// Everything that plays or is paused right now, ordered best first, as the views observe it. The
// engine that rebuilds the list comes later; for now it holds the published list.

#include "core/NowPlaying/MediaSource.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class MediaSourcesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("MediaSourcesModel is owned by the music model")
    Q_PROPERTY(bool hasPrimary READ hasPrimary NOTIFY listChanged)
    Q_PROPERTY(bool primaryPlaying READ primaryPlaying NOTIFY listChanged)
    Q_PROPERTY(bool primaryIsSafariTab READ primaryIsSafariTab NOTIFY listChanged)
public:
    using QObject::QObject;

    const MediaSourceList &list() const { return m_list; }
    void setList(const MediaSourceList &list);

    bool hasPrimary() const { return !m_list.ordered.isEmpty(); }
    bool primaryPlaying() const { return hasPrimary() && m_list.ordered.first().isPlaying(); }
    bool primaryIsSafariTab() const
    {
        return hasPrimary() && m_list.ordered.first().kind == MediaSourceKind::safariTab;
    }

Q_SIGNALS:
    void listChanged();

private:
    MediaSourceList m_list;
};

} // namespace orvi
