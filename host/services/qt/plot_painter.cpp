/*
 * Paints one axes object and what it contains with a QPainter: background first, then the
 * contents, then the frame on top. The contents are walked as a tree, and for each object the walk
 * sets the transform and the clip that the painting methods then rely on. Lines and patches go
 * from coordinates to pixels, while images go the other way and ask for each pixel which element
 * covers it. Values that cannot be shown, such as NaN, become gaps or transparent colours and not
 * errors.
 */
#include "services/qt/plot_painter.h"

#include <algorithm>
#include <cmath>

#include <corvana/image_data.h>
#include <corvana/values.h>

#include "graphics/data_types.h"
#include "graphics/units.h"
#include "services/qt/text_block.h"

using namespace zobj;

namespace corvana {
namespace {

/// Far beyond the screen, and small enough for Qt's arithmetic.
constexpr double farthestPixel = 1e9;
constexpr double widestPen = 1000;

QColor fromFractions(double red, double green, double blue) {
    if (std::isnan(red) || std::isnan(green) || std::isnan(blue)) return Qt::transparent;
    const auto byte = [](double part) {
        return static_cast<int>(std::lround(std::clamp(part, 0.0, 1.0) * 255));
    };
    return {byte(red), byte(green), byte(blue)};
}

QColor withAlpha(QColor color, double alpha) {
    // Multiplies and does not replace, so a colour that is already transparent stays so whatever
    // the alpha.
    color.setAlphaF(color.alphaF() * static_cast<float>(alpha));
    return color;
}

QPen solidPen(const COSInterface& object, const QColor& color) {
    const double pixels = object.stored("LineWidth"_name).number() * screenPixelsPerInch / pointsPerInch;
    // The width is rounded to whole pixels and never falls below 1, so that thin lines remain
    // visible.
    return {color, std::clamp(std::round(pixels), 1.0, widestPen), Qt::SolidLine, Qt::SquareCap,
            Qt::RoundJoin};
}

QPen styledPen(COSInterface& object, const QColor& color) {
    // In the order of types::lineStyle.
    constexpr std::array styles{Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::NoPen};
    QPen pen = solidPen(object, color);
    // The square caps of solidPen() would lengthen every dash by the line's width and narrow the
    // gaps.
    pen.setCapStyle(Qt::FlatCap);
    // The code is the index into the array, so the two orders must agree; at() throws for a code
    // beyond it.
    pen.setStyle(styles.at(object.get("LineStyle"_name).code()));
    return pen;
}

bool isFinite(QPointF point) { return std::isfinite(point.x()) && std::isfinite(point.y()); }

QTransform planeTransformOf(const COSInterface& object) {
    if (!object.isA("corvana.graphics.primitive.Transform"_name)) return {};
    const std::vector<double> m = toNumbers(object.stored("Matrix"_name));
    // The matrix is 4 by 4 and stored by columns. Entries 0, 1, 4 and 5 act on x and y, and 12 and
    // 13 shift them; what concerns depth is dropped.
    return {m[0], m[1], m[4], m[5], m[12], m[13]};
}

/// An object's "CData" as colours: as it is when it has three planes, else through the figure's colormap.
class ColorData {
public:
    ColorData(GraphicsObject& object, GraphicsObject& axes)
        : data_(object.get("CData"_name)),
          isTruecolor_(::graphics::datatype::CompositeColorData::isTruecolor(data_)),
          isScaled_(object.stored("CDataMapping"_name).text() == "scaled") {
        // True colours need neither limits nor colormap. For the others the colormap stays empty
        // if no figure encloses the axes, and mapped() then answers transparent.
        if (isTruecolor_) return;
        if (isScaled_) limits_ = toNumbers(mxMustBeFullDouble(axes.get("CLim"_name)).get());
        const COSInterfacePtr figure = enclosing(&axes, "corvana.ui.Figure"_name);
        if (figure) colormap_ = toNumbers(figure->get("Colormap"_name));
    }

    const mxArray* array() const { return data_; }
    // Counts colours and not elements: a true colour takes three elements, one in each plane.
    std::size_t size() const { return mxGetNumberOfElements(data_) / (isTruecolor_ ? 3 : 1); }

    /// Transparent for NaN and beyond the data.
    QColor operator[](std::size_t index) const {
        if (index >= size()) return Qt::transparent;
        const auto plane = [&](std::size_t k) { return mxGetNumber(data_, index + k * size()).real(); };
        if (!isTruecolor_) return mapped(plane(0));
        const mxClassID id = mxGetClassID(data_);
        // Integer planes run to the largest value of their type, all others from 0 to 1.
        const double full = id == mxClassID::uint8 ? 0xFF : id == mxClassID::uint16 ? 0xFFFF : 1;
        return fromFractions(plane(0) / full, plane(1) / full, plane(2) / full);
    }

private:
    QColor mapped(double value) const {
        const std::size_t count = colormap_.size() / 3;
        // Unscaled floating-point data names the first colour 1, and integer data names it 0.
        const bool countsFromOne = mxIsDouble(data_) || mxGetClassID(data_) == mxClassID::float32;
        // With limits 0 and 10 and 64 colours, the value 5 gives place 32. The value 10 gives 64,
        // which the clamp below brings back to the last entry, 63.
        const double place =
            isScaled_ ? (value - limits_[0]) / (limits_[1] - limits_[0]) * static_cast<double>(count)
                      : value - (countsFromOne ? 1 : 0);
        // An empty colormap must be caught before the clamp, where count - 1 would wrap round. A
        // NaN place comes from NaN data, or from equal limits that the value meets, and could not
        // be converted to an index.
        if (count == 0 || std::isnan(place)) return Qt::transparent;
        const auto entry = static_cast<std::size_t>(std::clamp(place, 0.0, static_cast<double>(count - 1)));
        return fromFractions(colormap_[entry], colormap_[entry + count], colormap_[entry + 2 * count]);
    }

    Value data_;
    bool isTruecolor_;
    bool isScaled_;
    std::vector<double> limits_;
    std::vector<double> colormap_;
};

/// Which of so many image pixels between two edges covers the coordinate.
std::optional<std::size_t> pixelAt(double coordinate, const std::vector<double>& edges, std::size_t count) {
    const double fraction = (coordinate - edges[0]) / (edges[1] - edges[0]);
    // Written as a negation so that NaN is turned away too. With edges 0.5 and 3.5 and 3 pixels,
    // coordinate 2 has fraction 0.5 and lies in pixel 1, while 3.5 itself is already outside.
    if (!(fraction >= 0 && fraction < 1)) return std::nullopt;
    return static_cast<std::size_t>(fraction * static_cast<double>(count));
}

TextBlock blockOf(COSInterface& text) {
    using namespace pf::graphics;
    std::vector<std::u16string> lines;
    for (const std::string& line : textsOf(text.get("String"_name)).value_or(std::vector<std::string>()))
        lines.push_back(fl::i18n::to_ustring(line));
    return {lines,
            {fl::i18n::to_ustring(text.get("FontName"_name).text()),
             std::min(text.get("FontSize"_name).number(), screenSize.width),
             static_cast<FontWeight>(text.get("FontWeight"_name).code()),
             static_cast<FontAngle>(text.get("FontAngle"_name).code()), screenPixelsPerInch}};
}

}  // namespace

QColor colorOf(COSInterface& object, COSInternedBase property) {
    const COSValue value = object.get(property);
    // A property that holds a word such as "none" in place of three numbers ends here as
    // transparent.
    if (!value || !mxIsPlainDouble(value) || mxGetNumberOfElements(value) != 3) return Qt::transparent;
    const std::span<const double> parts = mxElements<double>(value);
    return fromFractions(parts[0], parts[1], parts[2]);
}

PlotPainter::PlotPainter(QPainter& painter, GraphicsObject& axes, const QRectF& box, const QRectF& visible)
    : painter_(painter),
      axes_(axes),
      box_(box),
      visible_(visible),
      xScale_(axes, Dimension::all()[0]),
      yScale_(axes, Dimension::all()[1]) {}

void PlotPainter::paint() {
    // Invisible axes still show what is in them.
    const bool isVisible = axes_.stored("Visible"_name).isOn();
    if (isVisible) painter_.fillRect(box_, colorOf(axes_, "Color"_name));
    paintContents();
    if (isVisible) paintFrame();
}

void PlotPainter::paintContents() {
    std::vector<std::pair<COSInterfacePtr, QTransform>> pending;
    const auto addChildrenOf = [&](const GraphicsObject& parent, const QTransform& transform) {
        // Goes from the newest child to the oldest, so the oldest ends up on top of the stack and
        // is painted first. Newer siblings then cover it.
        for (GraphicsObject* child = parent.newestChild(); child; child = child->olderSibling())
            pending.emplace_back(child, transform);
    };
    for (addChildrenOf(axes_, {}); !pending.empty();) {
        // Copied, not referenced, because the pop and the children added below change the vector.
        const auto [held, transform] = pending.back();
        pending.pop_back();
        GraphicsObject& object = asGraphics(*held);
        // An object skipped here takes its whole subtree with it, as its children have not been
        // added yet.
        if (object.isDeleted() || !object.isA("corvana.graphics.mixin.AxesParentable"_name) ||
            !object.stored("Visible"_name).isOn())
            continue;

        // Qt applies the left factor first, so a child's point passes through this object's matrix
        // and then through those further out. The object itself is painted with the transform of
        // its parents only.
        addChildrenOf(object, planeTransformOf(object) * transform);
        transform_ = transform;
        // Replaces the clip of the object before. paintImage() also takes the area it has to fill
        // from this clip.
        painter_.setClipRect(object.stored("Clipping"_name).isOn() ? box_ & visible_ : visible_);
        if (object.isA("corvana.graphics.primitive.AbstractLine"_name)) paintLine(object);
        if (object.isA("corvana.graphics.primitive.Patch"_name)) paintPatch(object);
        if (object.isA("corvana.graphics.primitive.Image"_name)) paintImage(object);
        if (object.isA("corvana.graphics.primitive.Text"_name)) paintText(object);
    }
}

void PlotPainter::paintFrame() {
    const bool isClosed = axes_.get("Box"_name).isOn();
    // One pixel less on the right and at the bottom keeps those lines inside the box: a box from 0
    // with width 100 gets its right line at 99.
    const QRectF frame = box_.adjusted(0, 0, -1, -1);
    // The clip is still that of the last object painted, which may have cut off part of the frame.
    painter_.setClipRect(visible_);
    painter_.setPen(solidPen(axes_, colorOf(axes_, "XColor"_name)));
    painter_.drawLine(frame.bottomLeft(), frame.bottomRight());
    if (isClosed) painter_.drawLine(frame.topLeft(), frame.topRight());
    painter_.setPen(solidPen(axes_, colorOf(axes_, "YColor"_name)));
    painter_.drawLine(frame.bottomLeft(), frame.topLeft());
    if (isClosed) painter_.drawLine(frame.bottomRight(), frame.topRight());
}

QPointF PlotPainter::toPixels(QPointF coordinates) const {
    const QPointF moved = transform_.map(coordinates);
    const QPointF point(box_.left() + xScale_.toFraction(moved.x()) * box_.width(),
                        box_.bottom() - yScale_.toFraction(moved.y()) * box_.height());
    // Left as it is, so that polylines() can recognise the point as a gap.
    if (!isFinite(point)) return point;
    // Drawn in along its direction, so that a line to it keeps its slope.
    const double distance = std::max(std::abs(point.x()), std::abs(point.y()));
    // For example, (4e9, 2e9) is scaled by 0.25 to (1e9, 5e8).
    return distance > farthestPixel ? point * (farthestPixel / distance) : point;
}

std::vector<QPolygonF> PlotPainter::polylines(std::span<const double> x, std::span<const double> y) const {
    // There is at least one run from the start, so front() is valid for callers even without any
    // points.
    std::vector<QPolygonF> runs(1);
    for (std::size_t k = 0; k < std::min(x.size(), y.size()); ++k) {
        const QPointF point = toPixels({x[k], y[k]});
        if (isFinite(point)) {
            runs.back() << point;
        } else if (!runs.back().empty()) {
            runs.emplace_back();
        }
    }
    return runs;
}

void PlotPainter::paintLine(GraphicsObject& line) {
    const Value x = coordinatesOf(line, Dimension::all()[0]), y = coordinatesOf(line, Dimension::all()[1]);
    painter_.setPen(styledPen(line, colorOf(line, "Color"_name)));
    for (const QPolygonF& run : polylines(mxElements<double>(x), mxElements<double>(y)))
        painter_.drawPolyline(run);
}

/// A face with a colour for each vertex takes that of its first, and ends at a vertex that cannot be shown.
void PlotPainter::paintPatch(GraphicsObject& patch) {
    const Value x = coordinatesOf(patch, Dimension::all()[0]), y = coordinatesOf(patch, Dimension::all()[1]);
    if (mxIsEmpty(x) || mxGetNumberOfElements(x) != mxGetNumberOfElements(y)) return;
    // Each column is one face and each row one of its corners.
    const std::size_t corners = mxGetM(x), faces = mxGetN(x);
    const ColorData colors(patch, axes_);
    const auto colorFor = [&](std::size_t face, COSInternedBase color, COSInternedBase alpha) {
        const COSValue value = patch.get(color);
        // One colour serves all faces, as many as there are faces serve one each, and otherwise
        // they are taken by vertex: with 4 corners, face 2 starts at entry 8. An entry beyond the
        // data comes out transparent.
        const std::size_t entry = colors.size() == 1 ? 0 : colors.size() == faces ? face : face * corners;
        // A word other than "none" asks for the data's colours. Three numbers, or "none", go to
        // colorOf().
        const bool followsData = mxIsChar(value) && value.text() != "none";
        return withAlpha(followsData ? colors[entry] : colorOf(patch, color), patch.get(alpha).number());
    };
    for (std::size_t face = 0; face < faces; ++face) {
        painter_.setBrush(colorFor(face, "FaceColor"_name, "FaceAlpha"_name));
        painter_.setPen(styledPen(patch, colorFor(face, "EdgeColor"_name, "EdgeAlpha"_name)));
        painter_.drawPolygon(polylines(mxElements<double>(x).subspan(face * corners, corners),
                                       mxElements<double>(y).subspan(face * corners, corners))
                                 .front());
    }
}

/// Each pixel of the screen looks up what it shows, which suits every scale and transform.
void PlotPainter::paintImage(GraphicsObject& image) {
    const ColorData colors(image, axes_);
    const QRect area = painter_.clipBoundingRect().toAlignedRect();
    // Also protects the division by the row count below, which is 0 for some empty data.
    if (colors.size() == 0 || area.isEmpty()) return;
    // Derived from the number of colours, because for true colours the array's column count may
    // include the three planes.
    const std::size_t rows = mxGetM(colors.array()), columns = colors.size() / rows;
    const std::vector<double> xEdges = toNumbers(
        gui_objects::getImageXExtents(coordinatesOf(image, Dimension::all()[0]), colors.array()).get());
    const std::vector<double> yEdges = toNumbers(
        gui_objects::getImageYExtents(coordinatesOf(image, Dimension::all()[1]), colors.array()).get());
    // Screen pixels are led back through the scales and then through this inverse, the reverse of
    // the order in toPixels().
    const QTransform inverse = transform_.inverted();

    QImage layer(area.size(), QImage::Format_ARGB32);
    // Pixels that no element covers stay transparent, so what was painted before shows through.
    layer.fill(Qt::transparent);
    for (int down = 0; down < layer.height(); ++down) {
        // The half aims at the pixel's centre. With the box's bottom at 200, its height 100 and
        // the area's top at 100, the first row has fraction 0.995.
        const double y = yScale_.toCoordinate((box_.bottom() - area.top() - down - 0.5) / box_.height());
        for (int across = 0; across < layer.width(); ++across) {
            const double x = xScale_.toCoordinate((area.left() + across + 0.5 - box_.left()) / box_.width());
            const QPointF point = inverse.map(QPointF(x, y));
            const auto column = pixelAt(point.x(), xEdges, columns), row = pixelAt(point.y(), yEdges, rows);
            // Colours are stored by columns, so the column is multiplied by the number of rows.
            if (column && row) layer.setPixel(across, down, colors[*column * rows + *row].rgba());
        }
    }
    painter_.drawImage(area.topLeft(), layer);
}

QPointF PlotPainter::anchorOf(GraphicsObject& text) const {
    const std::vector<double> place = toNumbers(text.get("Position"_name));
    if (text.stored("Units"_name).text() == "data") return toPixels({place[0], place[1]});
    const Position pixels = UnitFrame{{box_.width(), box_.height()}}.convert({place[0], place[1], 0, 0},
                                                                             unitsOf(text), Units::pixels);
    // Pixel positions count from 1 at the lower left, so (1, 1) is the corner itself and (11, 21)
    // lies 10 to the right and 20 above it.
    return box_.bottomLeft() + QPointF(pixels.getX() - 1, 1 - pixels.getY());
}

void PlotPainter::paintText(GraphicsObject& text) {
    // The fractions of the block that lie left of and above the anchor, in the order of the alignments'
    // codes.
    constexpr std::array leftParts{0.0, 0.5, 1.0};
    constexpr std::array upperParts{0.0, 0.15, 0.5, 0.8, 1.0};
    const double left = leftParts.at(text.get("HorizontalAlignment"_name).code());
    const double above = upperParts.at(text.get("VerticalAlignment"_name).code());
    const double rotation = text.get("Rotation"_name).number();
    const QPointF anchor = anchorOf(text);
    // The comparison is negated so that a NaN anchor is skipped along with one that is too far
    // off.
    if (!(anchor.manhattanLength() < farthestPixel) || !std::isfinite(rotation)) return;

    const TextBlock block = blockOf(text);
    const QRectF bounds({}, block.size());
    painter_.save();
    // The last step given to the painter acts first on the block: it is shifted until its aligned
    // point lies at the origin, turned about that point, and moved to the anchor. A centred block
    // 100 wide is shifted by 50.
    painter_.translate(anchor);
    // Qt turns clockwise for positive angles, as its y axis points down; the sign makes positive
    // rotations go counterclockwise.
    painter_.rotate(-rotation);
    painter_.translate(-left * bounds.width(), -above * bounds.height());
    painter_.setPen(styledPen(text, colorOf(text, "EdgeColor"_name)));
    painter_.setBrush(colorOf(text, "BackgroundColor"_name));
    painter_.drawRect(bounds);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.fillPath(block.outline(left), colorOf(text, "Color"_name));
    // Also takes back the antialiasing, which would otherwise apply to the lines and patches
    // painted later.
    painter_.restore();
}

}  // namespace corvana
