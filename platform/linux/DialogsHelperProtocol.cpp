/*
 * Encodes and decodes the messages exchanged with the dialogs program, each written by
 * HelperMessage under its own tag. A request is a kind byte followed by that kind's fields; an
 * answer is the button index, a flag and, when the flag is set, the path; the shown word is a tag
 * with an empty body. Decoding gives a value only when readAll returns true, so the reader marks
 * the stream corrupt wherever it meets an unknown kind or an impossible count. takeShown lets the
 * caller strip the shown word from the front of the program's output before decoding the answer
 * from what remains.
 */
#include "platform/linux/DialogsHelperProtocol.hpp"

#include <QDataStream>

namespace orvi::DialogsHelperProtocol {

namespace {
constexpr quint32 requestTag = 0x4f445251; // "ODRQ"
constexpr quint32 answerTag = 0x4f445241; // "ODRA"
constexpr quint32 shownTag = 0x4f445348; // "ODSH"
using HelperMessage::readAll;

// These values travel as one byte; renumbering one breaks decoding on the other side.
enum class Kind : quint8 { alert = 1, folder = 2, saveFile = 3, openFile = 4 };

// QDataStream's own list reader reserves whatever count the message claims before reading one item:
// each string takes at least its four-byte length, so a count beyond that is a lie.
QStringList readStrings(QDataStream &in, qsizetype messageSize)
{
    quint32 count = 0;
    in >> count;
    // For a 100-byte message at most 25 strings can be claimed; a count of 26 marks the stream
    // corrupt instead of reserving room.
    if (count > quint32(messageSize / 4)) {
        in.setStatus(QDataStream::ReadCorruptData);
        return {};
    }
    QStringList strings;
    // Stops at the first failed read, so a short message cannot drive the loop up to a large
    // claimed count.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i)
        in >> strings.emplace_back();
    return strings;
}

// The field order here must match readPanel's.
void write(QDataStream &out, const FilePanelRequest &panel)
{
    out << panel.title << panel.message << panel.nameFilter << panel.suggestedName;
}

FilePanelRequest readPanel(QDataStream &in)
{
    FilePanelRequest panel;
    in >> panel.title >> panel.message >> panel.nameFilter >> panel.suggestedName;
    return panel;
}
} // namespace

QByteArray encode(const Request &request)
{
    return HelperMessage::write(requestTag, [&request](QDataStream &out) {
        std::visit(
            [&out](const auto &r) {
                using T = std::decay_t<decltype(r)>;
                // The kind byte comes first, then the fields in the order decodeRequest reads
                // them; the buttons list is written with its count first, which readStrings reads
                // back.
                if constexpr (std::is_same_v<T, AlertRequest>)
                    out << quint8(Kind::alert) << r.message << r.informativeText << r.buttons;
                else if constexpr (std::is_same_v<T, FolderPanelRequest>)
                    out << quint8(Kind::folder) << r.prompt << r.message;
                else if constexpr (std::is_same_v<T, SaveFileRequest>)
                    write(out << quint8(Kind::saveFile), r.panel);
                else
                    write(out << quint8(Kind::openFile), r.panel);
            },
            request);
    });
}

QByteArray encode(const Answer &answer)
{
    return HelperMessage::write(answerTag, [&answer](QDataStream &out) {
        // The flag tells the reader whether a path follows, so a cancel and an empty path stay
        // distinct.
        out << answer.button << answer.path.has_value();
        if (answer.path)
            out << *answer.path;
    });
}

std::optional<Request> decodeRequest(const QByteArray &message)
{
    std::optional<Request> request;
    const bool whole = readAll(message, requestTag, [&](QDataStream &in) {
        quint8 kind = 0;
        in >> kind;
        // Any byte is cast here; values outside the four kinds reach the default branch.
        switch (Kind(kind)) {
        case Kind::alert: {
            AlertRequest alert;
            in >> alert.message >> alert.informativeText;
            alert.buttons = readStrings(in, message.size());
            request = std::move(alert);
            break;
        }
        case Kind::folder: {
            FolderPanelRequest folder;
            in >> folder.prompt >> folder.message;
            request = std::move(folder);
            break;
        }
        case Kind::saveFile:
            request = SaveFileRequest {readPanel(in)};
            break;
        case Kind::openFile:
            request = OpenFileRequest {readPanel(in)};
            break;
        default:
            in.setStatus(QDataStream::ReadCorruptData);
        }
    });
    // A request filled in from a message that was not read whole still gives nothing.
    return whole ? request : std::nullopt;
}

std::optional<Answer> decodeAnswer(const QByteArray &message)
{
    Answer answer;
    const bool whole = readAll(message, answerTag, [&](QDataStream &in) {
        bool chosen = false;
        in >> answer.button >> chosen;
        if (chosen)
            in >> answer.path.emplace();
    });
    return whole ? std::optional(answer) : std::nullopt;
}
QByteArray encodeShown()
{
    // The shown word has no body, so its bytes are always the same and takeShown can compare
    // against them.
    return HelperMessage::write(shownTag, [](QDataStream &) {});
}

bool takeShown(QByteArray &output)
{
    const QByteArray shown = encodeShown();
    // False both while the word has only partly arrived and when the output starts with something
    // else; the output is left untouched then.
    if (!output.startsWith(shown))
        return false;
    output.remove(0, shown.size());
    return true;
}

} // namespace orvi::DialogsHelperProtocol
