// Area, bar, stairs and stem series are rebuilt in groups, by one plotting call for each.
#pragma once

#include <string_view>
#include <vector>

#include "handle2struct/object_utilities.h"

namespace vqbuiltins::handle2struct {

class VQStructConverter;

/// Collects the data of one group while it is loaded, then hands out its objects in the same order.
class SeriesInfo {
public:
    /// `owner` is the converter of the series' parent; `kind`, a literal, names the plotting function.
    SeriesInfo(const VQStructConverter& owner, std::string_view kind, double expected = 0)
        : owner(owner), kind(kind), expected(expected) {}

    /// Whether the expected number of series has been added.
    bool isComplete() const { return complete; }

    void addXData(const mxArray* data);
    void addYData(const mxArray* data);

    /// The first call plots the group. Null when that failed or gave too few objects.
    COSInterfacePtr nextSeriesObject();

private:
    Value toMatrix(const std::vector<Value>& columns) const;
    void plot();

    const VQStructConverter& owner;
    std::string_view kind;
    double expected;
    bool complete = false;
    bool created = false;
    std::vector<Value> xArrays;
    std::vector<Value> yArrays;
    std::size_t rows = 0;
    Value objects;
    std::size_t next = 0;
};

}  // namespace vqbuiltins::handle2struct
