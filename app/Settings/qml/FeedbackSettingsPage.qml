import QtQuick
import QtQuick.Controls.Basic
import Orvi

// The feedback tab: one card to write a message, optionally leave an e-mail for a reply, see what
// goes with it and send it. Everything typed lives in the form controller, so the draft and a
// send's outcome outlast the page.
OrviSettingsPage {
    id: page

    required property FeedbackFormController model
    readonly property bool sending: model.phase === FeedbackFormController.Sending

    objectName: "feedbackPage"

    OrviSettingsAnchor {
        option: SettingsOption.Feedback

        OrviSettingsCard {
            objectName: "feedbackSection"
            title: "Mandar feedback"

            Rectangle {
                width: parent ? parent.width : 0
                height: Math.max(90, Math.min(180, editor.implicitHeight + 16))
                radius: 8
                color: OrviColor.fill
                border.width: 1
                border.color: editor.activeFocus ? OrviColor.accent : OrviColor.hairline

                ScrollView {
                    anchors.fill: parent
                    anchors.margins: 8

                    TextArea {
                        id: editor

                        objectName: "feedbackMessage"
                        padding: 0
                        background: null
                        enabled: !page.sending
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        selectByMouse: true
                        color: OrviColor.primary
                        selectionColor: OrviColor.accent
                        font.pixelSize: OrviSettingsStyle.bodySize
                        text: page.model.message
                        Accessible.name: "Mensagem"
                        onTextChanged: {
                            if (text !== page.model.message)
                                page.model.message = text;
                        }
                    }
                }
            }

            Item {
                width: parent ? parent.width : 0
                height: Math.max(counter.implicitHeight, replyLink.implicitHeight)

                Text {
                    id: counter

                    objectName: "feedbackCounter"
                    anchors.verticalCenter: parent.verticalCenter
                    text: page.model.counterText
                    textFormat: Text.PlainText
                    color: page.model.tooLong ? OrviColor.failure : OrviColor.secondary
                    font.pixelSize: OrviSettingsStyle.captionSize
                }
                Text {
                    id: replyLink

                    objectName: "wantsReplyLink"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !page.model.wantsReply
                    text: "quero resposta"
                    textFormat: Text.PlainText
                    color: OrviColor.accent
                    font.pixelSize: OrviSettingsStyle.captionSize
                    font.underline: replyHover.hovered
                    Accessible.role: Accessible.Link
                    Accessible.name: text

                    HoverHandler {
                        id: replyHover

                        cursorShape: Qt.PointingHandCursor
                    }
                    TapHandler {
                        enabled: !page.sending
                        onTapped: page.model.wantsReply = true
                    }
                }
            }

            SettingsTextField {
                objectName: "feedbackEmail"
                visible: page.model.wantsReply
                enabled: !page.sending
                placeholderText: "seu e-mail (se quiser retorno)"
                inputMethodHints: Qt.ImhEmailCharactersOnly
                text: page.model.email
                onTextEdited: page.model.email = text
            }

            Text {
                objectName: "feedbackAttachments"
                width: parent ? parent.width : 0
                text: page.model.attachmentsText
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: OrviColor.secondary
                font.pixelSize: OrviSettingsStyle.captionSize - 1
            }

            Row {
                width: parent ? parent.width : 0
                spacing: 8

                SettingsButton {
                    id: sendButton

                    objectName: "sendFeedbackButton"
                    text: "Enviar"
                    enabled: page.model.canSend
                    onClicked: page.model.send()
                }
                BusyIndicator {
                    objectName: "feedbackSpinner"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: page.sending
                    running: visible
                    width: 16
                    height: 16
                }
                Text {
                    objectName: "feedbackStatus"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - x
                    visible: page.model.statusStyle !== FeedbackFormController.NoStatus
                    text: page.model.statusText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: OrviSettingsStyle.captionSize
                    color: {
                        switch (page.model.statusStyle) {
                        case FeedbackFormController.Warning:
                            return OrviColor.warning;
                        case FeedbackFormController.Success:
                            return OrviColor.success;
                        case FeedbackFormController.Failure:
                            return OrviColor.failure;
                        default:
                            return OrviColor.secondary;
                        }
                    }
                }
            }
        }
    }

    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        enabled: page.model.canSend
        onActivated: page.model.send()
    }
}
