// The builtins that drive the host's graphics logger.
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <corvana/logger.h>
#include <corvana/string_array.h>

#include "bridge/frame.h"

namespace vqbuiltins {
namespace {

using LevelIsNoNumber = Message<"CORVANA:logger", "InvalidLevel">;
using LevelOutOfRange = Message<"CORVANA:logger", "LevelOutOfRange">;

/// Empty for any other class, strings included.
std::string characterText(const mxArray* array) { return mxArrayToString(array).value_or(""); }

std::int32_t parseLevel(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::invalid_argument&) {
        throwError<LevelIsNoNumber>();
    } catch (const std::out_of_range&) {
        throwError<LevelOutOfRange>();
    }
}

std::int32_t readLevel(const mxArray* array) {
    if (const std::string text = characterText(array); !text.empty()) return parseLevel(text);
    // Only numbers have a value to read: any other scalar, as a cell or a string, leaves the level 0.
    if (!mxIsScalar(array) || !(mxIsNumeric(array) || mxIsLogical(array))) return 0;

    using Limits = std::numeric_limits<std::int32_t>;
    const double level = std::trunc(mxGetScalar(array));
    if (std::isnan(level)) throwError<LevelIsNoNumber>();
    if (level < Limits::min() || level > Limits::max()) throwError<LevelOutOfRange>();
    return static_cast<std::int32_t>(level);
}

bool readFlag(const mxArray* array) {
    if (!mxIsLogicalScalar(array)) std::cerr << "input must be logical" << std::endl;
    return mxIsLogicalScalarTrue(array);
}

}  // namespace

void logger(int nlhs, mxArray*[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 0, nrhs, 2, 4);
    const std::string operation = characterText(prhs[0]);
    const std::string channel = characterText(prhs[1]);
    vqutils::Logger& host = vqutils::Logger::instance();

    if (operation == "enable") {
        const std::int32_t level = nrhs > 2 ? readLevel(prhs[2]) : 0;
        host.enable(channel, static_cast<std::uint64_t>(level), nrhs > 3 && readFlag(prhs[3]));
    } else if (operation == "disable") {
        host.disable(channel);
    } else if (operation == "log") {
        checkArgumentCounts(nlhs, 0, nrhs, 3, 3);
        host.log(channel, characterText(prhs[2]));
    } else if (operation == "history") {
        for (const std::string& line : host.history(channel)) std::cout << line << std::endl;
    } else if (operation == "clearHistory") {
        host.clearHistory(channel);
    } else if (operation == "setIndentString") {
        checkArgumentCounts(nlhs, 0, nrhs, 3, 4);
        host.setIndentString(channel, characterText(prhs[2]));
    } else if (operation == "indent") {
        host.indent(channel);
    } else if (operation == "undent") {
        host.undent(channel);
    } else {
        std::cerr << "Unknown operation" << std::endl;
    }
}

void convertHistoryToArray(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 1, 1);
    std::vector<Talvenor::String::Element> lines;
    for (const std::string& line : vqutils::Logger::instance().history(characterText(prhs[0])))
        lines.emplace_back(fl::i18n::to_ustring(line));
    const std::size_t count = lines.size();
    plhs[0] = Talvenor::String::createStringArray({1, count}, std::move(lines)).release();
}

}  // namespace vqbuiltins
