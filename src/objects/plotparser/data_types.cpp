// Numbers, times and categories as plot data.
//
// Times and categories are cut into lines as numbers: the axes' ruler for their dimension converts them on
// the way in and back on the way out.
#include "objects/plotparser/data_types.h"

#include <algorithm>
#include <array>

#include <corvana/rulers.h>
#include <corvana/string_array.h>
#include <corvana/values.h>
#include <vqbuiltins/plot_parser.h>

#include "bridge/external_call_adapter.h"
#include "bridge/handles.h"
#include "bridge/properties.h"
#include "objects/creation_messages.h"
#include "objects/current_objects.h"
#include "objects/plot/object_system.h"

using corvana::Value;
using graphics::axis::decorator::Ruler;
using zobj::COSInterfacePtr;

namespace vqbuiltins {
namespace {

using DoubleConvertibleArgumentDatetime =
    Message<"CORVANA:vqbuiltins:object_creation", "DoubleConvertibleArgumentDatetime">;
using Mixing = Message<"CORVANA:graphics:configureAxes", "Mixing">;
using MixingX = Message<"CORVANA:graphics:configureAxes", "MixingX", Text, Text, Text>;
using MixingOther = Message<"CORVANA:graphics:configureAxes", "MixingOther", Text, Text, Text>;

// Colour is left out because its bits are those of Z.
constexpr std::array coordinates{Dimension::x, Dimension::y, Dimension::z};

/// A colour is counted with Z.
constexpr int indexOf(Dimension dimension) { return static_cast<int>(std::min(dimension, Dimension::z)); }

// The mask of kinds has two bits for each dimension.
constexpr std::uint32_t numericBit(Dimension dimension) { return 1U << (2 * indexOf(dimension)); }
// X has bits 1 and 2, Y has 4 and 8, Z has 16 and 32. A mask of 12 therefore says that Y was given
// both numbers and something else.
constexpr std::uint32_t nonNumericBit(Dimension dimension) { return numericBit(dimension) << 1; }

/// A class of data that needs a ruler of its own, and its bits in the mask of classes. One is set when the
/// class came first in a dimension and another followed.
struct RulerClass {
    std::string_view name;
    std::uint32_t mixedInX;
    // Y and Z share this bit, so the mask cannot tell which of them was mixed.
    std::uint32_t mixedInYOrZ;
};

// The six bits are distinct, so one mask can record several mixtures. The order of the entries
// also decides which class rejectMixtures names first.
constexpr RulerClass rulerClasses[] = {{"categorical", 2, 16}, {"duration", 4, 32}, {"datetime", 8, 64}};

const RulerClass* findRulerClass(std::string_view name) {
    const RulerClass* found = std::ranges::find(rulerClasses, name, &RulerClass::name);
    return found == std::end(rulerClasses) ? nullptr : found;
}

bool needsRuler(const mxArray* array) { return mxIsOpaque(array) && findRulerClass(mxGetClassName(array)); }

// Strings are turned away before the test for opaque arrays, so that a LineSpec given as a string
// is left for takeLineSpec rather than converted to a number.
bool mayConvertToDouble(const mxArray* array) {
    if (Talvenor::String::isString(array)) return false;
    return mxIsLogical(array) || mxIsOpaque(array) || mxGetClassID(array) == mxClassID::object;
}

// The size is asked of the host, not read from the array's header. Both extents start at 0, so one
// that is not filled in counts as empty.
bool hasNoElements(const mxArray* array) {
    std::size_t rows = 0;
    std::size_t columns = 0;
    getExternalCallAdapter().getSize(array, &rows, &columns);
    return rows == 0 || columns == 0;
}

/// The inputs `axes, X, Y [, Z]` of the host's functions, with data in one dimension only.
class OneDimensionOf {
public:
    // Data for Y gives `axes, [], data`, and data for Z gives `axes, [], [], data`. Only Z needs
    // the fourth input.
    OneDimensionOf(const COSInterfacePtr& axes, Dimension dimension, const mxArray* data)
        : axesArray(axes),
          arrays{axesArray, absent, absent, absent},
          count(dimension == Dimension::z ? 4 : 3) {
        arrays.at(1 + indexOf(dimension)) = data;
    }

    mxInputs inputs() const { return {arrays.data(), count}; }

private:
    // This and `absent` must stay declared before `arrays`, whose initializer takes pointers from
    // both.
    Value axesArray;
    Value absent = corvana::empty();
    std::array<const mxArray*, 4> arrays;
    std::size_t count;
};

// Gives a null pointer for a null array and for one that does not hold exactly one element.
COSInterfacePtr soleObject(const mxArray* array) {
    return array && mxIsScalar(array) ? omGetArrayElement(array, 0) : COSInterfacePtr();
}

void ensureNumericRuler(zobj::COSInterface* axes, zobj::COSInternedBase rulerProperty, Dimension dimension) {
    // Axes whose class lacks this ruler property have nothing to set up in the dimension.
    if (!axes->getClass().findProperty(rulerProperty)) return;
    const COSInterfacePtr ruler = soleObject(readProperty(axes, rulerProperty));
    if (isInstanceOf(ruler, "corvana.graphics.axis.decorator.NumericRuler"_name)) return;
    // A lone 0 stands in for the numeric data. Both temporaries last until the call has returned,
    // which matters because OneDimensionOf keeps only a pointer to its data.
    getExternalCallAdapter().configureAxes(OneDimensionOf(axes, dimension, Value(0)).inputs());
}

// Numbers mixed with other data are reported first, then mixed classes in X, then those in Y or Z;
// the first one found raises.
void rejectMixtures(std::uint32_t dataKindMask, std::uint32_t dataClassMask) {
    for (const Dimension dimension : coordinates) {
        if ((dataKindMask & numericBit(dimension)) && (dataKindMask & nonNumericBit(dimension))) {
            raiseError<Mixing>();
        }
    }
    for (const RulerClass& first : rulerClasses) {
        if (dataClassMask & first.mixedInX) raiseError<MixingX>(first.name, first.name, first.name);
    }
    // If Y began with datetime and Z with categorical, and both were then mixed, the mask is 64 +
    // 16 = 80, and categorical is the one named.
    for (const RulerClass& first : rulerClasses) {
        if (dataClassMask & first.mixedInYOrZ) raiseError<MixingOther>(first.name, first.name, first.name);
    }
}

std::optional<Ruler> rulerOf(const COSInterfacePtr& parent, Dimension dimension) {
    corvana::Outputs<3> rulers;
    // The outputs are positional, so as many are requested as it takes to reach the wanted one:
    // for Y two, of which rulers[1] is used.
    getExternalCallAdapter().getRulersForChild(indexOf(dimension) + 1, rulers.slots(),
                                               {parent ? Value(parent) : corvana::empty()});
    return Ruler::of(rulers[indexOf(dimension)]);
}

}  // namespace

// Answers null for an argument that is no data, which callers use to tell a LineSpec from a
// coordinate. Numbers come back as they are. Arrays made here pass through own(), since the
// pointers returned end up in deferred producers that run later.
const mxArray* AbstractPlotParser::validateDataArgument(const mxArray* argument, Dimension dimension) {
    if (!argument) return nullptr;
    if (mxIsNumeric(argument)) return noteNumeric(argument, dimension);

    if (needsRuler(argument) && dimension != Dimension::color) {
        // Empty data becomes an empty numeric array before anything is noted, so it neither marks
        // its class in the masks nor makes axes.
        if (hasNoElements(argument)) return own(corvana::empty());
        noteNonNumeric(mxGetClassName(argument), dimension);
        findAxesForData();
        if (configuredAxes) return convertThroughRuler(argument, dimension);
        // There is a parent, but no axes around it whose ruler could convert the data.
        if (parent) raiseError<DoubleConvertibleArgument>(parent->getClass().getName());
    }
    return mayConvertToDouble(argument) ? convertToDouble(argument, dimension) : nullptr;
}

const mxArray* AbstractPlotParser::noteNumeric(const mxArray* numbers, Dimension dimension) {
    dataKindMask |= numericBit(dimension);
    // The real parts of a complex Y that comes alone are the X data.
    if (dimension == Dimension::y && mxIsComplex(numbers)) dataKindMask |= numericBit(Dimension::x);
    return numbers;
}

// Keeps the first class seen in each dimension and compares later ones with it. X data of duration
// and then datetime leaves "duration" as the first class and sets bit 4.
void AbstractPlotParser::noteNonNumeric(std::string_view dataClass, Dimension dimension) {
    std::string& firstClass = dimensionClassNames.at(indexOf(dimension));
    if (firstClass.empty()) firstClass = dataClass;
    if (firstClass != dataClass) {
        // The pointer is not null because validateDataArgument notes only classes that needsRuler
        // has found in the table. A new caller must keep to that.
        const RulerClass& first = *findRulerClass(firstClass);
        dataClassMask |= dimension == Dimension::x ? first.mixedInX : first.mixedInYOrZ;
    }
    dataKindMask |= nonNumericBit(dimension);
}

// Settles the parent first, because the axes are looked up from it. Once configuredAxes is set it
// is kept, so later arguments are converted by the same axes.
void AbstractPlotParser::findAxesForData() {
    if (prepareAxesOnValidation) {
        if (!axesPrepared && (!parent || derivesFromCurrentAxesMixin(parent))) {
            parent = prepareParserAxes(parent.get());
        }
    } else if (!parent) {
        resolveScalarParent(getOrCreateCurrentAxes().get());
    }
    if (!configuredAxes) configuredAxes = enclosingAxes(parent);
}

const mxArray* AbstractPlotParser::convertThroughRuler(const mxArray* argument, Dimension dimension) {
    const OneDimensionOf data(configuredAxes, dimension, argument);
    // The axes must be configured for this class of data before makeNumeric can use their ruler
    // for it.
    getExternalCallAdapter().configureAxes(data.inputs());
    corvana::Outputs<3> numbers;
    getExternalCallAdapter().makeNumeric(indexOf(dimension) + 1, numbers.slots(), data.inputs());
    return own(numbers.take(indexOf(dimension)));
}

// The handler covers the whole body, so a user error from the conversion is replaced by one that
// speaks of plot data. For a colour it names the parent's class if that is PolarAxes or UIAxes,
// and otherwise the class being created.
const mxArray* AbstractPlotParser::convertToDouble(const mxArray* argument, Dimension dimension) try {
    const mxArray* numbers = own(mxMustBe(argument, mxClassID::float64));
    // What has been converted counts as numbers from here on, so logical data sets the numeric
    // bit.
    return numbers ? noteNumeric(numbers, dimension) : nullptr;
} catch (const UserException&) {
    if (dimension != Dimension::color) raiseError<DoubleConvertibleArgumentDatetime>();
    const bool namesParent = isInstanceOf(parent, "corvana.graphics.axis.PolarAxes"_name) ||
                             isInstanceOf(parent, "corvana.ui.control.UIAxes"_name);
    raiseError<DoubleConvertibleArgument>(namesParent ? parent->getClass().getName() : className);
}

Crvprotected_mxArray AbstractPlotParser::makeDataNonNumeric(Crvprotected_mxArray data,
                                                            Dimension dimension) const {
    // Only numbers in a dimension that was given times or categories need the way back. Without a
    // ruler they stay numbers.
    if (!(dataKindMask & nonNumericBit(dimension)) || !mxIsNumeric(data.get())) return data;
    const std::optional<Ruler> ruler = rulerOf(parent, dimension);
    return ruler ? ruler->makeNonNumeric(data.get()) : data;
}

void configureAxesForDataTypes(zobj::COSInterface* axes, std::uint32_t dataKindMask,
                               std::uint32_t dataClassMask) {
    if (!axes) return;
    // Mixtures are rejected before any ruler is touched here, so an error does not leave some
    // dimensions changed and others not.
    rejectMixtures(dataKindMask, dataClassMask);
    const std::array rulers{"ActiveXRuler"_name, "ActiveYRuler"_name, "ActiveZRuler"_name};
    for (const Dimension dimension : coordinates) {
        // Dimensions with times or categories are passed over: convertThroughRuler has already
        // configured the axes for them.
        if (dataKindMask & numericBit(dimension))
            ensureNumericRuler(axes, rulers[indexOf(dimension)], dimension);
    }
}

}  // namespace vqbuiltins
