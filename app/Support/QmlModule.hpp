#pragma once

class QQmlEngine;

namespace orvi::QmlModule {

// Makes the "Orvi" QML module (views, images) available to `engine`. Call once per engine.
void install(QQmlEngine &engine);

} // namespace orvi::QmlModule
