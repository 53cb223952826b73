// The messages that several creating builtins use.
#pragma once

#include "bridge/messages.h"

namespace vqbuiltins {

using BadPVPair1 = Message<"CORVANA:set", "BadPVPair1">;
using BadPVPair2 = Message<"CORVANA:set", "BadPVPair2">;
using ExpectedMatchingPairs = Message<"CORVANA:set", "ExpectedMatchingPairs">;
using ValueDimensionMustMatchVectoLength = Message<"CORVANA:set", "ValueDimensionMustMatchVectoLength">;
using EmptyCellsNotAllowed = Message<"CORVANA:set", "EmptyCellsNotAllowed">;

/// These two take the qualified class name.
using ErrorFindingClass = Message<"CORVANA:plot", "ErrorFindingClass", Text>;
using ErrorCreatingObject = Message<"CORVANA:plot", "ErrorCreatingObject", Text>;

/// Takes a class name.
using DoubleConvertibleArgument =
    Message<"CORVANA:vqbuiltins:object_creation", "DoubleConvertibleArgument", Text>;

using InvalidConvenienceArgHandle =
    Message<"CORVANA:vqbuiltins:object_creation", "InvalidConvenienceArgHandle">;
using ObjectIsNotParentedToAFigure =
    Message<"CORVANA:vqbuiltins:object_creation", "ObjectIsNotParentedToAFigure">;

}  // namespace vqbuiltins
