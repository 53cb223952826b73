// The messages of frames, screen capture, contours, and faces with vertices.
#include <corvana/machine.h>

#include "interpreter/catalog.h"

// Stores the wording for rejected screen rectangles, contour data, image frames and face data, so
// that the code which raises an error passes just an identifier and, for four of the contour rows,
// the name of the function as {0}. The other texts have no placeholder and are returned unchanged.
// Square brackets have no meaning to messageText, so "[v v]" appears as written. The rows stand in
// ASCII order of their keys, which helps a reader to find them, but the code does not depend on
// it, since std::map sorts its keys itself.
static const corvana::Module messages([] {
    // Several rows describe one rule from different sides and must stay in step. For a Z of 3 rows
    // and 4 columns, X needs 4 elements and Y needs 3, and there are separate texts for X alone, Y
    // alone and both. A scalar level input is a count, so 5 asks for five levels, while [5 5] asks
    // for the one level 5. For a colormap, 0 rows and 257 rows have different messages, and so do
    // a NaN and a value such as 1.5. In the face data, Y and Z are measured against X.
    corvana::defineMessages({
        {"CORVANA:capturescreen:RectangleMustBeAtLeastPartiallyOnScreen", "The rectangle to capture must cover at least one pixel of the screen."},
        {"CORVANA:contourc:InputsMustBeDouble", "The inputs of {0} must be of the class double."},
        {"CORVANA:contourc:InputsMustBeFull", "The inputs of {0} must be full, not sparse."},
        {"CORVANA:contourc:InputsMustBeReal", "The inputs of {0} must be real, not complex."},
        {"CORVANA:contourc:InputsMustHaveAtMost2Dimensions", "The inputs of {0} must have no more than two dimensions."},
        {"CORVANA:contourc:LMustBeFinite", "The levels, or their count, must be finite."},
        {"CORVANA:contourc:LMustBeVectorOrScalar", "Give the levels as a vector, or their count as a scalar."},
        {"CORVANA:contourc:LengthOfXMustMatchColsInZ", "X must have one element for each column of Z."},
        {"CORVANA:contourc:LengthOfXandYMustMatchColsAndRowsInZ", "X must have one element for each column of Z, and Y one for each row."},
        {"CORVANA:contourc:LengthOfYMustMatchRowsInZ", "Y must have one element for each row of Z."},
        {"CORVANA:contourc:NMustBeNonNegative", "A count of levels cannot be negative. For the single level v, give [v v]."},
        {"CORVANA:contourc:XMustBeFinite", "X must hold neither NaN nor an infinity."},
        {"CORVANA:contourc:XMustBeUniqueMonotone", "X must rise throughout or fall throughout."},
        {"CORVANA:contourc:XMustBeVector", "X must be a vector of at least two elements."},
        {"CORVANA:contourc:YMustBeFinite", "Y must hold neither NaN nor an infinity."},
        {"CORVANA:contourc:YMustBeUniqueMonotone", "Y must rise throughout or fall throughout."},
        {"CORVANA:contourc:YMustBeVector", "Y must be a vector of at least two elements."},
        {"CORVANA:contourc:ZMustBeAtLeast2x2Matrix", "Z must have at least two rows and two columns."},
        {"CORVANA:convertXYZToFaceVertex:InvalidXData", "X must be a full array of real numbers."},
        {"CORVANA:convertXYZToFaceVertex:InvalidYData", "Y must be a full array of real numbers, of the size of X."},
        {"CORVANA:convertXYZToFaceVertex:InvalidZData", "Z must be a full array of real numbers, of the size of X."},
        {"CORVANA:frame2im:ExpectedSingleFrame", "Give exactly one frame."},
        {"CORVANA:im2frame:CDataValuesMustBeBetween0And1", "The values of a true-colour image of doubles must be from 0 to 1."},
        {"CORVANA:im2frame:CDataValuesMustBeLegalColormapIndices", "The values of an indexed image of doubles must be from 1 to 256."},
        {"CORVANA:im2frame:ExpectedMatrixTypeDoubleOrUint8", "The image must be a full, real array of the class double or uint8."},
        {"CORVANA:movie:BadColormapIndices", "The frame uses a colour beyond the last row of its colormap."},
        {"CORVANA:movie:BadFrameDimensions", "A true-colour frame must have three planes: red, green and blue."},
        {"CORVANA:movie:CDataMustHave2Or3Dimensions", "A frame's cdata must have two or three dimensions."},
        {"CORVANA:movie:CDataTypeMustBeUint8Array", "A frame's cdata must be a real uint8 array."},
        {"CORVANA:movie:ColormapCannotHaveMoreThan256Colors", "A frame's colormap may have 256 rows at most."},
        {"CORVANA:movie:ColormapMustBeDoubleArray", "A frame's colormap must be a full, real double array."},
        {"CORVANA:movie:ColormapMustBeNonEmpty", "An indexed frame needs a colormap of at least one row."},
        {"CORVANA:movie:ColormapMustHave3Columns", "A frame's colormap must have three columns: red, green and blue."},
        {"CORVANA:movie:ColormapValuesMustBeFinite", "A frame's colormap must hold neither NaN nor an infinity."},
        {"CORVANA:movie:ColormapValuesOutOfRange", "The values of a frame's colormap must be from 0 to 1."},
        {"CORVANA:movie:ExpectedStructure", "Frames must be structures with the fields cdata and colormap."},
        {"CORVANA:movie:UninitializedFrames", "A frame has no cdata. Fill every frame of the array."},
        {"CORVANA:movie:WrongFieldNamesOrOrder", "The fields of a frame must be cdata and colormap, in this order."},
        {"CORVANA:movie:WrongNumberOfFields", "A frame must have exactly two fields, cdata and colormap."},
    });
});
