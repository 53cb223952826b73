// Preparing X, Y and Z data for the axes that will show it.
#include <array>

#include <corvana/string_array.h>

#include "bridge/external_call_adapter.h"
#include "objects/creation_messages.h"
#include "objects/objectfactory/object_factory.h"

namespace vqbuiltins::objectfactory {
namespace {

/// The axes and the data as the host's functions take them, with an empty array for whatever is absent.
class AxesAndData {
public:
    AxesAndData(const mxArray* axes, const mxArray* x, const mxArray* y, const mxArray* z)
        : arrays{axes, x, y, z} {
        for (const mxArray*& array : arrays) {
            if (!array) array = absent.get();
        }
    }

    mxInputs inputs(int dataCount) const { return {arrays.data(), dataCount == 3 ? 4U : 3U}; }

private:
    ArrayPtr absent = mxCreateDoubleMatrix(0, 0);
    std::array<const mxArray*, 4> arrays;
};

/// Null when the host cannot convert the array.
ArrayPtr toDouble(const mxArray* array) try {
    return Talvenor::String::isString(array) ? nullptr : mxMustBe(array, mxClassID::float64);
} catch (const UserException&) {
    return nullptr;
}

}  // namespace

bool VQObjectFactory::isNumericOrDatetimeDurationCategorical(const mxArray* array) {
    if (!mxIsOpaque(array)) return mxIsNumeric(array);
    const std::string_view name = mxGetClassName(array);
    return name == "datetime" || name == "duration" || name == "categorical";
}

Crvprotected_mxArray VQObjectFactory::checkDoubleConvertible(Crvprotected_mxArray data) const {
    if (mxIsNumeric(data.get())) return data;
    ArrayPtr converted = toDouble(data.get());
    if (!converted) raiseError<DoubleConvertibleArgument>(className);
    return converted;
}

void VQObjectFactory::configureParentAxes(int dataCount, const mxArray* x, const mxArray* y,
                                          const mxArray* z) {
    getExternalCallAdapter().configureAxes(AxesAndData(parent.get(), x, y, z).inputs(dataCount));
}

void VQObjectFactory::prepareDataArguments(Crvprotected_mxArray& x, Crvprotected_mxArray& y,
                                           Crvprotected_mxArray& z) {
    const std::array data{&x, &y, &z};
    for (Crvprotected_mxArray* values : data) {
        if (*values && !isNumericOrDatetimeDurationCategorical(values->get()))
            *values = checkDoubleConvertible(*values);
    }
    const int dataCount = z ? 3 : 2;
    configureParentAxes(dataCount, x.get(), y.get(), z.get());

    const Crvprotected_mxArray axes =
        parent ? parent : omCreateZOBJScalar(getExternalCallAdapter().getCurrentAxes());
    corvana::Outputs<3> numbers;
    getExternalCallAdapter().makeNumeric(
        dataCount, numbers.slots(), AxesAndData(axes.get(), x.get(), y.get(), z.get()).inputs(dataCount));
    for (std::size_t k = 0; k < data.size(); ++k) {
        if (numbers[k]) *data[k] = numbers.take(k);
    }
}

}  // namespace vqbuiltins::objectfactory
