// Orvi's keyring program: reads one request on its input, asks the Secret Service through
// QtKeychain, writes the answer on its output and ends. Orvi runs it for each keyring operation,
// so that QtKeychain, libsecret and GLib's I/O never load into the long-running program.

#include "platform/linux/KeyringHelperProtocol.hpp"
#include "platform/linux/SecretServiceKeychain.hpp"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using namespace orvi;
using namespace orvi::KeyringHelperProtocol;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // A keyring may know its callers by name (KWallet asks once per name): this is still Orvi.
    QCoreApplication::setApplicationName(QStringLiteral("Orvi"));

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 2;
    const std::optional<Request> request = decodeRequest(input.read(maxMessage + 1));
    if (!request)
        return 2;

    SecretServiceKeychain keychain;
    Answer answer;
    switch (request->operation) {
    case Operation::read: {
        std::expected<QByteArray, qint32> data = keychain.read(request->service, request->account);
        answer = data ? Answer {KeychainStatus::success, std::move(*data)} : Answer {data.error(), {}};
        break;
    }
    case Operation::add:
        answer.status = keychain.add(request->service, request->account, request->data, request->label);
        break;
    case Operation::remove:
        answer.status = keychain.remove(request->service, request->account);
        break;
    }

    QFile output;
    if (!output.open(stdout, QIODevice::WriteOnly))
        return 3;
    const QByteArray message = encode(answer);
    return output.write(message) == message.size() && output.flush() ? 0 : 3;
}
