import QtQuick

// The buttons under a section's lines, side by side.
Row {
    spacing: 8
}
