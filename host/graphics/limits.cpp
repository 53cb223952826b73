// The limits of axes, worked out from their contents whenever they are asked for.
#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include <corvana/coded_arrays.h>
#include <corvana/image_data.h>
#include <corvana/values.h>

#include "graphics/axes.h"
#include "graphics/round_steps.h"

using namespace zobj;

namespace corvana {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

/// The least and the greatest of the finite numbers above a floor.
struct Range {
    // The bounds start out crossed, so a range that has taken in nothing is empty without a
    // separate flag.
    bool isEmpty() const { return lower > upper; }

    void include(double number) {
        // NaN fails the comparison and is skipped like the infinities. The floor itself is left
        // out too, so a floor of 0 admits positive numbers only.
        if (!(number > floor && number < infinity)) return;
        lower = std::min(lower, number);
        upper = std::max(upper, number);
    }

    void include(const Value& doubles) {
        for (const double number : mxElements<double>(doubles)) include(number);
    }

    /// Never empty, and never a single number.
    Limits widened() const {
        // Nothing gives 0 to 1, the single number 5 gives 4 to 6, and the single number 1e12 gets
        // a margin of 1000.
        if (isEmpty()) return {0, 1};
        if (lower < upper) return {lower, upper};
        constexpr double largest = std::numeric_limits<double>::max();
        // The relative part is for large numbers, where adding 1 could vanish in rounding.
        const double margin = std::max(1.0, std::abs(lower) * 1e-9);
        // Clamping keeps the ends finite for numbers close to the largest double.
        return {std::max(lower - margin, -largest), std::min(upper + margin, largest)};
    }

    double floor = -infinity;
    double lower = infinity;
    double upper = -infinity;
};

bool isLogarithmic(const COSInterface& axes, const Dimension& dimension) {
    // Axes without a scale property for this dimension count as linear.
    return axes.findProperty(dimension.scale) && axes.stored(dimension.scale).text() == "log";
}

/// The visible objects at any depth below the container, each with the transforms around it. A transform's
/// matrix is listed once, however many objects it moves.
class ShownObjects {
public:
    struct Entry {
        COSInterfacePtr object;
        /// The innermost transform around the object.
        std::size_t transform;
    };

    explicit ShownObjects(const GraphicsObject& container) {
        addChildrenOf(container, none);
        // The list grows while it is walked.
        for (std::size_t k = 0; k < entries_.size(); ++k) {
            // The object and its index are taken out of the entry first, since addChildrenOf may
            // reallocate the list.
            const GraphicsObject& object = asGraphics(*entries_[k].object);
            std::size_t around = entries_[k].transform;
            if (object.isA("corvana.graphics.primitive.Transform"_name)) {
                transforms_.push_back({object.stored("Matrix"_name), around});
                // Children of a transform refer to it, while children of any other object inherit
                // what surrounds their parent.
                around = transforms_.size() - 1;
            }
            addChildrenOf(object, around);
        }
    }

    std::span<const Entry> entries() const { return entries_; }

    /// From the innermost outward.
    std::vector<Value> matricesAround(const Entry& entry) const {
        std::vector<Value> matrices;
        // The chain ends at none, so an object outside every transform gets an empty list.
        for (std::size_t k = entry.transform; k != none; k = transforms_[k].outer)
            matrices.push_back(transforms_[k].matrix);
        return matrices;
    }

private:
    static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

    struct Transform {
        Value matrix;
        std::size_t outer;
    };

    // A child that is not visible is not listed, and so nothing below it is visited either.
    void addChildrenOf(const GraphicsObject& parent, std::size_t transform) {
        for (GraphicsObject* child = parent.newestChild(); child; child = child->olderSibling()) {
            if (!child->isComponent() && child->stored("Visible"_name).isOn())
                entries_.push_back({child, transform});
        }
    }

    std::vector<Entry> entries_;
    std::vector<Transform> transforms_;
};

/// The coordinates that an object covers, before any transform.
Value footprintOf(GraphicsObject& object, const Dimension& dimension) {
    if (object.isDeleted()) return empty();
    // Rectangles and images are special only along x and y; along z they give their coordinates
    // like other objects.
    const bool isInPlane = dimension.index < 2;
    if (isInPlane && object.isA("corvana.graphics.primitive.Rectangle"_name)) {
        const std::vector<double> box = toNumbers(object.stored("Position"_name));
        // A position of 2, 3, 4, 5 covers 2 to 6 along x and 3 to 8 along y.
        return row({box[dimension.index], box[dimension.index] + box[dimension.index + 2]});
    }
    if (isInPlane && object.isA("corvana.graphics.primitive.Image"_name)) {
        const COSValue colors = object.stored("CData"_name);
        if (mxIsEmpty(colors)) return empty();
        const auto extents =
            dimension.index == 0 ? gui_objects::getImageXExtents : gui_objects::getImageYExtents;
        // An image reaches half a pixel beyond its outer centers, so the coordinates alone would
        // cut it off.
        return extents(coordinatesOf(object, dimension), colors);
    }
    return coordinatesOf(object, dimension);
}

/// Includes the corners of the object's bounding box, moved by the matrices from the innermost outward.
void includeTransformed(Range& range, GraphicsObject& object, const Dimension& dimension,
                        std::span<const Value> matrices) {
    std::array<Range, 3> box;
    // All three dimensions are needed for one result, because a rotation mixes them. These ranges
    // have no floor; that of the result applies only after the transforms.
    for (const Dimension& each : Dimension::all()) box[each.index].include(footprintOf(object, each));
    if (box[0].isEmpty() || box[1].isEmpty()) return;
    // An object without z coordinates lies in the plane z = 0.
    if (box[2].isEmpty()) box[2].include(0.0);

    // Bits 0, 1 and 2 of the number choose the upper or lower end of x, y and z. Corner 5, binary
    // 101, takes upper x, lower y and upper z.
    for (unsigned corner = 0; corner < 8; ++corner) {
        std::array<double, 3> point{};
        for (std::size_t k = 0; k < 3; ++k) point[k] = (corner >> k & 1U) != 0 ? box[k].upper : box[k].lower;
        for (const Value& matrix : matrices) {
            const std::span<const double> m = mxElements<double>(matrix);
            // This copies the point, so the loop below can overwrite it while still reading the
            // old coordinates.
            const auto [x, y, z] = point;
            // The matrix is stored column by column, which puts the translation at elements 12 to
            // 14. The bottom row is not used.
            for (std::size_t k = 0; k < 3; ++k) point[k] = m[k] * x + m[k + 4] * y + m[k + 8] * z + m[k + 12];
        }
        range.include(point[dimension.index]);
    }
}

Range rangeOfData(GraphicsObject& axes, const Dimension& dimension, double floor) {
    Range range{.floor = floor};
    const ShownObjects shown(axes);
    for (const ShownObjects::Entry& entry : shown.entries()) {
        GraphicsObject& object = asGraphics(*entry.object);
        // An object that opts out is skipped alone; those below it have entries of their own and
        // still count.
        if (object.findProperty(dimension.limInclude) && !object.stored(dimension.limInclude).isOn())
            continue;
        // Untransformed objects contribute their own coordinates, so the floor can drop single
        // points. Transformed ones contribute only the corners of their boxes.
        if (const std::vector<Value> matrices = shown.matricesAround(entry); matrices.empty()) {
            range.include(footprintOf(object, dimension));
        } else {
            includeTransformed(range, object, dimension, matrices);
        }
    }
    return range;
}

/// Outward to multiples of 1, 2 or 5 times a power of ten, about ten of which span the limits.
Limits roundedOutward(Limits limits) {
    // For limits of 0.13 and 9.7 a tenth is 0.957; with a step of 1 the result is 0 to 10.
    const double tenth = (limits.upper - limits.lower) / 10;
    const auto steps = roundStepsFrom(tenth);
    // When no step fits, the search stops on the last but one, which can still be read.
    const double step =
        *std::find_if(steps.begin(), steps.end() - 2, [tenth](double each) { return each >= tenth; });
    // Dividing by a whole number keeps limits such as 0.3 exact.
    const auto times = [step](double count) {
        // For a step of 0.1, 3 / 10 is the double nearest to 0.3, while 3 * 0.1 is the next one
        // above it.
        return step < 1 ? count / std::round(1 / step) : count * step;
    };
    // Keeps rounding errors from adding a whole step: an upper limit at 2.0000000001 steps ends at
    // 2, not at 3.
    constexpr double slack = 1e-9;
    const Limits rounded{times(std::floor(limits.lower / step + slack)),
                         times(std::ceil(limits.upper / step - slack))};
    // The difference of huge limits can overflow to infinity; they are then returned unrounded.
    return std::isfinite(rounded.upper - rounded.lower) && rounded.lower < rounded.upper ? rounded : limits;
}

// Data from 3 to 2000 give 1 to 10000. The caps keep both powers of ten finite.
Limits decadesAround(const Range& range) {
    if (range.isEmpty()) return {1, 10};
    constexpr double mostDecades = 307;
    const double lower = std::clamp(std::floor(std::log10(range.lower)), -mostDecades, mostDecades);
    // At least one decade is shown: the single number 100 gives 100 to 1000.
    const double upper = std::clamp(std::ceil(std::log10(range.upper)), lower + 1, mostDecades + 1);
    return {std::pow(10, lower), std::pow(10, upper)};
}

}  // namespace

bool showsData(GraphicsObject& axes, const Dimension& dimension) {
    return !rangeOfData(axes, dimension, -infinity).isEmpty();
}

Limits automaticLimits(GraphicsObject& axes, const Dimension& dimension) {
    // The floor of 0 drops zero and negative data, which have no logarithm to show.
    if (isLogarithmic(axes, dimension)) return decadesAround(rangeOfData(axes, dimension, 0));
    return roundedOutward(rangeOfData(axes, dimension, -infinity).widened());
}

// Manual limits are used as far as they can be shown, and automatic ones stand in for the rest.
Limits limitsOf(GraphicsObject& axes, const Dimension& dimension) {
    if (!isManual(axes, dimension.lim)) return automaticLimits(axes, dimension);
    const COSValue given = axes.stored(dimension.lim);
    const std::vector<double> ends = toNumbers(toCoordinates(&axes, dimension, given));
    // Categories reach half a unit to either side, so ends at 1 and 3 become 0.5 and 3.5.
    const double margin = codingOf(given) == Coding::categorical ? 0.5 : 0;
    Limits limits{ends[0] - margin, ends[1] + margin};

    // An end that cannot be shown follows the data.
    const bool isLowerUsable = limits.lower > (isLogarithmic(axes, dimension) ? 0 : -infinity);
    const bool isUpperUsable = limits.upper < infinity;
    // Returning here avoids the walk through the contents that automatic limits need.
    if (isLowerUsable && isUpperUsable && limits.lower < limits.upper) return limits;
    const Limits automatic = automaticLimits(axes, dimension);
    if (!isLowerUsable) limits.lower = automatic.lower;
    if (!isUpperUsable) limits.upper = automatic.upper;
    // A mixed pair can cross: a lower limit of 100 with an infinite upper one, over data that end
    // at 10, falls back to automatic limits.
    return limits.lower < limits.upper ? limits : automatic;
}

// Spans the color data of visible objects whose mapping is "scaled". The result is widened but not
// rounded, so the ends are the data's own.
Limits automaticColorLimits(GraphicsObject& axes) {
    Range range;
    const ShownObjects shown(axes);
    for (const ShownObjects::Entry& entry : shown.entries()) {
        const COSInterfacePtr& object = entry.object;
        if (object->isDeleted() || !object->findProperty("CDataMapping"_name)) continue;
        if (object->stored("CDataMapping"_name).text() != "scaled") continue;
        const COSValue colors = object->get("CData"_name);
        // Truecolor arrays hold colors, not numbers to be mapped, and are passed over.
        if (::graphics::datatype::CompositeColorData::isColormapped(colors))
            range.include(mxMustBeFullDouble(colors));
    }
    return range.widened();
}

// Both ends are kept as logarithms on a logarithmic axis and swapped on a reversed one, so the two
// conversions need not ask for the direction.
AxisScale::AxisScale(GraphicsObject& cartesianAxes, const Dimension& dimension)
    : isLogarithmic_(isLogarithmic(cartesianAxes, dimension)) {
    const Limits limits = limitsOf(cartesianAxes, dimension);
    start_ = isLogarithmic_ ? std::log10(limits.lower) : limits.lower;
    end_ = isLogarithmic_ ? std::log10(limits.upper) : limits.upper;
    if (cartesianAxes.stored(dimension.dir).text() == "reverse") std::swap(start_, end_);
}

// On a logarithmic axis from 1 to 100, the coordinate 10 gives (1 - 0) / (2 - 0) = 0.5, and
// toCoordinate turns 0.5 back into 10.
double AxisScale::toFraction(double coordinate) const {
    return ((isLogarithmic_ ? std::log10(coordinate) : coordinate) - start_) / (end_ - start_);
}

double AxisScale::toCoordinate(double fraction) const {
    const double place = start_ + fraction * (end_ - start_);
    return isLogarithmic_ ? std::pow(10, place) : place;
}

}  // namespace corvana

// Uses the widening of automatic limits without the rounding, so numbers with no finite one among
// them give 0 to 1.
gui_objects::DataExtents vq::Limits::computeExtents(const mxArray* numbers) {
    corvana::Range range;
    range.include(mxMustBeFullDouble(numbers));
    const corvana::Limits limits = range.widened();
    return {limits.lower, limits.upper};
}
