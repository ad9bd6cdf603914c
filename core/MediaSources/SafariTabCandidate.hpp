#pragma once

// A Safari tab that currently offers media, as the tab reader lists it for the cover click.

#include <QString>

namespace orvi {

struct SafariTabCandidate {
    qint64 windowID = 0;
    qint64 tabIndex = 0;
    QString title {};

    friend bool operator==(const SafariTabCandidate &, const SafariTabCandidate &) = default;
};

} // namespace orvi
