#pragma once

// The messages between Orvi and its keyring program (one request on the program's input, one
// answer on its output), as QDataStream records. Either side refuses anything it cannot read in
// full, and anything larger than a keyring item can sensibly be.

#include "platform/linux/HelperMessage.hpp"

#include <QByteArray>
#include <QString>
#include <optional>

namespace orvi::KeyringHelperProtocol {

enum class Operation : quint8 { read = 1, add = 2, remove = 3 };

struct Request {
    Operation operation = Operation::read;
    QString service;
    QString account;
    QString label;
    QByteArray data;
    friend bool operator==(const Request &, const Request &) = default;
};

struct Answer {
    qint32 status = 0;
    QByteArray data;
    friend bool operator==(const Answer &, const Answer &) = default;
};

// Messages above this size are refused on both sides.
inline constexpr qsizetype maxMessage = HelperMessage::maxSize;

QByteArray encode(const Request &request);
QByteArray encode(const Answer &answer);
std::optional<Request> decodeRequest(const QByteArray &message);
std::optional<Answer> decodeAnswer(const QByteArray &message);

} // namespace orvi::KeyringHelperProtocol
