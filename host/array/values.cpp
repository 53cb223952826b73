#include <algorithm>
#include <ostream>

#include <corvana/errors.h>
#include <corvana/string_array.h>
#include <corvana/values.h>

#include "array/numeric.h"

namespace corvana {
namespace {

constexpr std::size_t mostElementsPrinted = 24;

void printElement(std::ostream& stream, const mxArray* array, std::size_t index) {
    if (holdsNumbers(array)) {
        const std::complex<double> number = mxGetNumber(array, index);
        mxIsComplex(array) ? stream << number : stream << number.real();
    } else if (mxIsCell(array)) {
        stream << Value(mxGetCell(array, index));
    } else if (mxHasFields(array)) {
        for (const std::string& field : mxGetFieldNames(array)) {
            stream << field << ": " << Value(mxGetField(array, index, field)) << "; ";
        }
    } else if (Talvenor::String::isString(array)) {
        stream << '"' << fl::i18n::to_string(Talvenor::String::getString(array)[index].value_or(u"<missing>"))
               << '"';
    } else {
        stream << '.';
    }
}

}  // namespace

Value empty() { return mxCreateDoubleMatrix(0, 0); }
Value row(ListView<double> elements) { return matrix::create<double>({1, elements.size()}, elements); }
Value column(ListView<double> elements) { return matrix::create<double>({elements.size(), 1}, elements); }

Value rows(std::initializer_list<std::initializer_list<double>> elements) {
    const std::size_t columns = elements.size() == 0 ? 0 : elements.begin()->size();
    std::vector<double> columnMajor;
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
    for (std::size_t k = 0; k < numbers.size(); ++k) numbers[k] = mxGetNumber(array, k).real();
    return numbers;
}

bool operator==(const Value& left, const Value& right) {
    return mxAreMatricesEqualNanOptional(left, right, true);
}

std::ostream& operator<<(std::ostream& stream, const Value& value) {
    if (!value) return stream << "<unset>";
    if (mxIsChar(value) && mxGetM(value) <= 1) return stream << '\'' << mxArrayToStdString(value) << '\'';

    const char* separator = "";
    for (const std::size_t extent : mxGetDimensions(value)) stream << std::exchange(separator, "x") << extent;
    stream << (mxIsSparse(value) ? " sparse " : " ") << mxGetClassName(value) << " [";
    const std::size_t count = mxGetNumberOfElements(value);
    for (std::size_t k = 0; k < std::min(count, mostElementsPrinted); ++k) {
        printElement(stream << (k == 0 ? "" : " "), value, k);
    }
    return stream << (count > mostElementsPrinted ? " ...]" : "]");
}

}  // namespace corvana
