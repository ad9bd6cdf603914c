#pragma once

// What the system Now Playing settings card shows beyond the provider's own values: the source's
// notice, which depends on whether the browser-tab reader sees a tab playing, and the diagnostic
// lines. Both are computed again whenever the provider or the reader publishes a change.

#include "app/MediaSources/SafariMediaProvider.hpp"
#include "app/MediaSources/SystemNowPlayingProvider.hpp"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class SystemNowPlayingSectionModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(orvi::SystemNowPlayingProvider *provider READ provider CONSTANT)
    Q_PROPERTY(QString introduction READ introduction CONSTANT)
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(QString detailsText READ detailsText NOTIFY detailsTextChanged)
public:
    // The provider must outlive the model; the reader may be absent. `system` names the running
    // system's version in the details.
    SystemNowPlayingSectionModel(SystemNowPlayingProvider &provider, SafariMediaProvider *safari,
        QString system, QObject *parent = nullptr);

    SystemNowPlayingProvider *provider() const { return &m_provider; }
    // "Sempre ligado (rodada 9). Helper local <name> <version>; API privada MediaRemote."
    static QString introduction();
    const QString &notice() const { return m_notice; }
    // The provider's diagnostic lines, one per line in their order, selected and copied as one.
    const QString &detailsText() const { return m_detailsText; }

Q_SIGNALS:
    void noticeChanged();
    void detailsTextChanged();

private:
    void update();

    SystemNowPlayingProvider &m_provider;
    QPointer<SafariMediaProvider> m_safari;
    QString m_system;
    QString m_notice;
    QString m_detailsText;
};

} // namespace orvi
