import QtQuick
import Orvi

// The root view of a panel window. Closed: the pill with its island, cover tint and mascot paws,
// or the notch outline with the winning module's compact views. Open: the same outline grown to
// the panel, with the tab strip, a hairline and the selected module's tab. It only maps the
// screen's state onto what is drawn; taps and menu choices go back through the state's callbacks,
// a chosen tab into the shared UI state.
Item {
    id: view

    property ScreenContentState contentState
    property ShellUIState ui
    property ModuleRegistryModel registry
    // What an alert that could not open had to say; none in runs without it.
    property DialogNotice notice
    property bool reduceMotion: OrviAccessibility.reduceMotion

    readonly property bool pill: contentState !== null && contentState.style === ScreenContentState.Pill
    readonly property bool expanded: contentState !== null && contentState.expanded
    readonly property size outlineSize: !contentState ? Qt.size(0, 0)
                                        : expanded ? contentState.expandedSize : contentState.collapsedSize
    readonly property alias tabs: shellTabs

    ShellTabs {
        id: shellTabs

        registry: view.registry
        ui: view.ui
    }

    // The outline hangs from the top centre of the window.
    Item {
        id: outline

        objectName: "outline"
        anchors.horizontalCenter: parent.horizontalCenter
        width: view.outlineSize.width
        height: view.outlineSize.height
        visible: view.contentState !== null

        readonly property int style: view.pill ? ScreenContentState.Pill : ScreenContentState.Notch
        readonly property shellOutlineRadii openRadii: ShellViewMetrics.radii(style, true)
        readonly property shellOutlineRadii closedRadii: ShellViewMetrics.radii(style, false)
        readonly property string shapePath: !view.contentState ? ""
            : view.pill ? ShellViewMetrics.capsulePath(width, height, 26)
                        : ShellViewMetrics.progressNotchPath(ScreenContentState.Notch,
                                                             view.contentState.collapsedSize.height,
                                                             view.contentState.expandedSize.height, width, height)

        OrviSurface {
            objectName: "surface"
            anchors.fill: parent
            clip: true
            shapePath: outline.shapePath
            radius: view.pill ? ShellViewMetrics.capsuleRadius(width, height, 26) : 0
            expanded: view.expanded
            rendering: view.contentState ? ShellViewMetrics.rendering(view.contentState.surfaceStyle,
                                                                      view.contentState.closedSurface,
                                                                      view.expanded) : OrviEnvironment.Solid
            blackOpacity: view.contentState ? ShellViewMetrics.effectiveOpacity(view.contentState.opacity,
                                                                                view.contentState.style,
                                                                                view.expanded) : 1
            topBand: view.pill || !view.contentState ? 0
                     : ShellViewMetrics.solidTopBand(view.contentState.collapsedSize.height, 16)

            // The closed pill's cover tint, behind the island. It is made when music first plays
            // and loaded by its file, so that the shapes it draws with are not read at start.
            Loader {
                id: pillTint

                readonly property bool playing: shellTabs.musicModel !== null
                                                && shellTabs.musicModel.sources.primaryPlaying

                objectName: "pillTintLayer"
                anchors.horizontalCenter: parent.horizontalCenter
                active: false
                visible: view.pill && shellTabs.musicModel !== null
                width: view.contentState ? view.contentState.collapsedSize.width : 0
                height: view.contentState ? view.contentState.collapsedSize.height : 0
                opacity: view.contentState && view.contentState.compactVisible ? 1 : 0
                source: "MusicCoverTintPillLayer.qml"

                onPlayingChanged: if (playing) active = true
                Component.onCompleted: if (playing) active = true
                onLoaded: {
                    item.model = Qt.binding(() => shellTabs.musicModel);
                    item.surface = Qt.binding(() => view.contentState ? view.contentState.surfaceStyle
                                                                      : ScreenContentState.AutomaticSurface);
                    item.shapePath = Qt.binding(() => ShellViewMetrics.capsulePath(pillTint.width, pillTint.height, 26));
                }
            }

            // The closed content: the island (pill) or the compact row (notch).
            Item {
                id: closedContent

                objectName: "closedContent"
                anchors.horizontalCenter: parent.horizontalCenter
                width: view.contentState ? view.contentState.collapsedSize.width : 0
                height: view.contentState ? view.contentState.collapsedSize.height : 0
                opacity: view.contentState && view.contentState.compactVisible ? 1 : 0
                enabled: view.contentState !== null && view.contentState.compactVisible

                Behavior on opacity {
                    NumberAnimation {
                        duration: view.reduceMotion ? 100 : 180
                    }
                }

                // The island is made when the pill, on screen, first has something in it, and loaded
                // by its file: an idle pill reads none of its segments' views at start.
                Loader {
                    id: island

                    readonly property bool wanted: view.pill && view.contentState !== null
                                                   && view.contentState.presented
                                                   && (view.contentState.islandSegments.length > 0
                                                       || view.contentState.tolpaMode !== ScreenContentState.TolpaDisabled)

                    objectName: "islandLoader"
                    anchors.fill: parent
                    visible: view.pill

                    onWantedChanged: load()
                    Component.onCompleted: load()
                    onLoaded: item.screenState = Qt.binding(() => view.contentState)

                    function load() {
                        if (wanted && status === Loader.Null)
                            setSource("IslandCompactView.qml", { objectName: "island", screenState: view.contentState });
                    }
                }

                Row {
                    objectName: "compactRow"
                    anchors.fill: parent
                    anchors.leftMargin: outline.closedRadii.top
                    anchors.rightMargin: outline.closedRadii.top
                    visible: !view.pill

                    Loader {
                        id: leading

                        height: parent.height
                        active: !view.pill && view.contentState !== null
                                && String(view.contentState.compactLeading.source) !== ""
                        Component.onCompleted: view.loadModuleView(leading, view.contentState
                                                                   ? view.contentState.compactLeading : null)
                    }

                    Item {
                        width: Math.max(0, parent.width - leading.width - trailing.width)
                        height: 1
                    }

                    Loader {
                        id: trailing

                        height: parent.height
                        active: !view.pill && view.contentState !== null
                                && String(view.contentState.compactTrailing.source) !== ""
                        Component.onCompleted: view.loadModuleView(trailing, view.contentState
                                                                   ? view.contentState.compactTrailing : null)
                    }
                }

                MouseArea {
                    objectName: "collapsedTapArea"
                    anchors.fill: parent
                    onClicked: view.contentState.tapCollapsed()
                }
            }

            // The open content, with its controls and tab view, is made at the first opening: a
            // closed pill needs none of it, and start-up stays short. It is loaded by its file, not
            // named here, so that neither it nor the controls it imports are read at start.
            Loader {
                id: expandedLoader

                objectName: "expandedLoader"
                anchors.horizontalCenter: parent.horizontalCenter

                onLoaded: {
                    item.contentState = Qt.binding(() => view.contentState);
                    item.reduceMotion = Qt.binding(() => view.reduceMotion);
                    item.radii = Qt.binding(() => outline.openRadii);
                    item.notice = Qt.binding(() => view.notice);
                }
            }
        }

        // The mascot's paws reach below the pill's edge, outside its clip. Made, by file, when the
        // mascot on screen first reaches past the edge.
        Loader {
            id: paws

            readonly property bool wanted: view.pill && view.contentState !== null
                                           && view.contentState.presented && view.contentState.tolpaHasPawOverhang

            objectName: "pawsLoader"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: wanted
            opacity: view.contentState && view.contentState.compactVisible ? 1 : 0

            onWantedChanged: load()
            Component.onCompleted: load()
            onLoaded: {
                item.capsuleSize = Qt.binding(() => view.contentState ? view.contentState.collapsedSize
                                                                      : Qt.size(0, 0));
                item.extraBottom = Qt.binding(() => view.contentState ? view.contentState.tolpaWindowExtraBottom : 0);
                item.frame = Qt.binding(() => view.contentState ? view.contentState.tolpaFrame : Qt.rect(0, 0, 0, 0));
                item.pose = Qt.binding(() => view.contentState ? view.contentState.tolpaImage : "");
            }

            function load() {
                if (!wanted || status !== Loader.Null)
                    return;
                // Made where the mascot is, so that it rises into place from there.
                setSource("OrviTolpaPawsView.qml", {
                    objectName: "paws",
                    capsuleSize: view.contentState.collapsedSize,
                    extraBottom: view.contentState.tolpaWindowExtraBottom,
                    frame: view.contentState.tolpaFrame,
                    pose: view.contentState.tolpaImage
                });
            }
        }
    }

    Connections {
        target: view.contentState

        function onContentMountedChanged() {
            if (view.contentState.contentMounted)
                view.mountExpanded();
        }

        function onCompactLeadingChanged() {
            view.loadModuleView(leading, view.contentState.compactLeading);
        }
        function onCompactTrailingChanged() {
            view.loadModuleView(trailing, view.contentState.compactTrailing);
        }
    }

    Component.onCompleted: {
        if (contentState && contentState.contentMounted)
            mountExpanded();
    }

    function mountExpanded() {
        if (expandedLoader.status !== Loader.Null)
            return;
        expandedLoader.setSource("ExpandedLayer.qml", {
            objectName: "expandedLayer",
            contentState: view.contentState,
            tabs: shellTabs,
            reduceMotion: view.reduceMotion,
            radii: outline.openRadii
        });
    }

    // Loads a module's view with the object it reads.
    function loadModuleView(loader, moduleView) {
        if (!moduleView || moduleView.source.toString().length === 0) {
            loader.source = "";
            return;
        }
        loader.setSource(moduleView.source, { viewModel: moduleView.viewModel });
    }
}
