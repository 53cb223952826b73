// The messages of creating surfaces, images, texts and animated lines.
#include <corvana/machine.h>

#include "interpreter/catalog.h"

// Gives the shared catalog the texts for unusable coordinates, colours and text inputs, which
// messageText in errors.cpp later looks up by full identifier. The object is not named again in
// the file: it exists to hand a lambda to Module, and the lambda passes the whole table to
// defineMessages. Being static, the name messages is private to this file, so the other catalog
// files can use it too.
static const corvana::Module messages([] {
    // The first string of a row is the key, and must equal what get_error_id joins from a
    // descriptor: the component CORVANA:vq:text and the identifier MissingCoordinates give
    // CORVANA:vq:text:MissingCoordinates. If no key matches, the bare identifier becomes the text.
    // Placeholders count from zero: with the arguments 3 and 5, AddPointsInvalidSizeXY ends in
    // "their lengths are 3 and 5."
    corvana::defineMessages({
        {"CORVANA:vanquil:AnimatedLine:AddPointsInvalidShape", "{0} must be a vector."},
        {"CORVANA:vanquil:AnimatedLine:AddPointsInvalidSizeXY",
         "X and Y must be equally long, but their lengths are {0} and {1}."},
        {"CORVANA:vanquil:AnimatedLine:AddPointsInvalidSizeXYZ",
         "X, Y and Z must be equally long, but their lengths are {0}, {1} and {2}."},
        {"CORVANA:vanquil:AnimatedLine:AddPointsNoComplex", "{0} must be real, not complex."},
        {"CORVANA:vanquil:AnimatedLine:AddPointsNoSparse", "{0} must be full, not sparse."},
        {"CORVANA:vanquil:AnimatedLine:IncorrectNumInputArgs",
         "Give X and Y, or X, Y and Z, or no data. The number of data inputs was {0}."},
        {"CORVANA:vq:dt_conv:ExpectedColumnOrRowVector", "Each coordinate must be a row or a column."},
        {"CORVANA:vq:dt_conv:ValueMustBeNumeric", "Each coordinate must be numeric, or convert to numbers."},
        {"CORVANA:vq:image:BadArguments", "Give the colours C, or x, y and C, before any properties."},
        {"CORVANA:vq:image:BadCDataComplex", "The colours of an image must be real, not complex."},
        {"CORVANA:vq:image:BadCDataMatrix", "The colours of an image must be numbers or logical values."},
        {"CORVANA:vq:image:BadCDataSize",
         "The colours of an image must be an m-by-n or an m-by-n-by-3 array."},
        {"CORVANA:vq:image:CDataNotValid", "The colours of the image have no value. Give an array."},
        {"CORVANA:vq:image:ExpectedXYDataVectors", "The x and y of an image must be vectors, or empty."},
        {"CORVANA:vq:shaped_arrays:ImageXYDataLimits",
         "The first and last x and y of an image must be finite."},
        {"CORVANA:vq:surface:InvalidInputArguments",
         "Give Z, or X, Y and Z, and then at most the colours C, before any properties."},
        {"CORVANA:vq:text:MissingCoordinates", "Give one text for all points, or one for each point."},
        {"CORVANA:vq:text:StringExpectedAfterNumerics",
         "The coordinates must be followed by characters, strings, a cell array or categories."},
        {"CORVANA:vq:text:XAndYAndZMustBeSameLength", "X, Y and Z must have the same number of elements."},
        {"CORVANA:vq:text:XAndYMustBeSameLength", "X and Y must have the same number of elements."},
        {"CORVANA:vqbuiltins:ParseErrorTooManyNonPV",
         "Too many inputs precede the property names and values."},
    });
});
