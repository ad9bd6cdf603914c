/*
 * Keeps one process-wide signing result behind a mutex. prefetch starts a single task on the
 * global thread pool, which stores the text and the class. Both readers return copies of what is
 * stored, which is empty until the task runs. On this platform the task stores the fixed "não
 * consegui ler a assinatura" text and the class "desconhecida".
 */
#include "app/Diagnostics/SigningInfo.hpp"

#include <QThreadPool>

#include <mutex>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

struct State {
    std::mutex lock;
    bool started = false;
    std::optional<QString> text;
    std::optional<QString> signatureClass;
};

State &state()
{
    // A function-local static gives one lazily built state shared by every thread.
    static State s;
    return s;
}

} // namespace

void SigningInfo::prefetch()
{
    {
        std::lock_guard guard(state().lock);
        // Checked and set under the lock, so concurrent first calls start only one task.
        if (state().started)
            return;
        state().started = true;
    }
    QThreadPool::globalInstance()->start([] {
        // No code object carries a signature on Linux: the first step of the reading fails.
        const QString text = u"não consegui ler a assinatura"_s;
        const QString signatureClass = u"desconhecida"_s;
        // Both values are stored under one lock, so they become visible together.
        std::lock_guard guard(state().lock);
        state().text = text;
        state().signatureClass = signatureClass;
    });
}

std::optional<QString> SigningInfo::cached()
{
    std::lock_guard guard(state().lock);
    return state().text;
}

std::optional<QString> SigningInfo::cachedClass()
{
    std::lock_guard guard(state().lock);
    return state().signatureClass;
}

} // namespace orvi
