#pragma once

// One media source as a view shows it: the primary source's header reads it whole.

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvi {

struct MediaSourceRecord {
    Q_GADGET
    QML_VALUE_TYPE(mediaSourceRecord)
    Q_PROPERTY(QString sourceId MEMBER sourceId)
    Q_PROPERTY(int kind MEMBER kind)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString originName MEMBER originName)
    Q_PROPERTY(int playbackState MEMBER playbackState)
    Q_PROPERTY(bool canTogglePlayback MEMBER canTogglePlayback)
    Q_PROPERTY(bool canNext MEMBER canNext)
    Q_PROPERTY(double tileHue MEMBER tileHue)
public:
    QString sourceId {};
    int kind = 0; // a MediaSourcesModel::Kind
    QString title {};
    QString subtitle {};
    QString originName {};
    int playbackState = 0; // a MediaSourcesModel::State
    bool canTogglePlayback = false;
    bool canNext = false;
    double tileHue = 0; // the cover tile's hue, seeded by the title and subtitle

    friend bool operator==(const MediaSourceRecord &, const MediaSourceRecord &) = default;
};

} // namespace orvi
