#pragma once

// Paths under a folder the caller owns (a test's temporary folder).

#include "platform/Paths.hpp"

namespace orvi {

class SimPaths final : public Paths {
public:
    explicit SimPaths(QString root)
        : m_root(std::move(root))
    {
    }
    QString applicationSupport() const override { return m_root + QStringLiteral("/data/orvi"); }
    QString caches() const override { return m_root + QStringLiteral("/cache/orvi"); }
    QString state() const override { return m_root + QStringLiteral("/state/orvi"); }

private:
    QString m_root;
};

} // namespace orvi
