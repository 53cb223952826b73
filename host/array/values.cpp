/*
 * Builds array values from plain C++ lists, reads them back as numbers, compares them and prints
 * them. The builders lay the elements out column by column and hand them to the array functions.
 * Printing goes through a Printer made for each value, whose stack of levels records how far the
 * walk has come in each array that is still open.
 */
#include <algorithm>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include <corvana/errors.h>
#include <corvana/string_array.h>
#include <corvana/values.h>

#include "array/numeric.h"

namespace corvana {
namespace {

constexpr std::size_t mostElementsPrinted = 24;

void printNumberOrText(std::ostream& stream, const mxArray* array, std::size_t index) {
    if (holdsNumbers(array)) {
        const std::complex<double> number = mxGetNumber(array, index);
        mxIsComplex(array) ? stream << number : stream << number.real();
    } else if (Talvenor::String::isString(array)) {
        // A missing string is printed in quotes too, so it looks the same as a string that reads
        // <missing>.
        stream << '"' << fl::i18n::to_string(Talvenor::String::getString(array)[index].value_or(u"<missing>"))
               << '"';
    } else {
        stream << '.';
    }
}

/// Prints an array and the arrays within it in a walk of its own rather than by recursion, so that no depth
/// of nesting can exhaust the stack.
class Printer {
public:
    explicit Printer(std::ostream& stream) : stream_(stream) {}

    void print(const mxArray* array) {
        open(array);
        while (!levels_.empty()) step();
    }

private:
    /// An array whose elements are being printed, at the part (a cell, or a field of a structure) to come.
    struct Level {
        // Not owned: the value being printed has to outlive the walk.
        const mxArray* array;
        std::size_t element = 0;
        std::size_t part = 0;
    };

    /// Prints all of the array but its elements, before which it leaves a level when it has them.
    void open(const mxArray* array) {
        // Unset arrays and character rows are finished at once. Any other array, even an empty
        // one, leaves a level, so that step() prints its closing bracket.
        if (!array) {
            stream_ << "<unset>";
        } else if (mxIsChar(array) && mxGetM(array) <= 1) {
            stream_ << '\'' << mxArrayToStdString(array) << '\'';
        } else {
            const char* separator = "";
            // The separator is empty before the first extent and "x" from then on, as in 2x3.
            for (const std::size_t extent : mxGetDimensions(array))
                stream_ << std::exchange(separator, "x") << extent;
            stream_ << (mxIsSparse(array) ? " sparse " : " ") << mxGetClassName(array) << " [";
            levels_.push_back({array});
        }
    }

    // Does one piece of the innermost array: closes it, prints an element, or opens a nested
    // array, which is then finished before this level is taken up again.
    void step() {
        Level& level = levels_.back();
        const mxArray* array = level.array;
        const std::size_t count = mxGetNumberOfElements(array);
        if (level.element == std::min(count, mostElementsPrinted)) {
            stream_ << (count > mostElementsPrinted ? " ...]" : "]");
            levels_.pop_back();
            return;
        }
        const std::size_t index = level.element;
        // Advanced before open() is called, since that may push a level and move the vector's
        // storage, leaving `level` dangling. For the same reason each call to open() ends the
        // step.
        const std::size_t part = level.part++;
        if (part == 0 && index > 0) stream_ << ' ';
        if (mxIsCell(array)) {
            // Part 0 opens the cell's content. When that is done, the level comes back at part 1
            // and falls through to the next element.
            if (part == 0) return open(mxGetCell(array, index));
        } else if (mxHasFields(array)) {
            const std::span<const std::string> fields = mxGetFieldNames(array);
            if (part > 0) stream_ << "; ";
            // With two fields the part runs through 0, 1 and 2. The last prints only the
            // separator, so each field is followed by "; ", and then moves on.
            if (part < fields.size()) {
                stream_ << fields[part] << ": ";
                return open(mxGetFieldByNumber(array, index, part));
            }
        } else {
            printNumberOrText(stream_, array, index);
        }
        // Also sets the part back to 0.
        level = {array, index + 1};
    }

    std::ostream& stream_;
    std::vector<Level> levels_;
};

}  // namespace

Value empty() { return mxCreateDoubleMatrix(0, 0); }
Value row(ListView<double> elements) { return matrix::create<double>({1, elements.size()}, elements); }
Value column(ListView<double> elements) { return matrix::create<double>({elements.size(), 1}, elements); }

Value rows(std::initializer_list<std::initializer_list<double>> elements) {
    const std::size_t columns = elements.size() == 0 ? 0 : elements.begin()->size();
    std::vector<double> columnMajor;
    // Goes through the columns outside and the rows inside, as arrays are stored by column: {{1,
    // 2}, {3, 4}} is gathered as 1, 3, 2, 4. The length is compared before the element is read, so
    // a short row is not read past its end.
    for (std::size_t k = 0; k < columns; ++k) {
        for (const auto& line : elements) {
            if (line.size() != columns)
                fail("CORVANA:array:ElementCount", "All rows must have the same length.");
            columnMajor.push_back(line.begin()[k]);
        }
    }
    return matrix::create<double>({elements.size(), columns}, columnMajor);
}

Value cell(ListView<Value> elements) {
    // No elements give a 0-by-0 cell array, not a 1-by-0 one.
    ArrayPtr cells = mxCreateCellMatrix(elements.empty() ? 0 : 1, elements.size());
    for (std::size_t k = 0; k < elements.size(); ++k) mxSetCell(cells.get(), k, elements[k]);
    return cells;
}

Value structure(ListView<std::pair<std::string_view, Value>> fields) {
    ArrayPtr result = mxCreateStructMatrix(1, 1, {});
    for (const auto& [name, value] : fields) mxSetField(result.get(), 0, name, value);
    return result;
}

Value strings(ListView<std::optional<std::string_view>> elements) {
    // The elements start out missing, and those without a text are left so.
    std::vector<Talvenor::String::Element> wide(elements.size());
    for (std::size_t k = 0; k < elements.size(); ++k) {
        if (elements[k]) wide[k] = fl::i18n::to_ustring(*elements[k]);
    }
    return Talvenor::String::createStringArray({1, elements.size()}, std::move(wide));
}

Value reshaped(const Value& value, mxDimensions dimensions) {
    ArrayPtr array = value.toArray();
    mxSetDimensions(array.get(), dimensions);
    return array;
}

std::vector<double> toNumbers(const mxArray* array) {
    if (!array || !holdsNumbers(array)) failWrongClass(array, "numbers");
    reserveArrayMemory(array->count, sizeof(double));
    std::vector<double> numbers(array->count);
    // Takes the real part only; an imaginary part is dropped.
    for (std::size_t k = 0; k < numbers.size(); ++k) numbers[k] = mxGetNumber(array, k).real();
    return numbers;
}

bool operator==(const Value& left, const Value& right) {
    return mxAreMatricesEqualNanOptional(left, right, true);
}

std::ostream& operator<<(std::ostream& stream, const Value& value) {
    Printer(stream).print(value);
    return stream;
}

}  // namespace corvana
