// Small settings objects that hang on graphics objects: behaviours and the legend annotation.
#pragma once

#include <corvana/class_builder.h>

namespace corvana {

/// "Behavior", a structure with a behaviour object under each name, and "SerializableBehavior".
void addBehaviorProperties(zobj::ClassBuilder& graphicsClass);

/// "Annotation", which is made on first use, and "Annotation_IS", which only looks.
void addAnnotationProperties(zobj::ClassBuilder& graphicsClass);

}  // namespace corvana
