// Rulers: what turns the data along one dimension of an axes into coordinates, and back.
#pragma once

#include <optional>

#include <corvana/zobj.h>

namespace graphics::axis::decorator {

/// A view of a ruler object. A NumericRuler converts nothing; the others convert datetime, duration or
/// categorical arrays.
class Ruler {
public:
    /// Nothing unless the array is exactly one live ruler. Accepts null.
    static std::optional<Ruler> of(const mxArray* array);

    /// Coordinates in the data's shape. Numbers pass as they are; null for data of another ruler's kind.
    ArrayPtr makeNumeric(const mxArray* data) const;
    /// The ruler's kind of data for real coordinates. Data that is not numeric passes as it is.
    ArrayPtr makeNonNumeric(const mxArray* coordinates) const;

private:
    explicit Ruler(corvana::Value sample) : sample_(std::move(sample)) {}

    corvana::Value sample_;
};

}  // namespace graphics::axis::decorator
