#include "platform/linux/KeyringHelperProtocol.hpp"

#include <QDataStream>
#include <QIODevice>

namespace orvi::KeyringHelperProtocol {

namespace {
constexpr quint32 requestTag = 0x4f4b5251; // "OKRQ"
constexpr quint32 answerTag = 0x4f4b5241; // "OKRA"
constexpr auto streamVersion = QDataStream::Qt_6_4;

// A stream over the whole message that reads it to its very end, or fails.
template <typename Read> bool readAll(const QByteArray &message, quint32 tag, Read read)
{
    if (message.size() > maxMessage)
        return false;
    QDataStream in(message);
    in.setVersion(streamVersion);
    quint32 found = 0;
    in >> found;
    if (found != tag)
        return false;
    read(in);
    return in.status() == QDataStream::Ok && in.atEnd();
}
} // namespace

QByteArray encode(const Request &request)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out.setVersion(streamVersion);
    out << requestTag << quint8(request.operation) << request.service << request.account << request.label
        << request.data;
    return message;
}

QByteArray encode(const Answer &answer)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out.setVersion(streamVersion);
    out << answerTag << answer.status << answer.data;
    return message;
}

std::optional<Request> decodeRequest(const QByteArray &message)
{
    Request request;
    quint8 operation = 0;
    const bool whole = readAll(message, requestTag, [&](QDataStream &in) {
        in >> operation >> request.service >> request.account >> request.label >> request.data;
    });
    if (!whole || operation < quint8(Operation::read) || operation > quint8(Operation::remove))
        return std::nullopt;
    request.operation = Operation(operation);
    return request;
}

std::optional<Answer> decodeAnswer(const QByteArray &message)
{
    Answer answer;
    if (!readAll(message, answerTag, [&](QDataStream &in) { in >> answer.status >> answer.data; }))
        return std::nullopt;
    return answer;
}

} // namespace orvi::KeyringHelperProtocol
