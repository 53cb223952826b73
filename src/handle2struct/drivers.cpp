/*
 * Carries a request through its converters in separate passes. Writing checks the objects,
 * prepares a converter for each, collects one handle map and only then fills the structure.
 * Reading loads the elements first, then creates the object trees, collects the map and applies
 * the state that depends on it.
 */
#include "handle2struct/drivers.h"

#include <algorithm>
#include <set>

#include "bridge/frame.h"
#include "handle2struct/converter_factory.h"

namespace vqbuiltins::handle2struct {
namespace {

using RelatedGraphicsHandle = Message<"CORVANA:handle2struct", "RelatedGraphicsHandle">;

// Expects a parent for each converter, in the same order. A pass finishes for all converters
// before the next begins, because state applied to one tree may refer to an object in another.
ObjectList rebuild(const ConverterList& converters, const ObjectList& parents) {
    for (std::size_t k = 0; k < converters.size(); ++k) converters[k]->createObjectTree(parents[k], true);
    HandleMap handleMap;
    collectHandleMap(handleMap, converters);
    for (const ConverterPtr& converter : converters) converter->applyLoadedState(handleMap);
    for (const ConverterPtr& converter : converters) converter->restoreBehaviorsAndAnnotations();

    ObjectList objects;
    for (const ConverterPtr& converter : converters) {
        // Converters without a valid object are left out, so the result can be shorter than the
        // input.
        if (converter->object && !converter->object->isInvalid()) objects.push_back(converter->object);
    }
    return objects;
}

}  // namespace

void checkObjectsForStruct(const ObjectList& objects) {
    if (std::ranges::any_of(objects, &COSInterfacePtr::isNULL)) raiseError<InvalidGraphicsHandle>();
    const std::set<COSInterfacePtr> given(objects.begin(), objects.end());
    for (const COSInterfacePtr& object : objects) {
        // Starts at the parent, so an object given twice is not above itself. For a figure and a
        // line inside its axes, the walk from the line passes the axes, finds the figure and
        // raises.
        for (auto above = getParentObject(object); above; above = getParentObject(above)) {
            if (given.contains(above)) raiseError<RelatedGraphicsHandle>();
        }
    }
}

ArrayPtr convertObjectsToStruct(const ObjectList& objects, const ConversionOptions& options) {
    checkObjectsForStruct(objects);
    ConverterList converters;
    for (const COSInterfacePtr& object : objects) {
        const ConverterPtr converter = createConverterForObject(object);
        converter->respectSerializable = !options.all;
        converter->saveColorCompat = options.colorCompat;
        converter->registerObject(object, *converter);
        if (converter->prepareForStruct()) converters.push_back(converter);
    }

    HandleMap handleMap;
    collectHandleMap(handleMap, converters);
    // Sized by the converters that were kept, not by the objects given, so the elements have no
    // gaps.
    ArrayPtr structure = createSaveStructure(converters.size());
    for (std::size_t k = 0; k < converters.size(); ++k)
        converters[k]->fillStructElement(structure.get(), k, handleMap);
    return structure;
}

ArrayPtr createObjectsFromStruct(const mxArray* structure, const ObjectList& parents,
                                 const ConversionOptions& options) {
    ConverterList converters;
    ObjectList theirParents;
    for (std::size_t k = 0; k < numberOfElements(structure); ++k) {
        const ConverterPtr converter = createConverterByTypeName(elementType(structure, k));
        converter->respectSerializable = !options.all;
        converter->convertHandles = options.convert;
        converter->loadColorCompat = options.colorCompat;
        if (!converter->loadStructElement(structure, k)) continue;
        converters.push_back(converter);
        // Added only for a loaded element, which keeps both lists in step. If the second of three
        // is turned down, the parents kept are those at 0 and 2.
        theirParents.push_back(parents[k]);
    }

    try {
        return toGraphicsArray(rebuild(converters, theirParents));
    } catch (...) {
        // Also reached when building the result array fails. The original error is then passed on.
        for (const ConverterPtr& converter : converters) converter->deleteCreatedObjects();
        throw;
    }
}

}  // namespace vqbuiltins::handle2struct
