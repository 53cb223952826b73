// The colour data of images, and the room that an image takes.
#pragma once

#include <corvana/array.h>

namespace graphics::datatype::CompositeColorData {

/// A real numeric or logical matrix.
bool isColormapped(const mxArray* array);
/// Real numeric or logical planes of red, green and blue.
bool isTruecolor(const mxArray* array);

}  // namespace graphics::datatype::CompositeColorData

namespace gui_objects {

/// The outer edges of an image's first and last pixel, as a 1-by-2 array, on a linear scale. The first and
/// last element of the data are their centres; without data, which may be null, the centres count from 1.
ArrayPtr getImageXExtents(const mxArray* xData, const mxArray* colorData);
ArrayPtr getImageYExtents(const mxArray* yData, const mxArray* colorData);

class DataExtents {
public:
    DataExtents(double minimum, double maximum) : minimum_(minimum), maximum_(maximum) {}

    double getMinValue() const { return minimum_; }
    double getMaxValue() const { return maximum_; }

private:
    double minimum_;
    double maximum_;
};

}  // namespace gui_objects

namespace vq::Limits {

/// The least and the greatest finite number of the array, moved apart when they are equal; 0 and 1 without
/// any.
gui_objects::DataExtents computeExtents(const mxArray* numbers);

}  // namespace vq::Limits
