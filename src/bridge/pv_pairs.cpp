/*
 * Reads property/value input from the end of an argument list towards its start, taking off one
 * group at a time: two cells, a structure with the names in front of it, or a name and its value.
 * Two walks do this on shrinking views of the list. scanTrailingPVPairs counts the pairs and finds
 * where they begin, while findParentValue stops at the first parent it meets, which is the last
 * one given. findParentArgument tries that value first and then falls back on the leading
 * arguments.
 */
#include "bridge/pv_pairs.h"

#include <optional>

#include <corvana/string_array.h>

namespace vqbuiltins {
namespace {

using MismatchedCells = Message<"CORVANA:vqbuiltins", "param_value_pairs">;

constexpr std::string_view parentName = "parent";

bool isCharacters(const mxArray* array) { return array && mxIsChar(array); }
bool isCell(const mxArray* array) { return array && mxIsCell(array); }

// Null for fewer than two arguments, so the tests built on it also guard the length, and the loops
// end at the front of the list.
const mxArray* beforeLast(Arguments args) { return args.size() < 2 ? nullptr : args[args.size() - 2]; }
Arguments withoutLast(Arguments args, std::size_t count) { return args.first(args.size() - count); }

bool endsInCells(Arguments args) { return isCell(beforeLast(args)) && isCell(args.back()); }
bool endsInStructure(Arguments args) { return args.back() && mxIsStruct(args.back()); }

/// The values may also have a row for each of several objects.
std::size_t countCellPairs(const mxArray* names, const mxArray* values) {
    const std::size_t count = numberOfElements(names);
    // Three names fit three values, or a 2-by-3 cell with a row for each of two objects.
    if (count != numberOfElements(values) && count != mxGetN(values)) raiseError<MismatchedCells>();
    return count;
}

/// How many of the arguments directly before the last one are names.
std::size_t countNamesBeforeLast(Arguments args, bool (*isName)(const mxArray*)) {
    // For (x, "Color", "Tag", S) with x no name, the steps see "Tag", "Color" and x, which gives
    // 2.
    std::size_t count = 0;
    while (isName(beforeLast(withoutLast(args, count)))) ++count;
    return count;
}

// The order of the two arguments matters: "Par" is a beginning of "parent" and matches, "Parents"
// is not.
bool abbreviatesParent(const mxArray* name) { return utStartsWithIgnoringCase(parentName, nameText(name)); }

// A match gives its value, which is null when that cell or field is unset.
using Match = std::optional<const mxArray*>;

Match parentInCells(const mxArray* names, const mxArray* values) {
    const std::size_t count = countCellPairs(names, values);
    // With a row for each object there is no single parent to answer.
    if (count != numberOfElements(values)) return std::nullopt;
    for (std::size_t k = count; k-- > 0;) {
        if (abbreviatesParent(mxGetCell(names, k))) return mxGetCell(values, k);
    }
    return std::nullopt;
}

Match parentInStructure(const mxArray* structure) {
    if (mxIsEmpty(structure)) return std::nullopt;
    const std::span<const std::string> fields = mxGetFieldNames(structure);
    for (std::size_t field = fields.size(); field-- > 0;) {
        if (utStrmatchi(fields[field], parentName)) {
            return mxGetFieldByNumber(structure, numberOfElements(structure) - 1, field);
        }
    }
    return std::nullopt;
}

const mxArray* findParentValue(Arguments args) {
    while (!args.empty()) {
        Match match;
        std::size_t consumed = 2;
        if (endsInCells(args)) {
            match = parentInCells(beforeLast(args), args.back());
        } else if (endsInStructure(args)) {
            const std::size_t names = countNamesBeforeLast(args, isCharacters);
            if (names % 2 == 0) match = parentInStructure(args.back());
            consumed = names + 1;
        } else if (!isCharacters(beforeLast(args))) {
            break;
        } else if (abbreviatesParent(beforeLast(args))) {
            match = args.back();
        }
        // A match that holds null ends the search too: an unset last parent is not replaced by an
        // earlier one.
        if (match) return *match;
        args = withoutLast(args, consumed);
    }
    return nullptr;
}

}  // namespace

bool isText(const mxArray* array) { return isCharacters(array) || Talvenor::String::isString(array); }

TrailingPVPairs scanTrailingPVPairs(Arguments args, bool allowCellsAndStructs) {
    checkedSizeToInt(args.size());
    std::size_t pairs = 0;
    Arguments leading = args;
    while (!leading.empty()) {
        if (allowCellsAndStructs && endsInCells(leading)) {
            pairs += countCellPairs(beforeLast(leading), leading.back());
            leading = withoutLast(leading, 2);
        } else if (allowCellsAndStructs && endsInStructure(leading)) {
            // After an odd number of texts the structure is the last one's value; else its fields are pairs.
            const std::size_t texts = countNamesBeforeLast(leading, isText);
            const mxArray* structure = leading.back();
            // Three texts before the structure give 1 + 1 = 2 pairs; two texts before a single
            // structure with four fields give 1 + 4 = 5.
            pairs += texts / 2 +
                     (texts % 2 == 1 ? 1 : numberOfElements(structure) * mxGetNumberOfFields(structure));
            leading = withoutLast(leading, texts + 1);
        } else if (isText(beforeLast(leading))) {
            ++pairs;
            leading = withoutLast(leading, 2);
        } else {
            break;
        }
    }
    return {pairs, args.subspan(leading.size())};
}

std::size_t countLeadingNonPVArgs(Arguments args) {
    return args.size() - scanTrailingPVPairs(args, true).arguments.size();
}

const mxArray* findParentArgument(Arguments args) {
    if (const mxArray* value = findParentValue(args)) return value;
    return countLeadingNonPVArgs(args) > 0 ? args.front() : nullptr;
}

}  // namespace vqbuiltins
