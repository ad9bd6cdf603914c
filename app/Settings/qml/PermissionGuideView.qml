import QtQuick
import Orvi

// The permissions guide as a scrolling page: the sheet "Problemas com permissões?".
OrviSettingsPage {
    id: page

    required property PermissionGuideModel model

    objectName: "permissionGuidePage"

    PermissionGuideContent {
        model: page.model
    }
}
