// An axes keeps a sample for each dimension: an empty array of the kind of data shown there, with the
// categories seen so far. The ruler objects only present it, so copying or resetting an axes needs no care.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include <corvana/coded_arrays.h>
#include <corvana/errors.h>
#include <corvana/machine.h>
#include <corvana/rulers.h>
#include <corvana/values.h>

#include "graphics/axes.h"

using namespace zobj;

namespace corvana {
namespace {

constexpr std::string_view rulerBase = "corvana.graphics.axis.decorator.Ruler";

/// In the order of the codings.
constexpr std::string_view rulerClasses[] = {
    "corvana.graphics.axis.decorator.NumericRuler",
    "corvana.graphics.axis.decorator.DatetimeRuler",
    "corvana.graphics.axis.decorator.DurationRuler",
    "corvana.graphics.axis.decorator.CategoricalRuler",
};

ArrayPtr transformed(const mxArray* numbers, auto function) {
    ArrayPtr result = mxCreateNumericArray(mxGetDimensions(numbers), mxClassID::float64);
    std::ranges::transform(toNumbers(numbers), mxMutableElements<double>(result.get()).begin(), function);
    return result;
}

/// The place of each element's category among the sample's; NaN for one that is not among them.
Value placesOfCategories(const mxArray* data, const mxArray* sample) {
    std::unordered_map<std::string_view, double> places;
    for (const std::string& category : categoriesOf(sample)) places.emplace(category, places.size() + 1);
    const std::span<const std::string> own = categoriesOf(data);
    return transformed(codesOf(data), [&](double code) {
        if (std::isnan(code)) return code;
        const auto found = places.find(own[static_cast<std::size_t>(code) - 1]);
        return found == places.end() ? std::nan("") : found->second;
    });
}

Value nearestCategories(const mxArray* coordinates, std::span<const std::string> categories) {
    const auto count = static_cast<double>(categories.size());
    const Value codes = transformed(coordinates, [count](double coordinate) {
        return count > 0 ? std::clamp(std::round(coordinate), 1.0, count) : std::nan("");
    });
    return categorical(codes, {categories.begin(), categories.end()});
}

Value withCategoriesOf(const mxArray* data, const mxArray* sample) {
    std::vector<std::string> categories;
    std::unordered_set<std::string_view> seen;
    for (const mxArray* source : {sample, data}) {
        if (codingOf(source) != Coding::categorical) continue;
        for (const std::string& category : categoriesOf(source)) {
            if (seen.insert(category).second) categories.push_back(category);
        }
    }
    return categorical(empty(), std::move(categories));
}

Value sampleFor(const mxArray* data, const mxArray* present) {
    switch (codingOf(data)) {
        case Coding::datetime: return datetimes(empty());
        case Coding::duration: return durations(empty());
        case Coding::categorical: return withCategoriesOf(data, present);
        case Coding::none: break;
    }
    return empty();
}

/// An empty double array for null and for axes without rulers.
Value sampleOf(const COSInterface* axes, const Dimension& dimension) {
    return axes && axes->findProperty(dimension.sample) ? axes->stored(dimension.sample) : empty();
}

/// For datetime, duration or categorical data.
Value encode(const mxArray* data, const mxArray* sample) {
    const bool areBothCategorical =
        codingOf(data) == Coding::categorical && codingOf(sample) == Coding::categorical;
    return areBothCategorical ? placesOfCategories(data, sample) : codesOf(data);
}

std::string_view kindOf(const mxArray* data) {
    return codingOf(data) == Coding::none ? "numeric" : mxGetClassName(data);
}

const Module rulers([] {
    defineClass(rulerBase, {"handle"})
        .abstract()
        .property("Sample", types::any(), empty(), hidden | readOnly);
    for (const std::string_view name : rulerClasses) defineClass(name, {rulerBase});
});

}  // namespace

COSInterfacePtr rulerOf(COSInterface& axes, const Dimension& dimension) {
    if (!axes.findProperty(dimension.ruler)) return {};
    const COSValue sample = axes.stored(dimension.sample);
    const std::string_view className = rulerClasses[static_cast<std::size_t>(codingOf(sample))];
    COSInterfacePtr ruler = axes.stored(dimension.ruler).object();
    if (!ruler || ruler->isDeleted() || ruler->getClass().getName() != className) {
        ruler = classNamed(className)->allocate();
        axes.store(dimension.ruler, COSValue(ruler));
    }
    ruler->store("Sample"_name, sample);
    return ruler;
}

void configureRuler(GraphicsObject& axes, const Dimension& dimension, const mxArray* data) {
    if (mxIsEmpty(data)) return;
    const Value present = sampleOf(&axes, dimension);
    if (codingOf(data) != codingOf(present)) {
        if (!axes.findProperty(dimension.sample) || showsData(axes, dimension)) {
            fail("CORVANA:graphics:configureAxes:IncompatibleData", "These axes show ", kindOf(present),
                 " data along ", dimension.letter, ", so ", kindOf(data), " data cannot be added there.");
        }
        axes.forget(dimension.lim);
    } else if (codingOf(data) != Coding::categorical) {
        return;
    }
    axes.store(dimension.sample, COSValue(sampleFor(data, present)));
}

Value toCoordinates(GraphicsObject* object, const Dimension& dimension, const mxArray* data) {
    if (codingOf(data) == Coding::none) return mxMustBeFullDouble(data);
    return encode(data, sampleOf(axesAround(object), dimension));
}

Value coordinatesOf(GraphicsObject& object, const Dimension& dimension) {
    if (!object.findProperty(dimension.data)) return empty();
    const COSInterfacePtr keptAlive(&object);
    const COSValue data = object.get(dimension.data);
    return data ? toCoordinates(&object, dimension, data) : empty();
}

}  // namespace corvana

namespace graphics::axis::decorator {

using namespace corvana;

std::optional<Ruler> Ruler::of(const mxArray* array) {
    const COSInterfacePtr object = omGetArrayElement(array, 0);
    if (!object || !mxIsScalar(array) || object->isInvalid() ||
        !object->getClass().isA(classNamed(rulerBase)))
        return std::nullopt;
    return Ruler(object->stored("Sample"_name));
}

ArrayPtr Ruler::makeNumeric(const mxArray* data) const {
    if (mxIsNumeric(data) || mxIsLogical(data)) return mxCreateSharedDataCopy(data);
    if (codingOf(data) == Coding::none || codingOf(data) != codingOf(sample_)) return nullptr;
    return encode(data, sample_).toArray();
}

ArrayPtr Ruler::makeNonNumeric(const mxArray* coordinates) const {
    switch (mxIsNumeric(coordinates) ? codingOf(sample_) : Coding::none) {
        case Coding::datetime: return datetimes(coordinates).toArray();
        case Coding::duration: return durations(coordinates).toArray();
        case Coding::categorical: return nearestCategories(coordinates, categoriesOf(sample_)).toArray();
        case Coding::none: break;
    }
    return mxCreateSharedDataCopy(coordinates);
}

}  // namespace graphics::axis::decorator
