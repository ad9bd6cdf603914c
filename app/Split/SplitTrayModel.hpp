#pragma once

// What the layout tray draws: open or closed, the thumbnail under the pointer, the anchor it
// hangs from and the look of the pill on that screen. The outline, surface and opacity the view
// needs are worked out here whenever the anchor or the look change.

#include "app/Split/SplitLayoutsModel.hpp"
#include "app/Support/OrviEnvironment.hpp"
#include "core/Split/SplitTrayAppearance.hpp"

#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class SplitTrayModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SplitTrayModel is owned by the split-screen controller")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(orvi::SplitLayoutsModel *layouts READ layouts CONSTANT)
    Q_PROPERTY(QSizeF anchorSize READ anchorSize NOTIFY lookChanged)
    Q_PROPERTY(QSizeF traySize READ traySize NOTIFY lookChanged)
    Q_PROPERTY(Shape shape READ shape NOTIFY lookChanged)
    Q_PROPERTY(QString shapePath READ shapePath NOTIFY lookChanged)
    Q_PROPERTY(double cornerRadius READ cornerRadius NOTIFY lookChanged)
    Q_PROPERTY(orvi::OrviEnvironment::Rendering surfaceRendering READ surfaceRendering NOTIFY lookChanged)
    Q_PROPERTY(bool translucent READ translucent NOTIFY lookChanged)
    Q_PROPERTY(double userOpacity READ userOpacity NOTIFY lookChanged)
    Q_PROPERTY(double topBand READ topBand NOTIFY lookChanged)
public:
    enum class Shape { pill, notch };
    Q_ENUM(Shape)

    explicit SplitTrayModel(QObject *parent = nullptr);

    bool isOpen() const { return m_isOpen; }
    void setOpen(bool open);
    std::optional<OrviSplitLayout> hovered() const { return m_layouts.highlighted(); }
    void setHovered(std::optional<OrviSplitLayout> layout) { m_layouts.setHighlighted(layout); }
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);
    SplitLayoutsModel *layouts() { return &m_layouts; }

    QSizeF anchorSize() const { return m_anchorSize; }
    void setAnchorSize(QSizeF size);
    const SplitTrayAppearance &appearance() const { return m_appearance; }
    // True when the look changed.
    bool setAppearance(const SplitTrayAppearance &appearance);

    QSizeF traySize() const;
    Shape shape() const { return m_appearance.style == ShellStyle::pill ? Shape::pill : Shape::notch; }
    QString shapePath() const { return m_shapePath; }
    double cornerRadius() const { return m_cornerRadius; }
    // The surface's rendering as the design system's surface takes it.
    OrviEnvironment::Rendering surfaceRendering() const { return m_rendering; }
    bool translucent() const { return m_rendering != OrviEnvironment::Solid; }
    // The appearance's opacity kept within 0.5 (pill) or 0.6 (notch) and 1; 1 when not finite.
    double userOpacity() const { return m_userOpacity; }
    double topBand() const { return m_topBand; }

Q_SIGNALS:
    void isOpenChanged();
    void reduceMotionChanged();
    void lookChanged();

private:
    void updateLook();

    bool m_isOpen = false;
    bool m_reduceMotion = false;
    SplitLayoutsModel m_layouts;
    QSizeF m_anchorSize {200, 32};
    SplitTrayAppearance m_appearance {ShellStyle::notch, SurfaceStylePreference::automatic,
        ClosedSurfacePreference::solidBlack, 1, std::nullopt};
    QString m_shapePath;
    double m_cornerRadius = 0;
    OrviEnvironment::Rendering m_rendering = OrviEnvironment::Solid;
    double m_userOpacity = 1;
    double m_topBand = 0;
};

} // namespace orvi
