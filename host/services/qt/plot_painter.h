// Draws Cartesian axes and what is in them, seen from above. Reading properties may run listeners.
#pragma once

#include <QPainter>

#include "graphics/axes.h"

namespace corvana {

/// The colour of a property; transparent for "none" and the other keywords.
QColor colorOf(zobj::COSInterface& object, zobj::COSInternedBase property);

class PlotPainter {
public:
    /// `box` is where the axes are and `visible` what can be seen of their container, in the painter's
    /// pixels.
    PlotPainter(QPainter& painter, GraphicsObject& axes, const QRectF& box, const QRectF& visible);

    void paint();

private:
    void paintContents();
    void paintFrame();
    void paintLine(GraphicsObject& line);
    void paintPatch(GraphicsObject& patch);
    void paintImage(GraphicsObject& image);
    void paintText(GraphicsObject& text);

    /// Not finite for a point that the scales cannot show.
    QPointF toPixels(QPointF coordinates) const;
    /// The runs of points between those that cannot be shown.
    std::vector<QPolygonF> polylines(std::span<const double> x, std::span<const double> y) const;
    QPointF anchorOf(GraphicsObject& text) const;

    QPainter& painter_;
    GraphicsObject& axes_;
    QRectF box_;
    QRectF visible_;
    AxisScale xScale_;
    AxisScale yScale_;
    /// What the transforms around the object that is being painted do to its coordinates.
    QTransform transform_;
};

}  // namespace corvana
