/*
 * Turns the parts of a script expression into the values that builtins are called with. A caller
 * looks up a maker by its word and hands it the operands, which the maker reads through checked
 * accessors or, where an unset part is allowed, through the raw list. A script that cannot go on
 * is ended by an exception from failScript. Positions mostly wrap around and bad counts become 0,
 * so that altered numbers still tend to give a usable value.
 */
#include "makers.h"

#include <algorithm>
#include <cstring>
#include <map>

#include <boost/crc.hpp>

#include <corvana/coded_arrays.h>
#include <corvana/interpreter.h>
#include <corvana/string_array.h>

#include "array/numeric.h"
#include "graphics/graphics_object.h"
#include "yorr/classes.h"

namespace corvana::fuzz {
namespace {

namespace String = Talvenor::String;

// numbersIn holds each part to this limit on its own, so its total can be larger; resize holds the
// whole result to it.
constexpr std::size_t mostElements = 2000;

std::vector<double> numbersIn(Operands operands) {
    std::vector<double> numbers;
    for (std::size_t k = 0; k < operands.all().size(); ++k) {
        if (mxGetNumberOfElements(operands[k]) > mostElements) failScript("too many numbers");
        std::ranges::copy(toNumbers(operands[k]), std::back_inserter(numbers));
    }
    return numbers;
}

// Numbers go through Operands::count, so a negative extent becomes 0 and 2.7 becomes 2.
std::vector<std::size_t> countsIn(Operands operands) {
    std::vector<std::size_t> counts;
    while (counts.size() < operands.all().size()) counts.push_back(operands.count(counts.size()));
    return counts;
}

/// (struct name value ...)
Value makeStructure(Operands operands) {
    ArrayPtr made = mxCreateStructMatrix(1, 1, {});
    // A last name without a value is ignored: five parts give the pairs at 0 and 2. The value is
    // taken from all() because operands[k + 1] would reject an unset one.
    for (std::size_t k = 0; k + 1 < operands.all().size(); k += 2)
        mxSetField(made.get(), 0, operands.text(k), operands.all()[k + 1]);
    return made;
}

/// (list structures...): a column with the first element of each.
Value listStructures(Operands operands) {
    ArrayPtr made = mxCreateStructMatrix(operands.all().size(), 1, {});
    for (std::size_t k = 0; k < operands.all().size(); ++k) {
        for (const std::string& name : mxGetFieldNames(operands[k]))
            mxSetField(made.get(), k, name, mxGetField(operands[k], 0, name));
    }
    return made;
}

/// (strings text ...); any other part is a missing string.
Value makeStrings(Operands operands) {
    std::vector<String::Element> elements;
    for (const Value& operand : operands.all()) {
        const std::optional<std::string> text = mxArrayToString(operand);
        elements.push_back(text ? String::Element(fl::i18n::to_ustring(*text)) : std::nullopt);
    }
    return String::createStringArray({1, operands.all().size()}, std::move(elements));
}

/// (as class numbers)
Value convert(Operands operands) {
    // Walks the class numbers and compares names. Numbers without a name are skipped, so an empty
    // class name in a script matches nothing and ends in failScript.
    for (auto code = static_cast<int>(mxClassID::logical); code <= static_cast<int>(mxClassID::uint64);
         ++code) {
        const auto id = static_cast<mxClassID>(code);
        if (!mxArrayClassIDName(id).empty() && mxArrayClassIDName(id) == operands.text(0))
            return mxMustBe(operands[1], id);
    }
    failScript("no such class");
}

Value makeComplex(Operands operands) {
    std::vector<std::complex<double>> elements;
    // The size before each insertion supplies the imaginary part, which therefore alternates: 5,
    // 6, 7 become 5+0i, 6+1i, 7+0i.
    for (const double part : toNumbers(operands[0])) elements.emplace_back(part, elements.size() % 2);
    return matrix::create<std::complex<double>>(mxGetDimensions(operands[0]), elements);
}

/// (hollow rows columns): a sparse array of zeros, which takes no memory however large it is.
Value makeHollow(Operands operands) {
    const boost::intrusive_ptr contents(new SparseContents);
    contents->values = mxCreateDoubleMatrix(0, 1);
    // The two extents alone tell the size, since the column of values has no elements.
    ArrayPtr made = makeArray(mxClassID::float64, {operands.count(0), operands.count(1)}, contents);
    made->isSparse = true;
    return made;
}

/// (object structure className)
Value nameStructure(Operands operands) {
    ArrayPtr named = operands[0].toArray();
    mxSetClassName(named.get(), operands.text(1));
    return named;
}

/// (join handles...): a column of the first part's kind. Parts of another kind become null elements.
Value joinHandles(Operands operands) {
    std::vector<zobj::COSInterfacePtr> objects;
    std::vector<YRInterfaceRef> older;
    // Each part is looked up in both object systems, which keeps positions equal in the two lists.
    // The first part then decides which list is returned, and the other is dropped.
    for (const Value& operand : operands.all()) {
        objects.push_back(omGetArrayElement(operand, 0));
        older.push_back(yriGetArrayElements(operand).empty() ? nullptr : yriGetArrayElements(operand)[0]);
    }
    return omIsZOBJ(operands[0]) ? graphicsColumn(objects) : YRInterfaceVectorType::toArray(older);
}

// Cuts the elements short or goes round them again: 1, 2, 3 with a count of 5 gives 1, 2, 3, 1, 2.
// Without elements to repeat, the result holds default values, and the test for that also prevents
// a remainder by zero.
template <class T>
std::vector<T> repeated(std::span<const T> elements, std::size_t count) {
    std::vector<T> result(count);
    for (std::size_t k = 0; k < count && !elements.empty(); ++k) result[k] = elements[k % elements.size()];
    return result;
}

Value resizedContainer(const Value& value, mxDimensions dimensions) {
    const std::size_t given = mxGetNumberOfElements(value);
    // An empty source has nothing to repeat. A count of 0 skips the copying, and with it the
    // remainder by zero, while the result still gets the requested dimensions.
    const std::size_t count = given == 0 ? 0 : checkedProduct(dimensions);
    if (mxIsCell(value)) {
        ArrayPtr made = mxCreateCellArray(dimensions);
        for (std::size_t k = 0; k < count; ++k) mxSetCell(made.get(), k, mxGetCell(value, k % given));
        return made;
    }
    const std::vector<std::string_view> names(mxGetFieldNames(value).begin(), mxGetFieldNames(value).end());
    ArrayPtr made = mxCreateStructArray(dimensions, names);
    for (const std::string_view name : names) {
        for (std::size_t k = 0; k < count; ++k)
            mxSetField(made.get(), k, name, mxGetField(value, k % given, name));
    }
    return made;
}

/// (shape array extents...): the elements, cut short or repeated.
Value resize(Operands operands) {
    const Value& value = operands[0];
    const std::vector<std::size_t> dimensions = countsIn(operands.from(1));
    const std::size_t count = checkedProduct(dimensions);
    // With no fields, the copying loops of resizedContainer have nothing to go through, so such a
    // structure may exceed the limit on elements.
    const bool takesNoMemory = mxIsStruct(value) && mxGetNumberOfFields(value) == 0;
    if (count > mostElements && !takesNoMemory) failScript("too many elements");

    if (mxIsCell(value) || mxHasFields(value)) return resizedContainer(value, dimensions);
    if (String::isString(value))
        return String::createStringArray(dimensions, repeated(String::getString(value), count));
    if (omIsZOBJ(value))
        return reshaped(graphicsColumn(repeated(omGetArrayElements(value), count)), dimensions);
    if (mxIsOpaque(value)) return yriCreateArray(dimensions, repeated(yriGetArrayElements(value), count));
    // What gets here is repeated as raw bytes. The source is a whole number of elements long, so
    // going round keeps their boundaries: two doubles resized to three give 24 bytes, the last 8
    // equal to the first 8.
    const std::vector<std::byte> bytes = repeated(mxBytes(value), count * mxGetElementSize(value));
    return matrix::detail::createFromBytes(
        dimensions, {mxGetClassID(value), static_cast<mxComplexity>(mxIsComplex(value))}, bytes);
}

/// (poke numbers position number)
Value poke(Operands operands) {
    std::vector<double> numbers = toNumbers(operands[0]);
    // The position wraps, so 6 in an array of four changes index 2. An empty array has no place to
    // change and keeps its contents.
    if (!numbers.empty()) numbers[operands.count(1) % numbers.size()] = mxGetScalar(operands[2]);
    // The numbers were edited as doubles, so the result is brought back to the class of the
    // original.
    return mxMustBe(matrix::create<double>(mxGetDimensions(operands[0]), numbers).get(),
                    mxGetClassID(operands[0]));
}

/// (seal bytes): a byte stream whose checksum is right again, so that the reader looks at its contents.
Value seal(Operands operands) {
    ArrayPtr stream = operands[0].toArray();
    const std::span<std::uint8_t> bytes = mxMutableElements<std::uint8_t>(stream.get());
    if (bytes.size() < sizeof(std::uint32_t)) return stream;
    boost::crc_32_type crc;
    // The checksum covers everything but the last four bytes, which then receive it: of 10 bytes,
    // 6 are summed and 4 overwritten. Shorter streams than four bytes were returned as they are.
    crc.process_bytes(bytes.data(), bytes.size() - sizeof(std::uint32_t));
    const std::uint32_t checksum = crc.checksum();
    std::memcpy(bytes.last(sizeof checksum).data(), &checksum, sizeof checksum);
    return stream;
}

/// (descendant object position)
Value descendant(Operands operands) {
    const std::vector<zobj::COSInterfacePtr> objects = subtreeOf(operands[0]);
    // The list holds at least the object itself, at position 0, so the remainder is defined.
    return objects[operands.count(1) % objects.size()];
}

/// (new className inputs...)
Value construct(Operands operands) {
    std::vector<const mxArray*> inputs;
    // Part 0 is the class name, so the inputs start at 1.
    for (std::size_t k = 1; k < operands.all().size(); ++k) inputs.push_back(operands[k]);
    return omConstructObjectWithClient(zobj::internal::findInterned(operands.text(0)), inputs,
                                       COSGetPublicClient());
}

/// (older className [property value])
Value makeOlder(Operands operands) {
    const Value object = yorr::createObject(operands.text(0));
    // A property name without a value fails here, as operands[2] is then missing.
    if (operands.all().size() > 1) YRInterfaceType::fromArray(object)->set(operands.text(1), operands[2]);
    return object;
}

/// (addprop object name)
Value addProperty(Operands operands) {
    const zobj::COSInterfacePtr object = omGetArrayElement(operands[0], 0);
    if (!object) failScript("no object");
    object->addDynamicProperty(zobj::COSGenericProp::createNewDynamicProp(operands.text(1), "any"_name));
    return object;
}

// Maps the word that opens an expression to its maker. A word entered twice would keep only its
// first maker, without any message.
const std::map<std::string_view, Maker> makers = {
    {"row", [](Operands in) { return in.all().empty() ? empty() : row(numbersIn(in)); }},
    {"cell", [](Operands in) { return cell(in.all()); }},
    {"unset", [](Operands) { return Value(); }},
    {"struct", makeStructure},
    {"list", listStructures},
    {"strings", makeStrings},
    {"as", convert},
    {"complex", makeComplex},
    {"sparse", [](Operands in) -> Value { return mxCreateSparse(in[0]); }},
    {"hollow", makeHollow},
    {"object", nameStructure},
    {"days", [](Operands in) { return datetimes(in[0]); }},
    {"seconds", [](Operands in) { return durations(in[0]); }},
    {"categories",
     [](Operands in) {
         return categorical(in[0], {"low", "middle", "high"});
     }},
    {"function", [](Operands in) -> Value { return mxCreateFunctionHandle(in.text(0)); }},
    {"join", joinHandles},
    {"shape", resize},
    {"poke", poke},
    {"seal", seal},
    {"descendant", descendant},
    {"new", construct},
    {"addprop", addProperty},
    {"older", makeOlder},
    {"java",
     [](Operands) {
         return yorr::createJavaObject("demo.Button", {{"Label", "go"}}, {"Clicked"});
     }},
};

}  // namespace

Operands Operands::from(std::size_t first) const {
    // A start past the end gives no operands; subspan itself must not be asked for more than there
    // is.
    return Operands(values_.subspan(std::min(first, values_.size())));
}

const Value& Operands::operator[](std::size_t index) const {
    // An unset value counts as missing too, so a maker that accepts one has to read it from all().
    if (index >= values_.size() || !values_[index]) failScript("a part is missing");
    return values_[index];
}

std::size_t Operands::count(std::size_t index) const {
    const double number = mxGetScalar((*this)[index]);
    // Negative numbers, NaN and anything from 2^64 up become 0, because converting them to an
    // unsigned integer is undefined. A fraction is dropped.
    return number >= 0 && number < 0x1p64 ? static_cast<std::size_t>(number) : 0;
}

Maker findMaker(std::string_view name) {
    const auto found = makers.find(name);
    // An unknown word gives a null maker, which the caller has to test for before calling it.
    return found == makers.end() ? nullptr : found->second;
}

std::vector<zobj::COSInterfacePtr> subtreeOf(const Value& handle) {
    std::vector<zobj::COSInterfacePtr> objects{objectNamedBy(handle)};
    if (!objects.front()) failScript("no live object");
    // The list grows while it is walked, so the size is read anew each time and the tree is listed
    // level by level. Children come newest first: a figure with axes A and then B gives the
    // figure, B, A, then the children of B and those of A.
    for (std::size_t k = 0; k < objects.size(); ++k) {
        for (GraphicsObject* child = asGraphics(*objects[k]).newestChild(); child;
             child = child->olderSibling())
            objects.emplace_back(child);
    }
    return objects;
}

// Callers count on this not returning: operator[] would otherwise read past its values, and
// convert has nothing to return after it.
void failScript(std::string_view reason) { fail("fuzz:BadScript", "The script cannot go on: ", reason, "."); }

}  // namespace corvana::fuzz
