#pragma once

// Orvi's dialogs program, run once per dialog: Qt's widgets load into that short-lived process,
// never into the long-running one. Nothing waits for it: its answer comes back through the event
// loop.

#include "platform/linux/DialogsHelperProtocol.hpp"

#include <QObject>
#include <functional>

namespace orvi::DialogsProgram {

// The program beside an installed Orvi: <prefix>/lib/orvi next to <prefix>/bin.
QString installedPath();

// Runs `program` for `request`. `done` gets the answer later on the main thread, or nothing, after
// one warning, when the program could not start or ended without a whole answer. The run belongs
// to `owner`: when the owner goes first, the program is stopped and `done` is never called.
void ask(const QString &program, const DialogsHelperProtocol::Request &request, QObject *owner,
    std::function<void(std::optional<DialogsHelperProtocol::Answer>)> done);

} // namespace orvi::DialogsProgram
