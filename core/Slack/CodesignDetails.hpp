#pragma once

// The code signature of the running program as the signing tool prints it, and the reading of
// that report.

#include <QString>
#include <QStringList>
#include <optional>

namespace orvi {

struct CodesignDetails {
    std::optional<QString> identifier;
    QStringList authorities; // in the order printed
    std::optional<QString> teamIdentifier;
    std::optional<QString> signature;
    bool adhoc = false;

    // "Identifier=…; Authority=…; TeamIdentifier=…; Signature=…"
    QString summary() const;

    friend bool operator==(const CodesignDetails &, const CodesignDetails &) = default;
};

namespace CodesignOutputParser {
// Reads the "key=value" lines it knows; other lines are ignored.
CodesignDetails parse(const QString &output);
} // namespace CodesignOutputParser

// How one run of the signing tool ended, and what the diagnosis keeps of it.
struct CodesignRun {
    enum class Kind { printed, launchFailed, exited };
    Kind kind = Kind::launchFailed;
    QString text; // printed: the report; launchFailed: the reason
    int exitStatus = 0; // of `exited`, non-zero
};

struct SigningOutcome {
    std::optional<CodesignDetails> details;
    std::optional<QString> error;
    friend bool operator==(const SigningOutcome &, const SigningOutcome &) = default;
};

namespace CodesignOutputParser {
SigningOutcome outcome(const CodesignRun &run);
} // namespace CodesignOutputParser

} // namespace orvi
