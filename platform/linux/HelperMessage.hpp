#pragma once

// The framing of the messages Orvi exchanges with its helper programs: a tag naming the kind, then
// QDataStream fields. A message is taken only whole, read to its very end, and never above
// `maxSize`.

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

namespace orvi::HelperMessage {

inline constexpr qsizetype maxSize = 1 << 20;
inline constexpr auto streamVersion = QDataStream::Qt_6_4;

template <typename Write> QByteArray write(quint32 tag, Write writeFields)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out.setVersion(streamVersion);
    out << tag;
    writeFields(out);
    return message;
}

template <typename Read> bool readAll(const QByteArray &message, quint32 tag, Read readFields)
{
    if (message.size() > maxSize)
        return false;
    QDataStream in(message);
    in.setVersion(streamVersion);
    quint32 found = 0;
    in >> found;
    if (found != tag)
        return false;
    readFields(in);
    return in.status() == QDataStream::Ok && in.atEnd();
}

} // namespace orvi::HelperMessage
