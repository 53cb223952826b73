// Rectangles, insets, positions and their units.
#pragma once

#include <cstdint>
#include <optional>

#include <corvana/zobj.h>

namespace gui_objects {

/// Equal but for rounding: relative to the larger magnitude, or to 1 when both are smaller. False for a NaN.
bool nearlyEqual(double a, double b);

struct Point2d {
    double x = 0;
    double y = 0;
};

/// An upright rectangle, given by its corners.
template <class Coordinate>
class Rectangle2 {
public:
    Rectangle2() = default;
    Rectangle2(Coordinate xMin, Coordinate yMin, Coordinate xMax, Coordinate yMax)
        : xMin_(xMin), yMin_(yMin), xMax_(xMax), yMax_(yMax) {}

    Coordinate getXMin() const { return xMin_; }
    Coordinate getYMin() const { return yMin_; }
    Coordinate getXMax() const { return xMax_; }
    Coordinate getYMax() const { return yMax_; }
    Coordinate getWidth() const { return xMax_ - xMin_; }
    Coordinate getHeight() const { return yMax_ - yMin_; }

    /// The lower edges belong to the rectangle; the upper ones do not.
    bool contains(Point2d point) const {
        return point.x >= xMin_ && point.x < xMax_ && point.y >= yMin_ && point.y < yMax_;
    }

private:
    Coordinate xMin_ = 0;
    Coordinate yMin_ = 0;
    Coordinate xMax_ = 0;
    Coordinate yMax_ = 0;
};

using Rectangle2d = Rectangle2<double>;
using Rectangle2i = Rectangle2<std::int32_t>;

/// Rounds the corners, and keeps them so near the origin that a few can be added without overflow.
Rectangle2i asRectangle2i(const Rectangle2d& rectangle);

/// Margins at the left, the bottom, the right and the top.
class Inset2d {
public:
    Inset2d() = default;
    Inset2d(double left, double bottom, double right, double top)
        : left_(left), bottom_(bottom), right_(right), top_(top) {}
    /// From a property's value, which must be four doubles.
    explicit Inset2d(const mxArray* value);

    double getXMin() const { return left_; }
    double getYMin() const { return bottom_; }
    double getXMax() const { return right_; }
    double getYMax() const { return top_; }

    corvana::Value value() const;

private:
    double left_ = 0;
    double bottom_ = 0;
    double right_ = 0;
    double top_ = 0;
};

}  // namespace gui_objects

namespace graphics::datatype {

/// The codes of the type "corvana.graphics.datatype.Units". Pixels count from 1, all other units from 0.
enum class Units : std::uint8_t { inches, centimeters, normalized = 2, points, pixels, characters };

zobj::COSValue unitsValue(Units units);

/// A value of the type "corvana.graphics.datatype.Position": the lower left corner and the size.
class Position {
public:
    Position() = default;
    Position(double x, double y, double width, double height)
        : x_(x), y_(y), width_(width), height_(height) {}
    explicit Position(const gui_objects::Rectangle2d& corners)
        : Position(corners.getXMin(), corners.getYMin(), corners.getWidth(), corners.getHeight()) {}
    /// From a property's value, which must be four doubles.
    explicit Position(const mxArray* value);

    double getX() const { return x_; }
    double getY() const { return y_; }
    double getWidth() const { return width_; }
    double getHeight() const { return height_; }

    gui_objects::Rectangle2d asRectangle2d() const { return {x_, y_, x_ + width_, y_ + height_}; }
    zobj::COSValue value() const;

private:
    double x_ = 0;
    double y_ = 0;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace graphics::datatype

namespace vq::Pixel {

constexpr graphics::datatype::Units getPlatformPixelUnits() { return graphics::datatype::Units::pixels; }

}  // namespace vq::Pixel

namespace vqutils {

/// What an object that takes up a rectangle of the screen knows of its size.
class SizeInfoProvider {
public:
    /// Nothing for null, for a deleted object and for one that takes up no rectangle.
    static std::optional<SizeInfoProvider> of(const zobj::COSInterfacePtr& object);

    /// A new scratch object with the object's "Position", which it converts when its "Units" are set. It does
    /// so by its "RefFrame" (the pixel position of the container; a figure is its own), "CharacterWidth",
    /// "CharacterHeight", "ScreenResolution" and "BaseScreenResolution". Changing it moves nothing.
    zobj::COSInterfacePtr getUnitPos() const;

private:
    explicit SizeInfoProvider(zobj::COSInterfacePtr object) : object_(std::move(object)) {}

    zobj::COSInterfacePtr object_;
};

}  // namespace vqutils
