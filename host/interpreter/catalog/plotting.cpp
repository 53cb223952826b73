// The messages of the plot family, of line and patch, and of their parsers.
#include <corvana/machine.h>

#include "interpreter/catalog.h"

// Registers the wording for data, tables, line styles and parents that the plotting functions
// cannot accept, and for inputs that they drop. Callers name a row through its descriptor, and
// messageText puts their arguments in place. CORVANA:plot:maxrhs and CORVANA:plot:minrhs are
// separate from CORVANA:maxrhs and CORVANA:minrhs, which errors.cpp raises with texts of its own
// without using the catalog. Code that tells errors apart by identifier must therefore treat them
// as different.
static const corvana::Module messages([] {
    // MixingOther and MixingX need three forms of one type: as a modifier, as a singular with its
    // article, and as a plural. The arguments "date", "a date" and "dates" give "If one X input is
    // a date, all must be dates." With the first argument alone, {1} and {2} would remain visible
    // in the text. IgnoringArgument takes an ordinal and a function, so "third" and "plot" give
    // "The third input of plot is obsolete and was ignored." By the text of VectorLengthMismatch,
    // a vector plotted against a 5-by-3 matrix may have 5 or 3 elements.
    corvana::defineMessages({
        {"CORVANA:colstyle:InvalidInput", "Give one LineSpec as a text, optionally followed by 'plot'."},
        {"CORVANA:colstyle:InvalidSecondArg", "The second input can only be the text 'plot'."},
        {"CORVANA:extractPVPairs:invalidFirstArg", "The first input must be a cell array of arguments."},
        {"CORVANA:extractPVPairs:invalidSecondArg", "The keywords must be a cell array of character vectors."},
        {"CORVANA:graphics:chart:TableSyntaxNotSupported", "This function does not take a table. Give the values of its variables."},
        {"CORVANA:graphics:configureAxes:Mixing", "One axis cannot show both numbers and dates, durations or categories."},
        {"CORVANA:graphics:configureAxes:MixingOther", "One axis cannot show both {0} data and another type. If one Y or Z input is {1}, all must be {2}."},
        {"CORVANA:graphics:configureAxes:MixingX", "The X axis cannot show both {0} data and another type. If one X input is {1}, all must be {2}."},
        {"CORVANA:plot3:InvalidTableArguments", "Follow the table by its X, Y and Z variables."},
        {"CORVANA:plot:DataDimensionError", "Data must be vectors or matrices, with at most two dimensions."},
        {"CORVANA:plot:DataPairsMismatch", "Give either one Y alone, or pairs of X and Y."},
        {"CORVANA:plot:IgnoringArgument", "The {0} input of {1} is obsolete and was ignored."},
        {"CORVANA:plot:ImaginaryPartsOfXAndOrYIgnored", "The imaginary parts of X and Y were ignored."},
        {"CORVANA:plot:InvalidFirstInput", "The first input must be data, a table or a parent, not text."},
        {"CORVANA:plot:InvalidSwitchCase", "{0} was asked for a kind of plot that {1} does not know."},
        {"CORVANA:plot:InvalidTableArguments", "Follow the table by its X and Y variables, or by its Y variables alone."},
        {"CORVANA:plot:TableSecondInputInvalid", "A table must be the first input, or the second after a parent."},
        {"CORVANA:plot:UnrecognizedLineStyleParameter", "The text is no LineSpec. Give at most one colour, line style and marker each, as in 'r--o'."},
        {"CORVANA:plot:VectorLengthMismatch", "The sizes of the data do not match. Vectors must be as long as each other, or as a matrix's columns or rows."},
        {"CORVANA:plot:maxrhs", "Too many data inputs: line takes X, Y and an optional Z, and patch a colour after those."},
        {"CORVANA:plot:minrhs", "Too few data inputs: line takes X, Y and an optional Z, and patch a colour after those."},
        {"CORVANA:vanquil:Patch:VertexDataDimensionMismatch", "X, Y and Z must be of the same size, or vectors of the same length."},
        {"CORVANA:vqbuiltins:BadParentPropertyValue", "The value of 'Parent' must be an axes, a group or a transform."},
        {"CORVANA:vqbuiltins:InvalidColorArgument", "The colour must be a name, a triplet of red, green and blue, or numeric colour data."},
        {"CORVANA:vqbuiltins:InvalidFirstInput", "The first data input must hold numbers, dates, durations or categories."},
        {"CORVANA:vqbuiltins:InvalidHandle", "The parent has been deleted."},
        {"CORVANA:vqbuiltins:InvalidNumberOfArgs", "The last polygons are incomplete. Each set needs all its coordinates and a colour."},
        {"CORVANA:vqbuiltins:InvalidSecondInput", "The second data input must hold numbers, dates, durations or categories."},
        {"CORVANA:vqbuiltins:InvalidThirdInput", "The third data input must hold numbers, dates, durations or categories."},
        {"CORVANA:vqbuiltins:NonScalarParent", "The parent must be a single object."},
        {"CORVANA:vqbuiltins:object_creation:DoubleConvertibleArgumentDatetime", "Data must be numbers, dates, durations, categories, or values that convert to double."},
    });
});
