// The messages of the factory pipeline, and of creating figures, axes and user-interface components.
#include <corvana/machine.h>

#include "interpreter/catalog.h"

// Supplies the wording for calls that fail while an object is being made: a class that cannot be
// found, an unsuitable parent, or names and values that do not pair up. The table only words these
// rules and checks nothing. Limits such as 1 to 2147483646 for a figure number are plain
// characters in the text, so they must be edited by hand whenever the matching check changes. Rows
// reach the catalog through defineMessages, which keeps views of the literals and not copies of
// their characters.
static const corvana::Module messages([] {
    // A text split over two literals is joined by the compiler with nothing in between, so the
    // space that ends the first piece of BadPVPair2 keeps "of" and "names" apart. The four toolbar
    // tools have the same sentence under four keys, because the catalog finds a text by its exact
    // identifier; a new wording has to be entered in all four. Where {0} follows an article, as in
    // CannotBeCurrentAxes, the argument must be a bare noun: "legend" gives "A legend cannot be
    // the current axes."
    corvana::defineMessages({
        {"CORVANA:plot:ErrorCreatingObject", "No object of the class {0} could be made."},
        {"CORVANA:plot:ErrorFindingClass", "The class {0} cannot be found."},
        {"CORVANA:set:BadPVPair1", "Each property name must be a text and be followed by a value."},
        {"CORVANA:set:BadPVPair2",
         "Give properties as single names with values, as a structure that is not empty, or as cells of "
         "names and values."},
        {"CORVANA:set:EmptyCellsNotAllowed",
         "Each cell of property names must hold a character vector that is not empty."},
        {"CORVANA:set:ExpectedMatchingPairs",
         "The cell array of values must have a column for each property name."},
        {"CORVANA:set:ValueDimensionMustMatchVectoLength",
         "The cell array of values has the wrong number of rows. One row gives every object the same "
         "values."},
        {"CORVANA:uipushtool:InvalidParent", "The first input must be a toolbar, or its numeric handle."},
        {"CORVANA:uisplittool:InvalidParent", "The first input must be a toolbar, or its numeric handle."},
        {"CORVANA:uitab:InvalidParent", "The first input must be a tab group, or its numeric handle."},
        {"CORVANA:uitogglesplittool:InvalidParent",
         "The first input must be a toolbar, or its numeric handle."},
        {"CORVANA:uitoggletool:InvalidParent", "The first input must be a toolbar, or its numeric handle."},
        {"CORVANA:vq:axes:BadAxesHandle",
         "The input must be a live axes or chart, or a container to make an axes in."},
        {"CORVANA:vq:axes:CannotBeCurrentAxes", "A {0} cannot be the current axes. Give an axes or a chart."},
        {"CORVANA:vqbuiltins:CannotFindParentForObject",
         "No parent was found for the new {0}. Give one with 'Parent'."},
        {"CORVANA:vqbuiltins:figure:CreateFromNonFigure",
         "The object is not a figure. Give a figure or a figure number."},
        {"CORVANA:vqbuiltins:figure:InputMustBeAFigureHandle",
         "The input must be one figure, or a whole number from 1 to 2147483646."},
        {"CORVANA:vqbuiltins:figure:numargs",
         "Give one figure or figure number, or else property names with values."},
        {"CORVANA:vqbuiltins:incorrect_axes_args",
         "Give one axes to make current, or else an optional parent and property names with values."},
        {"CORVANA:vqbuiltins:object_creation:CannotSpecifyConvenienceArg",
         "This function takes only an optional parent object, and property names with values."},
        {"CORVANA:vqbuiltins:object_creation:CannotSpecifyPVPairsWithNonParentConvenienceArg",
         "Properties cannot follow an existing control or table. Change them with set."},
        {"CORVANA:vqbuiltins:object_creation:CannotSpecifyPVPairsWithNumericConvenienceArg",
         "Properties cannot follow a figure or a figure number. Set them afterwards."},
        {"CORVANA:vqbuiltins:object_creation:DoubleConvertibleArgument",
         "The data of a {0} must be numbers, or values that convert to double."},
        {"CORVANA:vqbuiltins:object_creation:InvalidArgs",
         "Give at most one parent before the property names and values."},
        {"CORVANA:vqbuiltins:object_creation:InvalidConvenienceArgHandle",
         "The first input must be a figure or another container, or its numeric handle."},
        {"CORVANA:vqbuiltins:object_creation:InvalidFigureArgHandle",
         "The input must be one live figure, or one figure number of the class double."},
        {"CORVANA:vqbuiltins:object_creation:ObjectIsNotParentedToAFigure",
         "The object cannot be made current, because it is in no figure. Give it a parent first."},
    });
});
