#pragma once

// The tab selected in the panel, shared by every screen.

#include "core/Modules/ModuleID.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace orvi {

class ShellUIState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ShellUIState is made by the application")
    // The selected module's id; empty when none is selected.
    Q_PROPERTY(QString selectedTabID READ selectedTabID NOTIFY selectedTabChanged)
public:
    using QObject::QObject;

    const std::optional<ModuleID> &selectedTab() const { return m_selectedTab; }
    void setSelectedTab(const std::optional<ModuleID> &tab);
    QString selectedTabID() const { return m_selectedTab ? m_selectedTab->rawValue : QString(); }

Q_SIGNALS:
    void selectedTabChanged();

private:
    std::optional<ModuleID> m_selectedTab;
};

} // namespace orvi
