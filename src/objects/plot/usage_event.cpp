/*
 * Sends one usage record for a named charting call, with the function's name and two flags for
 * tabular input. Both flags come from the same search through the leading arguments, run once for
 * each class name.
 */
#include "objects/plot/usage_event.h"

#include <algorithm>

#include <corvana/quelm.h>
#include <corvana/zobj.h>

namespace vqbuiltins {
namespace {

/// A table comes first, or second after a parent.
bool leadsWithObjectOf(Arguments args, zobj::COSInternedBase className) {
    // The limit is cut to the number of arguments, because taking more elements than a span holds
    // is undefined.
    return std::ranges::any_of(
        args.first(std::min<std::size_t>(args.size(), 2)), [&](const mxArray* argument) {
            const std::span<const zobj::COSInterfacePtr> objects = omGetArrayElements(argument);
            // An array of several objects does not count. The null and validity tests must come
            // before isA, which needs a live object to ask.
            return objects.size() == 1 && objects[0] && !objects[0]->isInvalid() &&
                   objects[0]->isA(className);
        });
}

}  // namespace

void logTableSyntaxUsage(std::string_view functionName, Arguments args) {
    if (functionName.empty()) return;

    quelm::DataIdentification identification;
    identification.setProduct("CRV");
    identification.setAppComponent("CRV_CHARTING");
    identification.setEventKey("CRV_CHARTING_TABLE_SYNTAX");

    quelm::QuelmData data;
    data.setKeyValue("fcn_name", std::string(functionName));
    data.setKeyValue("has_table", leadsWithObjectOf(args, "table"_name));
    data.setKeyValue("has_timetable", leadsWithObjectOf(args, "timetable"_name));
    quelm::logQuelmData(std::move(identification), std::move(data), quelm::QuelmOption());
}

}  // namespace vqbuiltins
