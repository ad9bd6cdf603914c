#pragma once

// The messages between Orvi and its dialogs program (one request on the program's input; on its
// output, a word once the dialog is up, then one answer), as QDataStream records. Either side refuses
// anything it cannot read in full, and anything larger than a dialog's texts can sensibly be.

#include "platform/linux/HelperMessage.hpp"

#include "platform/Alerts.hpp"
#include "platform/FilePanels.hpp"

#include <QByteArray>
#include <optional>
#include <variant>

namespace orvi::DialogsHelperProtocol {

struct SaveFileRequest {
    FilePanelRequest panel;
    friend bool operator==(const SaveFileRequest &, const SaveFileRequest &) = default;
};

struct OpenFileRequest {
    FilePanelRequest panel;
    friend bool operator==(const OpenFileRequest &, const OpenFileRequest &) = default;
};

using Request = std::variant<AlertRequest, FolderPanelRequest, SaveFileRequest, OpenFileRequest>;

struct Answer {
    // The alert's chosen button, 0 for the first.
    qint32 button = 0;
    // The chooser's absolute path; nothing when the user cancelled.
    std::optional<QString> path;
    friend bool operator==(const Answer &, const Answer &) = default;
};

// Messages above this size are refused on both sides.
inline constexpr qsizetype maxMessage = HelperMessage::maxSize;

QByteArray encode(const Request &request);
QByteArray encode(const Answer &answer);
std::optional<Request> decodeRequest(const QByteArray &message);
std::optional<Answer> decodeAnswer(const QByteArray &message);

// The word the program writes once its dialog is up, before the answer.
QByteArray encodeShown();
// Takes that word off the front of what the program has written; false while it is not all there.
bool takeShown(QByteArray &output);

} // namespace orvi::DialogsHelperProtocol
