#pragma once

// Linux programs carry no code signature and there is no signing tool to ask: every run reports
// that the tool could not be started.

#include "platform/CodeSigning.hpp"

namespace orvi {

class UnavailableCodeSigning final : public CodeSigning {
public:
    CodesignRun describe(const QString &) override
    {
        return {CodesignRun::Kind::launchFailed, QStringLiteral("não existe neste sistema"), 0};
    }
};

} // namespace orvi
