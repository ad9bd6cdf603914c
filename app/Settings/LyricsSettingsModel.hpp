#pragma once

// The "Letra" card of the settings' music tab over the music model: the lyrics switch, and the
// timing offset in half-second steps with its label, its explanation and which steps are open.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class MusicModel;

class LyricsSettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("LyricsSettingsModel belongs to the settings window")
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(QString offsetTitle READ offsetTitle NOTIFY offsetChanged)
    Q_PROPERTY(QString offsetExplanation READ offsetExplanation NOTIFY offsetChanged)
    Q_PROPERTY(bool canIncrease READ canIncrease NOTIFY offsetChanged)
    Q_PROPERTY(bool canDecrease READ canDecrease NOTIFY offsetChanged)
    Q_PROPERTY(bool canReset READ canReset NOTIFY offsetChanged)
public:
    // The music model must outlive this one.
    explicit LyricsSettingsModel(MusicModel &music, QObject *parent = nullptr);

    bool enabled() const;
    void setEnabled(bool on);

    // "Sincronia da letra: +0,5 s".
    QString offsetTitle() const { return m_offsetTitle; }
    QString offsetExplanation() const { return m_offsetExplanation; }
    bool canIncrease() const;
    bool canDecrease() const;
    bool canReset() const;

    // One step later or earlier within the range, and back to no offset ("Zerar").
    Q_INVOKABLE void increase();
    Q_INVOKABLE void decrease();
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void enabledChanged();
    void offsetChanged();

private:
    void offsetMoved();

    MusicModel &m_music;
    QString m_offsetTitle;
    QString m_offsetExplanation;
};

} // namespace orvi
