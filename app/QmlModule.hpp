#pragma once

class QQmlEngine;

namespace orvi::QmlModule {

// Makes the "Orvi" QML module (views, images, the symbol icons) available to `engine`. Call once
// per engine.
void install(QQmlEngine &engine);

// Makes the design system's proportional face the application's default font (install does it).
void useDesignFont(QQmlEngine &engine);

} // namespace orvi::QmlModule
