// Converting a position from one unit to another. The arithmetic is that of the host's unit-position object.
#include <algorithm>
#include <array>
#include <cmath>

#include <corvana/geometry.h>

#include "bridge/frame.h"
#include "bridge/handle_tests.h"
#include "bridge/handles.h"
#include "bridge/properties.h"

using namespace vqbuiltins;
using graphics::datatype::Position;
using graphics::datatype::Units;
using zobj::COSInterfacePtr;

namespace vq {
namespace {

using InvalidFigure = Message<"CORVANA:vqconvertunits", "InvalidFigure">;
using InvalidTarget = Message<"CORVANA:vqconvertunits", "InvalidTarget">;
using InvalidRefObj = Message<"CORVANA:vqconvertunits", "InvalidRefObj">;

bool isFigureObject(const COSInterfacePtr& object) { return isInstanceOf(object, "corvana.ui.Figure"_name); }

/// Null unless the array is a live graphics object or its numeric handle.
COSInterfacePtr readGraphicsObjectArgument(const mxArray* array) {
    // The null pointer must be ruled out before the array is inspected, and the type before the
    // handle test.
    if (!array || !(mxIsDouble(array) || omIsZOBJ(array)) || !isGraphicsHandleOrObject(array)) return {};
    try {
        const COSInterfacePtr object = arrayToGraphicsObject(array);
        return object && !object->isDeleted() ? object : COSInterfacePtr();
    } catch (const UserException&) {
        // A failed conversion becomes null, so the caller raises its own message about the figure
        // or the reference.
        return {};
    }
}

Units readUnits(const mxArray* array) {
    const auto* conversion =
        zobj::COSTypeRepository::getConversion("any"_name, "corvana.graphics.datatype.Units"_name);
    return static_cast<Units>(conversion->forward(array).code());
}

// An object that offers no size information raises the reference error, whichever argument it came
// from.
vqutils::SizeInfoProvider getSizeInfoProvider(const COSInterfacePtr& object) {
    const auto provider = vqutils::SizeInfoProvider::of(object);
    if (!provider) raiseError<InvalidRefObj>();
    return *provider;
}

void copyObjectProperty(const COSInterfacePtr& source, const COSInterfacePtr& target,
                        zobj::COSInternedBase name) {
    writeProperty(target, name, readProperty(source, name));
}

void setUnits(const COSInterfacePtr& unitPos, Units units) {
    writeProperty(unitPos, "Units"_name, graphics::datatype::unitsValue(units));
}

/// The reference's unit-position object, with the character size and the resolution of the figure.
COSInterfacePtr makeUnitPositionHelper(const COSInterfacePtr& figure, const COSInterfacePtr& reference) {
    // A figure's own helper already carries its measures. For another reference the four values
    // are taken from the figure, since conversions that involve characters or the screen
    // resolution depend on them.
    COSInterfacePtr unitPos = getSizeInfoProvider(reference).getUnitPos();
    if (isFigureObject(reference)) return unitPos;

    const COSInterfacePtr ofFigure = getSizeInfoProvider(figure).getUnitPos();
    for (const auto name : {"CharacterWidth"_name, "CharacterHeight"_name, "ScreenResolution"_name,
                            "BaseScreenResolution"_name}) {
        copyObjectProperty(ofFigure, unitPos, name);
    }
    return unitPos;
}

}  // namespace

/// One conversion. The host converts only finite entries and sizes that are not negative, so the others are
/// taken out first and put back into the result.
class VQConvertUnitsImpl {
public:
    explicit VQConvertUnitsImpl(Arguments inputs) : inputs_(inputs) {}
    virtual ~VQConvertUnitsImpl() = default;

    ArrayPtr run() {
        // A figure that cannot be read comes back as null and fails the test below like an object
        // of another class.
        const COSInterfacePtr figure = readGraphicsObjectArgument(inputs_[0]);
        if (!isFigureObject(figure)) raiseError<InvalidFigure>();
        // Besides returning the cleaned position, this fills given_, which restoreEntries reads,
        // so it has to run before the result is built.
        const Position position = readInputPosition();
        const Units source = readUnits(inputs_[2]);
        const Units target = readUnits(inputs_[3]);
        const COSInterfacePtr reference = readGraphicsObjectArgument(inputs_[4]);
        if (!reference) raiseError<InvalidRefObj>();
        return restoreEntries(convertPositionUnits(figure, source, target, position, reference));
    }

private:
    // These index given_ and the result, whose order is x, y, width, height. Entries from this one
    // on are sizes and may have had their sign removed.
    static constexpr std::size_t width = 2;
    static constexpr std::size_t height = 3;

    virtual Position readInputPosition() {
        const mxArray* array = inputs_[1];
        // One dimension must be 1, because a 2-by-2 matrix also has four elements and would pass
        // the count alone.
        const bool isVector = array && (mxGetM(array) == 1 || mxGetN(array) == 1);
        if (!isVector || !mxIsPlainDouble(array) || numberOfElements(array) != given_.size())
            raiseError<InvalidTarget>();
        // The raw values are kept before any cleaning, as the signs and non-finite entries are put
        // back from them.
        std::ranges::copy(mxElements<double>(array), given_.begin());

        const auto finite = [this](std::size_t k) { return std::isfinite(given_[k]) ? given_[k] : 0; };
        // For [10 NaN -50 20] the host is given 10, 0, 50, 20. The zero only holds the place of
        // the NaN and is overwritten at the end.
        return {finite(0), finite(1), std::abs(finite(width)), std::abs(finite(height))};
    }

    // Leaves the helper in pixel units, so the caller has to set the units it needs afterwards.
    virtual Position readPixelPosition(const COSInterfacePtr& unitPos) {
        setUnits(unitPos, Pixel::getPlatformPixelUnits());
        return Position(readProperty(unitPos, "Position"_name));
    }

    Position convertPositionUnits(const COSInterfacePtr& figure, Units source, Units target,
                                  const Position& position, const COSInterfacePtr& reference) {
        const COSInterfacePtr unitPos = makeUnitPositionHelper(figure, reference);
        // For a direct child of the figure the reference frame is taken over from the figure's
        // helper. Otherwise it is the helper's own position in pixels, which must be read now,
        // before the position to convert replaces it.
        if (readProperty(reference, "Parent"_name).object() == figure) {
            copyObjectProperty(getSizeInfoProvider(figure).getUnitPos(), unitPos, "RefFrame"_name);
        } else {
            writeProperty(unitPos, "RefFrame"_name, readPixelPosition(unitPos).value());
        }
        // The order is the conversion itself: the source units are set first so that the numbers
        // are read in them, then the units change, and reading the position back gives it in the
        // target units.
        setUnits(unitPos, source);
        writeProperty(unitPos, "Position"_name, position.value());
        setUnits(unitPos, target);
        return Position(readProperty(unitPos, "Position"_name));
    }

    ArrayPtr restoreEntries(const Position& converted) const {
        std::array entries{converted.getX(), converted.getY(), converted.getWidth(), converted.getHeight()};
        for (std::size_t k = 0; k < entries.size(); ++k) {
            // The sign must come back before the non-finite value. A width of -Inf is negated here
            // and then overwritten with -Inf; the other way round it would end as +Inf. A width of
            // -50 that converts to 0.5 comes back as -0.5.
            if (k >= width && given_[k] < 0) entries[k] = -entries[k];
            if (!std::isfinite(given_[k])) entries[k] = given_[k];
        }
        // The result is a 1-by-4 row even when the position was given as a column.
        return matrix::create<double>({1, entries.size()}, entries);
    }

    // In order: figure, position, source units, target units, reference. The class does not check
    // the count, so it relies on being given all five.
    Arguments inputs_;
    std::array<double, 4> given_{};
};

}  // namespace vq

void vqConvertUnits(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 5, 5);
    // This refuses what is no graphics object at all. An object that is not a figure passes and is
    // refused in run with a message of its own.
    if (!isGraphicsHandleOrObject(prhs[0])) throwInvalidArrayError();
    plhs[0] = vq::VQConvertUnitsImpl(argumentsOf(nrhs, prhs)).run().release();
}
