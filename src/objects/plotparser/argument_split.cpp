/*
 * Divides an argument list into leading data and trailing property/value pairs. A first scan
 * proposes where the pairs begin, and texts at that border that read as a line spec or a keyword
 * are then given back to the data. The parsers call the split directly, while the entry point at
 * the end offers it for arguments and keywords packed in cell arrays.
 */
#include "objects/plotparser/argument_split.h"

#include <algorithm>

#include "bridge/pv_pairs.h"
#include "objects/plotparser/linespec.h"

namespace vqbuiltins {
namespace {

using InvalidFirstArg = Message<"CORVANA:extractPVPairs", "invalidFirstArg">;
using InvalidSecondArg = Message<"CORVANA:extractPVPairs", "invalidSecondArg">;

bool isDataText(const mxArray* argument, std::span<const std::string> keywords) {
    if (!isText(argument)) return false;
    const std::string text = nameText(argument);
    // The keyword has to start with the text, not the reverse: "stack" matches the keyword
    // "stacked", but "stackedx" does not.
    const auto isAbbreviated = [&](const std::string& word) { return utStartsWithIgnoringCase(word, text); };
    return parseLineSpec(text, LineSpecMode::asWritten).isValid ||
           std::ranges::any_of(keywords, isAbbreviated);
}

/// Raises `NotACell` for an array of another class.
template <class NotACell>
std::vector<const mxArray*> cellsOf(const mxArray* array) {
    // The pointers returned are borrowed from the cell array, which must outlive them. A cell that
    // was never filled may give null, so users of the list have to allow for that.
    if (!array || !mxIsCell(array)) raiseError<NotACell>();
    std::vector<const mxArray*> cells(numberOfElements(array));
    for (std::size_t k = 0; k < cells.size(); ++k) cells[k] = mxGetCell(array, k);
    return cells;
}

std::vector<std::string> readKeywords(const mxArray* array) {
    std::vector<std::string> keywords;
    for (const mxArray* keyword : cellsOf<InvalidSecondArg>(array)) {
        if (!keyword || !mxIsChar(keyword)) raiseError<InvalidSecondArg>();
        keywords.push_back(mxArrayToStdString(keyword));
    }
    return keywords;
}

ArrayPtr cellRow(Arguments elements) {
    ArrayPtr cells = mxCreateCellMatrix(1, elements.size());
    for (std::size_t k = 0; k < elements.size(); ++k) mxSetCell(cells.get(), k, elements[k]);
    return cells;
}

}  // namespace

int findPVPairsStart(Arguments args, std::span<const std::string> keywords,
                     std::vector<const mxArray*>& pvPairs, bool allowCellForm) {
    const Arguments trailing = scanTrailingPVPairs(args, allowCellForm).arguments;
    // Counts the texts given back to the data. For a trailing part of "r", "LineWidth", 2 it ends
    // at 1 and leaves one pair. For "r", 5 it first reaches 1, but the 5 would then have no name,
    // so it returns to 0 and "r" is the name.
    std::size_t moved = 0;
    while (moved < trailing.size() && isDataText(trailing[moved], keywords)) ++moved;

    // If the rest is left without its first name, the last of those texts was a name after all.
    if (countLeadingNonPVArgs(trailing.subspan(moved)) > 0 && moved > 0) --moved;

    // Replaces whatever the vector held. The pairs are the tail of the arguments, so 5 arguments
    // with 2 in pairs give 3, the index where the pairs start.
    pvPairs.assign(trailing.begin() + moved, trailing.end());
    return checkedSizeToInt(args.size() - pvPairs.size());
}

}  // namespace vqbuiltins

void extractPVPairsWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    using namespace vqbuiltins;
    checkArgumentCounts(nlhs, 2, nrhs, 1, 2);
    const std::vector<const mxArray*> args = cellsOf<InvalidFirstArg>(prhs[0]);
    const std::vector<std::string> keywords = nrhs == 2 ? readKeywords(prhs[1]) : std::vector<std::string>();

    std::vector<const mxArray*> pairs;
    const int dataCount = findPVPairsStart(args, keywords, pairs, true);

    // The first output is set even when none is requested, the second only on request, since its
    // slot need not exist. Releasing passes ownership to the caller.
    plhs[0] = mxCreateDoubleScalar(dataCount).release();
    if (nlhs == 2) plhs[1] = cellRow(pairs).release();
}
