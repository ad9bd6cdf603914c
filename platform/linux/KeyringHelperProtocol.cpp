/*
 * Serializes keyring requests and answers into tagged QDataStream records through HelperMessage.
 * It parses them back only when readAll, given the same tag, reports success. A request's
 * operation travels as one byte, and decodeRequest checks it against the enum's range before
 * casting it back.
 */
#include "platform/linux/KeyringHelperProtocol.hpp"

#include <QDataStream>

namespace orvi::KeyringHelperProtocol {

namespace {
constexpr quint32 requestTag = 0x4f4b5251; // "OKRQ"
constexpr quint32 answerTag = 0x4f4b5241; // "OKRA"
using HelperMessage::readAll;
} // namespace

QByteArray encode(const Request &request)
{
    return HelperMessage::write(requestTag, [&request](QDataStream &out) {
        out << quint8(request.operation) << request.service << request.account << request.label
            << request.data;
    });
}

QByteArray encode(const Answer &answer)
{
    return HelperMessage::write(
        answerTag, [&answer](QDataStream &out) { out << answer.status << answer.data; });
}

std::optional<Request> decodeRequest(const QByteArray &message)
{
    Request request;
    quint8 operation = 0;
    const bool whole = readAll(message, requestTag, [&](QDataStream &in) {
        in >> operation >> request.service >> request.account >> request.label >> request.data;
    });
    // Only 1 to 3 name operations, so a byte of 0 or 7 rejects the whole request instead of
    // becoming an unnamed enum value.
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
