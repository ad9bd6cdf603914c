/*
 * Maps a scripting reply onto a plain Outcome, and runs scripts through the scripting port,
 * handing the mapped outcome to the caller.
 */
#include "app/MediaSources/AppleScriptRunner.hpp"

using namespace Qt::StringLiterals;

namespace orvi::AppleScriptRunner {

Outcome outcome(const ScriptReply &reply)
{
    // A script that could not be built has neither output nor code. A system error falls back to
    // code 0 and a generic message. Only a result yields output, an empty string when there is no
    // text.
    switch (reply.kind) {
    case ScriptReply::Kind::notCreated:
        return {std::nullopt, std::nullopt, u"script inválido"_s};
    case ScriptReply::Kind::error:
        return {
            std::nullopt, reply.errorNumber.value_or(0), reply.errorMessage.value_or(u"erro desconhecido"_s)};
    case ScriptReply::Kind::result:
        break;
    }
    return {reply.text.value_or(QString()), std::nullopt, std::nullopt};
}

void run(Scripting &scripting, const QString &source, std::function<void(Outcome)> done)
{
    scripting.run(source, [done = std::move(done)](const ScriptReply &reply) { done(outcome(reply)); });
}

} // namespace orvi::AppleScriptRunner
