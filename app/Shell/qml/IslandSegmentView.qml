import QtQuick
import Orvi

// One segment of the island: the music cover and bars, the pomodoro clock, the next meeting or the
// keep-awake cup. The pomodoro and meeting segments draw nothing while their models are absent.
// Comes and goes with a fade; the music segment also grows from 85 % at its leading edge unless
// motion is reduced.
Item {
    id: segmentView

    property int segment: ScreenContentState.Music
    property bool present: true
    property IslandActivityModel island
    property bool withTolpa: false
    property bool compactVisible: true
    property bool reduceMotion: OrviAccessibility.reduceMotion
    readonly property int transitionMs: reduceMotion ? 100 : 180

    visible: present || opacity > 0
    // Made present (the island is made when it first has something to show), it still fades in.
    opacity: 0
    width: ShellViewMetrics.segmentWidth(segment, withTolpa)
    height: 18
    transformOrigin: Item.Left
    scale: reduceMotion || segment !== ScreenContentState.Music ? 1 : 0.85

    Component.onCompleted: {
        opacity = Qt.binding(() => segmentView.present ? 1 : 0);
        scale = Qt.binding(() => segmentView.present || segmentView.reduceMotion
                                 || segmentView.segment !== ScreenContentState.Music ? 1 : 0.85);
    }

    Behavior on opacity {
        NumberAnimation {
            duration: segmentView.transitionMs
            easing.type: Easing.InOutQuad
        }
    }
    Behavior on scale {
        NumberAnimation {
            duration: segmentView.transitionMs
            easing.type: Easing.InOutQuad
        }
    }

    // Qt 6.4's Loader cannot make a bound component, so this file stays unbound and the linter
    // cannot follow the ids the segment reads from here. Each content is made while its segment
    // shows (fading out included): a segment that comes back starts again (its bars grow in), and a
    // closed pill makes none of the segments it does not show.
    Loader {
        anchors.fill: parent
        active: segmentView.visible && segmentView.island !== null
                && segmentView.segment === ScreenContentState.Music
        sourceComponent: IslandMusicSegment {
            // qmllint disable unqualified
            music: segmentView.island.music
            withTolpa: segmentView.withTolpa
            compactVisible: segmentView.compactVisible
            // qmllint enable unqualified
        }
    }

    Loader {
        anchors.fill: parent
        active: segmentView.visible && segmentView.island !== null && segmentView.island.pomodoro !== null
                && segmentView.segment === ScreenContentState.Pomodoro
        sourceComponent: IslandPomodoroSegment {
            // qmllint disable unqualified
            pomodoro: segmentView.island.pomodoro
            // qmllint enable unqualified
        }
    }

    Loader {
        anchors.fill: parent
        active: segmentView.visible && segmentView.island !== null && segmentView.island.meetings !== null
                && segmentView.segment === ScreenContentState.Meeting
        sourceComponent: IslandMeetingSegment {
            // qmllint disable unqualified
            meetings: segmentView.island.meetings
            // qmllint enable unqualified
        }
    }

    Loader {
        anchors.centerIn: parent
        active: segmentView.visible && segmentView.island !== null
                && segmentView.segment === ScreenContentState.Caffeine
        sourceComponent: OrviSymbol {
            objectName: "caffeineSymbol"
            name: "cup.and.saucer.fill"
            pointSize: 11
            color: OrviColor.primary
        }
    }
}
