#include "actions/frames/movie_frames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "bridge/frame.h"

namespace vqbuiltins {
namespace {

using ExpectedStructure = Message<"CORVANA:movie", "ExpectedStructure">;
using WrongNumberOfFields = Message<"CORVANA:movie", "WrongNumberOfFields">;
using WrongFieldNamesOrOrder = Message<"CORVANA:movie", "WrongFieldNamesOrOrder">;
using UninitializedFrames = Message<"CORVANA:movie", "UninitializedFrames">;
using CDataNotUint8 = Message<"CORVANA:movie", "CDataTypeMustBeUint8Array">;
using TooManyDimensions = Message<"CORVANA:movie", "CDataMustHave2Or3Dimensions">;
using BadFrameDimensions = Message<"CORVANA:movie", "BadFrameDimensions">;
using ColormapEmpty = Message<"CORVANA:movie", "ColormapMustBeNonEmpty">;
using ColormapNotDouble = Message<"CORVANA:movie", "ColormapMustBeDoubleArray">;
using TooManyColors = Message<"CORVANA:movie", "ColormapCannotHaveMoreThan256Colors">;
using ColormapNot3Columns = Message<"CORVANA:movie", "ColormapMustHave3Columns">;
using ColormapNotFinite = Message<"CORVANA:movie", "ColormapValuesMustBeFinite">;
using ColormapOutOfRange = Message<"CORVANA:movie", "ColormapValuesOutOfRange">;
using BadColormapIndices = Message<"CORVANA:movie", "BadColormapIndices">;
using IllegalIndex = Message<"CORVANA:im2frame", "CDataValuesMustBeLegalColormapIndices">;
using IllegalIntensity = Message<"CORVANA:im2frame", "CDataValuesMustBeBetween0And1">;
using ExpectedDoubleOrUint8 = Message<"CORVANA:im2frame", "ExpectedMatrixTypeDoubleOrUint8">;
using ExpectedSingleFrame = Message<"CORVANA:frame2im", "ExpectedSingleFrame">;

constexpr std::array<std::string_view, 2> frameFields{"cdata", "colormap"};
constexpr std::size_t mostColors = 256;
constexpr std::size_t colorPlanes = 3;

bool isRealUint8(const mxArray* array) {
    return mxGetClassID(array) == mxClassID::uint8 && !mxIsComplex(array);
}

void validateColormap(const mxArray* colormap) {
    if (!colormap || mxIsEmpty(colormap)) raiseError<ColormapEmpty>();
    if (!mxIsPlainDouble(colormap)) raiseError<ColormapNotDouble>();
    if (mxGetM(colormap) > mostColors) raiseError<TooManyColors>();
    if (mxGetN(colormap) != colorPlanes) raiseError<ColormapNot3Columns>();
    bool inRange = true;
    for (const double value : mxElements<double>(colormap)) {
        if (!std::isfinite(value)) raiseError<ColormapNotFinite>();
        inRange = inRange && value >= 0 && value <= 1;
    }
    if (!inRange) raiseError<ColormapOutOfRange>();
}

void validateFrame(const mxArray* image, const mxArray* colormap) {
    if (!image) raiseError<UninitializedFrames>();
    if (!isRealUint8(image)) raiseError<CDataNotUint8>();
    const std::span<const std::size_t> dimensions = mxGetDimensions(image);
    if (dimensions.size() > 3) raiseError<TooManyDimensions>();
    if (dimensions.size() == 3) {
        if (dimensions[2] != colorPlanes) raiseError<BadFrameDimensions>();
        return;
    }
    validateColormap(colormap);
    const std::span<const std::uint8_t> indices = mxElements<std::uint8_t>(image);
    if (!indices.empty() && std::ranges::max(indices) >= mxGetM(colormap)) raiseError<BadColormapIndices>();
}

ArrayPtr toBytes(const mxArray* image) {
    ArrayPtr result = mxCreateNumericArray(mxGetDimensions(image), mxClassID::uint8);
    const std::span<const double> values = mxElements<double>(image);
    const auto bytes = mxMutableElements<std::uint8_t>(result.get()).begin();
    if (mxGetDimensions(image).size() == 2) {
        std::ranges::transform(values, bytes, [](double index) {
            if (!(index >= 1 && index < mostColors + 1)) raiseError<IllegalIndex>();
            return static_cast<std::uint8_t>(index - 1);
        });
    } else {
        std::ranges::transform(values, bytes, [](double intensity) {
            if (!(intensity >= 0 && intensity <= 1)) raiseError<IllegalIntensity>();
            return static_cast<std::uint8_t>(intensity * 255);
        });
    }
    return result;
}

ArrayPtr frameImage(const mxArray* image) {
    if (mxIsPlainDouble(image)) return toBytes(image);
    if (!isRealUint8(image)) raiseError<ExpectedDoubleOrUint8>();
    return mxCreateSharedDataCopy(image);
}

}  // namespace

ArrayPtr createFrame() { return mxCreateStructMatrix(1, 1, frameFields); }

void validateMovieFrames(const mxArray* frames) {
    if (!mxHasFields(frames)) raiseError<ExpectedStructure>();
    if (mxGetNumberOfFields(frames) != frameFields.size()) raiseError<WrongNumberOfFields>();
    if (!std::ranges::equal(mxGetFieldNames(frames), frameFields)) raiseError<WrongFieldNamesOrOrder>();
    for (std::size_t k = 0; k < numberOfElements(frames); ++k)
        validateFrame(mxGetField(frames, k, "cdata"), mxGetField(frames, k, "colormap"));
}

}  // namespace vqbuiltins

using namespace vqbuiltins;

void im2frame(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 1, 2);
    ArrayPtr image = frameImage(prhs[0]);
    plhs[0] = createFrame().release();
    mxSetField(plhs[0], 0, "cdata", std::move(image));
    if (nrhs == 2) mxSetField(plhs[0], 0, "colormap", prhs[1]);
    validateMovieFrames(plhs[0]);
}

void frame2im(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 2, nrhs, 1, 2);
    validateMovieFrames(prhs[0]);
    if (numberOfElements(prhs[0]) != 1) raiseError<ExpectedSingleFrame>();
    plhs[0] = mxCreateSharedDataCopy(mxGetField(prhs[0], 0, "cdata")).release();
    if (nlhs < 2) return;
    const mxArray* colormap = mxGetField(prhs[0], 0, "colormap");
    plhs[1] = (colormap ? mxCreateSharedDataCopy(colormap) : mxCreateDoubleMatrix(0, 0)).release();
}
