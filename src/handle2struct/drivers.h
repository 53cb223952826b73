// Run the converters over a whole request, so that a reference can name any object in it.
#pragma once

#include "bridge/messages.h"
#include "handle2struct/object_utilities.h"

namespace vqbuiltins::handle2struct {

using InvalidGraphicsHandle = Message<"CORVANA:handle2struct", "InvalidGraphicsHandle">;

struct ConversionOptions {
    /// Objects count even when their "Serializable" is off.
    bool all = false;
    /// Reading: references in values become the new objects.
    bool convert = false;
    /// The legacy colours are always written, and are dropped on reading where they are the legacy defaults.
    bool colorCompat = true;
};

/// Raises for a null entry, and when one object is above another.
void checkObjectsForStruct(const ObjectList& objects);

ArrayPtr convertObjectsToStruct(const ObjectList& objects, const ConversionOptions& options);

/// Takes a valid structure and a parent, which may be null, for each element. Gives an array of the top
/// objects that were made. When it fails, it deletes them again.
ArrayPtr createObjectsFromStruct(const mxArray* structure, const ObjectList& parents,
                                 const ConversionOptions& options);

}  // namespace vqbuiltins::handle2struct
