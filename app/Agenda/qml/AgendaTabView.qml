pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Orvi

// The agenda tab: a screen per access state, and once the calendars can be read the next
// meeting's banner above the next events.
Item {
    id: root

    required property AgendaModel viewModel

    EmptyStateView {
        objectName: "agendaScreen"
        anchors.fill: parent
        visible: !root.viewModel.ready
        symbol: root.viewModel.screen.symbol
        title: root.viewModel.screen.title
        detail: root.viewModel.screen.detail
        actionTitle: root.viewModel.screen.actionTitle.length > 0 ? root.viewModel.screen.actionTitle : undefined
        action: root.viewModel.screen.actionTitle.length > 0 ? (() => root.viewModel.runScreenAction()) : undefined
    }

    Column {
        anchors.fill: parent
        visible: root.viewModel.ready
        spacing: 8

        NextMeetingBanner {
            width: parent.width
            meetings: root.viewModel.meetings
        }

        EmptyStateView {
            objectName: "noEvents"
            width: parent.width
            height: parent.height - y
            visible: list.count === 0
            symbol: "calendar.badge.checkmark"
            title: "Nada por enquanto"
            detail: "Nenhum evento nas próximas 12 horas."
        }

        ListView {
            id: list

            objectName: "eventList"
            width: parent.width
            height: parent.height - y
            visible: count > 0
            clip: true
            spacing: 8
            model: root.viewModel.events
            ScrollBar.vertical: ScrollBar {}

            delegate: AgendaEventRow {
                id: eventRow

                required property int index

                width: ListView.view.width
                onJoin: root.viewModel.joinEvent(eventRow.index)
            }
        }
    }
}
