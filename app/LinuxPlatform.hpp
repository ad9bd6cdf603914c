#pragma once

// The real adapters of a Linux desktop (X11, D-Bus, journald, XDG folders), owned for the run.

#include "app/AppPlatform.hpp"

#include <QObject>
#include <memory>

namespace orvi {

class LinuxPlatform final : public QObject {
    Q_OBJECT
public:
    // Needs the running QApplication.
    explicit LinuxPlatform(QObject *parent = nullptr);
    ~LinuxPlatform() override;

    AppPlatform &platform() { return *m_platform; }

private:
    struct Adapters;
    std::unique_ptr<Adapters> m_adapters;
    std::unique_ptr<AppPlatform> m_platform;
};

} // namespace orvi
