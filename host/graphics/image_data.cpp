/*
 * Works out how far an image reaches along x and y from the centers of its outer pixels, and tells
 * colormapped from truecolor arrays by their shape.
 */
#include <corvana/image_data.h>

#include "graphics/data_types.h"

using corvana::isReal;

namespace {

ArrayPtr extentsOf(const mxArray* centers, std::size_t pixelCount) {
    const std::size_t given = centers ? mxGetNumberOfElements(centers) : 0;
    const double gaps = pixelCount > 1 ? static_cast<double>(pixelCount - 1) : 0;
    const double first = given > 0 ? mxGetScalar(centers) : 1;
    // A single center is followed by others one apart; with none given, they start at 1.
    const double last = given > 1 ? mxGetNumber(centers, given - 1).real() : first + gaps;
    // Four pixels with centers from 10 to 40 are 30 / 3 = 10 wide and reach from 5 to 45. Equal
    // ends would give no width, so 1 is used.
    const double pixel = first == last ? 1 : (last - first) / (gaps > 0 ? gaps : 1);
    return matrix::create<double>({1, 2}, {first - pixel / 2, last + pixel / 2});
}

}  // namespace

bool graphics::datatype::CompositeColorData::isColormapped(const mxArray* array) {
    return isReal(array) && mxGetDimensions(array).size() == 2;
}

bool graphics::datatype::CompositeColorData::isTruecolor(const mxArray* array) {
    return isReal(array) && mxGetDimensions(array).size() == 3 && mxGetDimensions(array)[2] == 3;
}

ArrayPtr gui_objects::getImageXExtents(const mxArray* xData, const mxArray* colorData) {
    return extentsOf(xData, mxGetDimensions(colorData)[1]);
}

ArrayPtr gui_objects::getImageYExtents(const mxArray* yData, const mxArray* colorData) {
    return extentsOf(yData, mxGetM(colorData));
}
