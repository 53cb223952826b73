// The parts under which each kind of opaque array is written. Stored streams rely on them.
// They are here and not in array/ because they know the objects of both systems.
#include "array/codecs.h"

#include <algorithm>
#include <cmath>

#include <corvana/coded_arrays.h>
#include <corvana/interpreter.h>
#include <corvana/string_array.h>
#include <corvana/values.h>

#include "graphics/graphics_object.h"
#include "yorr/classes.h"

namespace corvana {
namespace {

/// One of several parts that were written as a cell array.
const mxArray* part(const mxArray* parts, std::size_t index) {
    const mxArray* found = mxGetCell(parts, index);
    if (!found) failBadStream("a value lacks one of its parts");
    return found;
}

// ---- Function handles: the name --------------------------------------------------------------------------

Value functionToParts(const mxArray* handle) {
    const std::optional<std::string> name = mxGetFunctionName(handle);
    if (!name) failCannotWrite("a function handle that has no name");
    return *name;
}

// The name is not looked up here, so a handle to a function that isn't defined yet can still be
// read; only calling it fails.
ArrayPtr functionFromParts(const mxArray* name) { return mxCreateFunctionHandle(mxArrayToStdString(name)); }

// ---- Strings: a cell of texts, unset for a missing one ---------------------------------------------------

Value stringsToParts(const mxArray* strings) {
    ArrayPtr cells = mxCreateCellArray(mxGetDimensions(strings));
    const auto elements = Talvenor::String::getString(strings);
    for (std::size_t k = 0; k < elements.size(); ++k) {
        // A missing string leaves its cell unset, while an empty one still fills its cell.
        // stringsFromParts tells the two apart by the null.
        if (elements[k]) mxSetCell(cells.get(), k, matrix::create(*elements[k]));
    }
    return cells;
}

ArrayPtr stringsFromParts(const mxArray* cells) {
    std::vector<Talvenor::String::Element> elements;
    for (std::size_t k = 0; k < mxGetNumberOfElements(cells); ++k) {
        const mxArray* text = mxGetCell(cells, k);
        Talvenor::String::Element& element = elements.emplace_back();
        // The length is passed along, so an empty text becomes a present string of length 0, and
        // zero characters inside a text survive.
        if (text) element.emplace(mxElements<char16_t>(text).data(), mxGetNumberOfElements(text));
    }
    return Talvenor::String::createStringArray(mxGetDimensions(cells), std::move(elements));
}

// ---- Times: their numbers. Categories: the codes and the names --------------------------------------------

template <Value (*make)(const mxArray* numbers)>
ArrayPtr timesFromParts(const mxArray* numbers) {
    if (!mxIsPlainDouble(numbers)) failBadStream("times are not stored as numbers");
    return make(numbers).toArray();
}

Value categoricalToParts(const mxArray* array) {
    const std::span<const std::string> categories = categoriesOf(array);
    // categoricalFromParts reads the two parts by position: the codes first, then the names, which
    // have an inner cell of their own because their number varies.
    return cell({codesOf(array), cell(std::vector<Value>(categories.begin(), categories.end()))});
}

ArrayPtr categoricalFromParts(const mxArray* parts) {
    if (!mxIsPlainDouble(part(parts, 0))) failBadStream("categories are not stored as numbers");
    const mxArray* names = part(parts, 1);
    std::vector<std::string> categories;
    for (std::size_t k = 0; k < mxGetNumberOfElements(names); ++k)
        categories.push_back(mxArrayToStdString(part(names, k)));
    return categorical(part(parts, 0), std::move(categories)).toArray();
}

// ---- Objects: the class name and the handle numbers, NaN for a null element ------------------------------

Value objectsToParts(const mxArray* objects) {
    // There is one number per element, so that places are kept: a null element, a deleted object
    // and a live one with the handle 3 give NaN, -1 and 3.
    std::vector<double> numbers;
    for (const zobj::COSInterfacePtr& element : omGetArrayElements(objects)) {
        GraphicsObject* object = asGraphics(element);
        // A null element has no graphics object either, hence the test of `element`: it is written
        // as NaN, while an object of another system cannot be written.
        if (element && !object)
            failCannotWrite(concat("an object of the class ", element->getClass().getName()));
        // A deleted figure's number may have passed to another figure; no object ever has -1.
        numbers.push_back(!object ? std::nan("") : object->isDeleted() ? -1 : object->handleNumber());
    }
    // The class is that of the array as a whole. An empty array, or one of nulls, could not supply
    // it from its elements.
    return cell({mxGetClassName(objects), matrix::create<double>(mxGetDimensions(objects), numbers)});
}

zobj::COSInterfacePtr objectOrDeletedPlaceholder(double number, const zobj::COSClass& arrayClass) {
    if (std::isnan(number)) return {};
    // By the time of reading, the number may belong to something else. An object that doesn't fit
    // the array's class is treated like one that is gone.
    if (GraphicsObject* object = objectWithHandle(number); object && object->getClass().isA(&arrayClass))
        return object;
    // Reached for -1 as well, since no object has that number. The placeholder is destroyed at
    // once, so the element comes back as a deleted object and not as a null.
    zobj::COSInterfacePtr placeholder =
        zobj::COSClass::getClass("corvana.graphics.GraphicsPlaceholder"_name)->allocate();
    placeholder->destroy(zobj::COSInterface::Farewell::silent);
    return placeholder;
}

ArrayPtr objectsFromParts(const mxArray* parts) {
    const zobj::COSInternedBase className = zobj::internal::findInterned(mxArrayToStdString(part(parts, 0)));
    const zobj::COSClass* arrayClass = zobj::COSClass::getClass(className);
    if (!arrayClass) failBadStream("it holds objects of an unknown class");
    std::vector<zobj::COSInterfacePtr> elements;
    for (const double number : mxElements<double>(part(parts, 1))) {
        elements.push_back(objectOrDeletedPlaceholder(number, *arrayClass));
    }
    ArrayPtr objects = omCreateZOBJColumn(elements, className);
    // The column has one element for each stored number, so it can take their shape: numbers
    // stored 2-by-3 give a 6-by-1 column, which becomes 2-by-3 again.
    mxSetDimensions(objects.get(), mxGetDimensions(part(parts, 1)));
    return objects;
}

// ---- Older objects: the handle numbers, NaN for a null element -------------------------------------------

ArrayPtr olderFromParts(const mxArray* numbers) {
    std::vector<YRInterfaceRef> elements;
    for (const double number : mxElements<double>(numbers))
        elements.emplace_back(yriConvertHandleToYRInterface(number));
    return yriCreateArray(mxGetDimensions(numbers), std::move(elements));
}

// Times and durations are both written as bare numbers, so the kind alone tells which of the two
// to rebuild.
constexpr Codec codecs[] = {
    {"function_handle", functionToParts, functionFromParts},
    {"string", stringsToParts, stringsFromParts},
    {"datetime", codesOf, timesFromParts<datetimes>},
    {"duration", codesOf, timesFromParts<durations>},
    {"categorical", categoricalToParts, categoricalFromParts},
    {"zobj", objectsToParts, objectsFromParts},
    {"handle", yorr::handleNumbers, olderFromParts},
};

}  // namespace

const Codec* findCodec(std::string_view kind) {
    // The result points into the constant table, so it stays valid and the caller doesn't own it.
    // An unknown kind gives null.
    const auto found = std::ranges::find(codecs, kind, &Codec::kind);
    return found == std::end(codecs) ? nullptr : found;
}

}  // namespace corvana
