pragma Singleton
import QtQuick

// The measures of the settings window: one scrolling column of rounded cards, bold headings,
// caption-sized help under the controls.
QtObject {
    readonly property int sidebarWidth: 200
    readonly property int pagePadding: 20
    readonly property int pageSpacing: 20
    readonly property int cardSpacing: 6
    readonly property int boxSpacing: 10
    readonly property int boxHorizontalPadding: 14
    readonly property int boxVerticalPadding: 12
    readonly property int radius: 12
    readonly property real strongFill: 0.10
    readonly property real lightFill: 0.06
    readonly property real highlightOpacity: 0.22
    readonly property int highlightFade: 300
    readonly property int scrollDuration: 250
    readonly property int headlineSize: 14
    readonly property int bodySize: 13
    readonly property int captionSize: 11
    readonly property int rowSpacing: 8
    readonly property int searchSpacing: 6
    readonly property real searchFill: 0.08
    readonly property int sheetMinimumWidth: 640
    readonly property int sheetMinimumHeight: 480
    readonly property int sheetWidth: 700
    readonly property int sheetHeight: 560
    readonly property int valueWidth: 40
    readonly property int symbolColumn: 18
    // The import preview of the backup card.
    readonly property int previewPadding: 8
    readonly property int previewRadius: 8
    readonly property real previewFill: 0.12
    readonly property int previewSpacing: 6
    readonly property int previewLineSpacing: 3
    readonly property int previewListHeight: 130
}
