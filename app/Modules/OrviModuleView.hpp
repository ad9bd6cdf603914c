#pragma once

// A view a module supplies for the panel: its QML file and the object that view reads.

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace orvi {

struct OrviModuleView {
    Q_GADGET
    QML_VALUE_TYPE(orviModuleView)
    Q_PROPERTY(QUrl source MEMBER source)
    Q_PROPERTY(QObject *viewModel READ viewModelObject)
public:
    QUrl source;
    QPointer<QObject> viewModel;

    QObject *viewModelObject() const { return viewModel.data(); }

    friend bool operator==(const OrviModuleView &a, const OrviModuleView &b)
    {
        return a.source == b.source && a.viewModel == b.viewModel;
    }
};

} // namespace orvi
