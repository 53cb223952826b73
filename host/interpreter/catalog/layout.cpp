// The messages of unit conversion, the logger and renderer selection.
#include <corvana/machine.h>

#include "interpreter/catalog.h"

// Adds the wording for failed unit conversions, unusable logger levels and renderer requests to
// the shared catalog. Some of the texts report an error and others merely tell that an option has
// no effect; the table does not mark which is which, as that depends on the function the
// descriptor is passed to.
static const corvana::Module messages([] {
    // The logger's limits are those of a signed 32-bit integer, so by this text 2147483647 is
    // accepted and 2147483648 is not. The quotes around {0} belong to the text: the argument must
    // come without its own.
    corvana::defineMessages({
        {"CORVANA:logger:InvalidLevel", "The level must be a number, or a text that begins with one."},
        {"CORVANA:logger:LevelOutOfRange", "The level must be between -2147483648 and 2147483647."},
        {"CORVANA:opengl:CrvFileNotFound", "The file {0}, which opengl needs, is missing."},
        {"CORVANA:opengl:alterWindowsMesaOGLNotSupported",
         "The renderer cannot be switched while the host runs on the Mesa software implementation."},
        {"CORVANA:opengl:deprecatedArgument", "The option '{0}' is deprecated and does nothing."},
        {"CORVANA:opengl:deprecatedNoArgs", "opengl without an option is deprecated and does nothing."},
        {"CORVANA:opengl:deprecatedRendererPreference",
         "Saving a renderer preference with opengl is deprecated."},
        {"CORVANA:opengl:deprecatedRendererQuery", "Querying the renderer with opengl is deprecated."},
        {"CORVANA:opengl:invalidInputArgument",
         "'{0}' is no renderer. Give 'hardware', 'hardwarebasic', 'software' or 'none'."},
        {"CORVANA:opengl:switchRendererDeprecated", "Switching the renderer with opengl is deprecated."},
        {"CORVANA:opengl:unableToSelectHWGL",
         "No hardware renderer is available, so the software one is used."},
        {"CORVANA:vqconvertunits:InvalidFigure", "The first input must be a live figure."},
        {"CORVANA:vqconvertunits:InvalidRefObj",
         "The reference must be a live graphics object that has a size."},
        {"CORVANA:vqconvertunits:InvalidTarget", "The position must be a full vector of four real doubles."},
    });
});
