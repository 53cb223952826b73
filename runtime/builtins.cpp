// The names under which users call the library's gateways.
#include "builtins.h"

#include <vqbuiltins/gateways.h>

namespace corvana {

std::span<const Builtin> builtins() {
    static const Builtin table[] = {
        // Properties, handles and values
        {"get", vqGetWrapper},
        {"set", vqSetWrapper},
        {"double2zobj", double2zobj},
        {"ishandle", ishandle},
        {"isvqhandle", isvqhandle},
        {"vqcastvalue", vqcastvalue},
        {"validatePartialPropertyNames", vqbuiltins::validatePartialPropertyNames},
        {"validateGraphicsProperty", validateGraphicsProperty},
        {"ismemberForStringArrays", ismemberForStringArraysBuiltin},
        {"getByteStreamFromArray", getByteStreamFromArrayWrapper},
        {"getArrayFromByteStream", getArrayFromByteStreamWrapper},

        // Figures, axes and the current objects
        {"figure", createFigure},
        {"axes", createAxes},
        {"polaraxes", createPolarAxes},
        {"gcf", vqGCFWrapper},
        {"gca", vqGCAWrapper},
        {"gco", vqGCOWrapper},
        {"gcbo", vqGCBOWrapper},
        {"vqgroup", createGroup},
        {"vqtransform", createTransform},
        {"light", createLight},
        {"rectangle", createRectangle},

        // Objects in axes

        // User-interface components

        // Figure mode switches

        // Plotting

        // The object tree

        // Events and interaction

        // Layout, logging and renderers

        // Images, geometry and text

        // The legacy save structure

    };
    return table;
}

}  // namespace corvana
