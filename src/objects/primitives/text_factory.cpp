// text(x, y, [z,] texts, ["sc",] props...): one text object for each point.
#include <algorithm>

#include <corvana/string_array.h>

#include "bridge/handles.h"
#include "bridge/properties.h"
#include "objects/creation_messages.h"
#include "objects/objectfactory/object_factory.h"

using corvana::Value;
using graphics::datatype::utils::qzStringToMxArray;
using Talvenor::String::isString;

namespace vqbuiltins::textfactory {
namespace {

using objectfactory::ArgumentList;
using objectfactory::PropertyList;

using StringExpectedAfterNumerics = Message<"CORVANA:vq:text", "StringExpectedAfterNumerics">;
using XAndYMustBeSameLength = Message<"CORVANA:vq:text", "XAndYMustBeSameLength">;
using XAndYAndZMustBeSameLength = Message<"CORVANA:vq:text", "XAndYAndZMustBeSameLength">;
using MissingCoordinates = Message<"CORVANA:vq:text", "MissingCoordinates">;
using ParseErrorTooManyNonPV = Message<"CORVANA:vqbuiltins", "ParseErrorTooManyNonPV">;
using ExpectedColumnOrRowVector = Message<"CORVANA:vq:dt_conv", "ExpectedColumnOrRowVector">;
using ValueMustBeNumeric = Message<"CORVANA:vq:dt_conv", "ValueMustBeNumeric">;

// ---- The call form ---------------------------------------------------------------------------------------

bool isCategorical(const mxArray* array) { return mxGetClassName(array) == "categorical"; }

// Cells and categorical arrays count as text too, so a categorical third argument is ambiguous:
// recognizeForm settles whether it is Z or the text.
bool isTextValue(const mxArray* array) {
    return mxIsChar(array) || mxIsCell(array) || isString(array) || isCategorical(array);
}

struct CallForm {
    /// 2 or 3. The text follows the coordinates.
    std::size_t coordinateCount;
    /// The marker "sc" follows the text, and makes the coordinates fractions of the plot box.
    bool hasMarker;
    /// The pipeline may have mistaken the text for a property name.
    bool collectsPairsAgain;

    // Index of the first argument after the text and marker: 2 + 1 = 3 for x, y and a text, 3 + 2
    // = 5 for x, y, z, a text and "sc".
    std::size_t end() const { return coordinateCount + (hasMarker ? 2 : 1); }
};

/// `count` arguments precede what the pipeline took for property/value input.
CallForm recognizeForm(const ArgumentList& args, std::size_t count) {
    if (count == 1) throwError<BadPVPair1>();
    if (count > 4) throwError<ParseErrorTooManyNonPV>();
    // The bound is the size of all arguments, not `count`, since the text may lie among those
    // taken for property/value input.
    const auto isText = [&](std::size_t k) { return k < args.size() && isTextValue(args[k].get()); };
    const auto isMarker = [&](std::size_t k) {
        return k < args.size() && mxAreMatricesEqual(args[k].get(), Value("sc"));
    };

    // With three positional arguments, a third that is text means there is no Z. With four, a
    // categorical third is read as Z, so the text is looked for at index 3.
    const bool hasZ = count > 2 && (!isText(2) || (count == 4 && isCategorical(args[2].get())));
    const std::size_t textIndex = hasZ ? 3 : 2;
    if (!isText(textIndex)) throwError<StringExpectedAfterNumerics>();
    // After a text that ends the positional arguments, "sc" would be a property name.
    const bool hasMarker = textIndex + 1 != count && isMarker(textIndex + 1);
    return {.coordinateCount = textIndex, .hasMarker = hasMarker, .collectsPairsAgain = count < 4};
}

/// The number of points.
std::size_t checkCoordinates(std::span<const Crvprotected_mxArray> coordinates) {
    const auto all = [coordinates](auto test) {
        return std::ranges::all_of(coordinates, test, &Crvprotected_mxArray::get);
    };
    // The order decides the message: shape first, then type, then equal lengths.
    if (!all(mxIsVector)) throwError<ExpectedColumnOrRowVector>();
    if (!all(mxIsNumeric)) throwError<ValueMustBeNumeric>();
    const std::size_t count = numberOfElements(coordinates.front().get());
    // Both branches throw; the expression only picks the message that fits two or three
    // coordinates.
    if (!all([count](const mxArray* values) { return numberOfElements(values) == count; }))
        coordinates.size() == 2 ? throwError<XAndYMustBeSameLength>()
                                : throwError<XAndYAndZMustBeSameLength>();
    return count;
}

ArrayPtr positionOf(std::span<const Crvprotected_mxArray> coordinates, std::size_t point) {
    ArrayPtr position = mxCreateDoubleMatrix(1, coordinates.size());
    std::ranges::transform(coordinates, mxMutableElements<double>(position.get()).begin(),
                           [point](const auto& values) { return mxGetNumber(values.get(), point).real(); });
    return position;
}

// ---- The texts -------------------------------------------------------------------------------------------

std::vector<Value> splitRows(const mxArray* characters) {
    const std::span<const char16_t> elements = mxElements<char16_t>(characters);
    const std::size_t rowCount = mxGetM(characters);
    std::vector<Value> rows;
    for (std::size_t row = 0; row < rowCount; ++row) {
        std::u16string text;
        // Characters are stored by column, so a row is read in steps of rowCount. For the rows
        // "abc" and "def" the elements are a, d, b, e, c, f, and row 0 takes indices 0, 2 and 4.
        for (std::size_t k = row; k < elements.size(); k += rowCount) text += elements[k];
        rows.emplace_back(createCharArray(text));
    }
    return rows;
}

std::vector<Value> splitCells(const mxArray* cells) {
    std::vector<Value> texts;
    for (std::size_t k = 0; k < numberOfElements(cells); ++k) {
        const mxArray* element = mxGetCell(cells, k);
        // An unset cell becomes an empty text instead of being skipped, which keeps the texts in
        // step with the points.
        texts.push_back(element ? Value(element) : Value(""));
    }
    return texts;
}

Value categoriesAsStrings(const mxArray* categories) {
    corvana::Outputs<> strings;
    omCallMethod("categorical"_name, "string"_name, COSGetPublicClient(), 1, strings.slots(), {categories});
    // A call that leaves its output slot null is reported as missing text.
    if (!strings[0]) throwError<StringExpectedAfterNumerics>();
    return strings.take();
}

/// A row holds all characters with its index, whatever the number of dimensions: the one row of a 1-by-2-by-2
/// array is a text of four characters.
std::vector<Value> rowsFor(const mxArray* characters, std::size_t pointCount) {
    const std::size_t rowCount = mxGetM(characters);
    const bool isLine = rowCount == 1 && mxGetDimensions(characters).size() == 2;
    // An ordinary line, or an array without rows, is one text and needs no splitting.
    if (rowCount == 0 || isLine) return {Value(characters)};
    // Three rows need three points; with two points they are refused. A single row in more than
    // two dimensions passes, and is joined into one text for all points.
    if (rowCount > 1 && rowCount != pointCount) throwError<MissingCoordinates>();
    return splitRows(characters);
}

/// One text for all points, or one for each. A single point takes all lines of the text.
std::vector<Value> textsFor(Value text, std::size_t pointCount) {
    // Comes before the string test, so that a string array made from the categories is converted
    // by the next line too.
    if (pointCount > 1 && isCategorical(text)) text = categoriesAsStrings(text);
    if (isString(text)) text = qzStringToMxArray(text);
    if (pointCount == 1) return {text};

    if (mxIsChar(text)) return rowsFor(text, pointCount);
    const std::size_t count = numberOfElements(text);
    // An empty or one-element container is passed on whole and serves all points; only larger ones
    // are split.
    if (count <= 1) return {text};
    if (count != pointCount) throwError<MissingCoordinates>();
    return splitCells(text);
}

// ---- The factory -----------------------------------------------------------------------------------------

class VQTextFactory final : public objectfactory::VQObjectFactory {
public:
    VQTextFactory() : VQObjectFactory("corvana.graphics.primitive", "Text") {}

private:
    void doConvertArgumentsToPVPairsList(const ArgumentList& args, std::size_t count) override {
        if (count == 0) return;
        const CallForm form = recognizeForm(args, count);
        // The conversion runs before checkCoordinates, which accepts numeric coordinates only.
        const ArgumentList coordinates = numericCoordinates(args, form.coordinateCount);
        const std::size_t pointCount = checkCoordinates(coordinates);
        // Without points no property lists are set and no text is looked at.
        if (pointCount == 0) return setSelectExisting();
        // Starts behind the text and marker, so a text mistaken for a property name does not end
        // up in the pairs.
        if (form.collectsPairsAgain) collectPairsFrom(std::span(args).subspan(form.end()));

        const std::vector<Value> texts = textsFor(args[form.coordinateCount].get(), pointCount);
        objectfactory::PropertyLists lists(pointCount);
        for (std::size_t k = 0; k < pointCount; ++k) {
            PropertyList& list = lists[k];
            // The units go in ahead of the position. An explicit pair exists for each text, so
            // createOneText can find both.
            if (form.hasMarker) list = {Value("Units"), Value("Normalized")};
            list.insert(list.end(), {Value("Position"), positionOf(coordinates, k), Value("String"),
                                     texts[std::min(k, texts.size() - 1)]});
        }
        setPerObjectPropertyLists(std::move(lists));
    }

    ArgumentList numericCoordinates(const ArgumentList& args, std::size_t count) {
        // The conversion takes three slots, so in the two-coordinate form the third is null, and
        // the resize below drops it again.
        ArgumentList coordinates{args[0], args[1], count == 3 ? args[2] : Crvprotected_mxArray()};
        if (!std::ranges::all_of(std::span(args).first(count), mxIsNumeric, &Crvprotected_mxArray::get))
            prepareDataArguments(coordinates[0], coordinates[1], coordinates[2]);
        coordinates.resize(count);
        return coordinates;
    }

    void collectPairsFrom(std::span<const Crvprotected_mxArray> rest) {
        PropertyList pairs;
        // A result other than 0 means that arguments remain in front of the pairs which belong to
        // no positional form.
        if (collectPropertyValuePairs({rest.begin(), rest.end()}, pairs) != 0) raiseError<BadPVPair1>();
        // These pairs hold for all the texts, unlike Position and String, which are stored per
        // object.
        setCommonPropertyValuePairs(std::move(pairs));
    }
};

/// A value that is rejected here leaves no text behind. The text was announced and its creation callback ran,
/// so it is deleted as any other: its DeleteFcn and the listeners to its deletion run.
void applyUnitsAndPosition(const mxArray* text, const mxArray* units, const mxArray* position) try {
    // Prefers a method that takes both values in one call. Without it Units is set first, since
    // the position must be read in the new units.
    if (const corvana::Method* method = findMethod(text, "setUnitsAndPosition"_name)) {
        invokeMethod(*method, text, 0, nullptr, {units, position});
    } else {
        mxSetProperty(text, 0, "Units", units);
        mxSetProperty(text, 0, "Position", position);
    }
} catch (const UserException&) {
    // The object is destroyed before the exception goes on, and only if the array still yields
    // one.
    if (const zobj::COSInterfacePtr object = omGetArrayElement(text, 0)) object->destroy();
    throw;
}

void refreshPositionAndMode(const zobj::COSInterfacePtr& text) {
    // The mode is read before Position is written back and restored afterwards, so that the write
    // leaves no lasting change to it.
    const zobj::COSValue mode = readProperty(text, "PositionMode"_name);
    writeProperty(text, "Position"_name, readProperty(text, "Position"_name));
    writeProperty(text, "PositionMode"_name, mode);
}

/// The position is meant in the units given with it, whichever of the two comes first.
zobj::COSInterfacePtr createOneText(VQTextFactory& factory) {
    const Crvprotected_mxArray units = factory.findPropertyValue("Units");
    const Crvprotected_mxArray position = factory.findPropertyValue("Position");
    // If only one of the two is given, it stays in the list and is applied during creation.
    const bool placesAfterwards = units && position;
    if (placesAfterwards) {
        // Taken out of the list so that creation does not apply them; both were fetched above,
        // because they cannot be found afterwards.
        factory.removePropertyValuePairs("Units");
        factory.removePropertyValuePairs("Position");
    }

    const Crvprotected_mxArray created = factory.createCurrentObject();
    zobj::COSInterfacePtr text = omGetArrayElement(created.get(), 0);
    // Its creation callback may have deleted it.
    if (!text || text->isDeleted()) return text;
    placesAfterwards ? applyUnitsAndPosition(created.get(), units.get(), position.get())
                     : refreshPositionAndMode(text);
    return text;
}

Crvprotected_mxArray createAllTexts(VQTextFactory& factory) {
    std::vector<zobj::COSInterfacePtr> texts;
    for (std::size_t k = 0; k < factory.getNumberOfObjects(); ++k) {
        // Must come before createOneText, which looks up and removes properties for the current
        // object.
        factory.setCurrentObjectIndex(k);
        texts.push_back(createOneText(factory));
    }
    // With no objects to loop over, the factory itself supplies the result.
    if (texts.empty()) return factory.createCurrentObject();
    // One entry for each object in the order of the points, including a text that its own callback
    // deleted.
    return omCreateZOBJColumn(texts, "corvana.mixin.Heterogeneous"_name);
}

}  // namespace
}  // namespace vqbuiltins::textfactory

void createText(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    using namespace vqbuiltins;
    textfactory::VQTextFactory factory;
    objectfactory::ArgumentList args = objectfactory::borrowArguments(nrhs, prhs);
    // Settles the number of objects and their property lists, on which the loop in createAllTexts
    // depends.
    factory.processArguments(args);
    objectfactory::storeIfRequested(nlhs, plhs, textfactory::createAllTexts(factory));
}
