// How a factory reads property/value input, and the lists that it keeps of it.
#include <algorithm>

#include <corvana/string_array.h>
#include <corvana/vqutils.h>

#include "bridge/pv_pairs.h"
#include "objects/creation_messages.h"
#include "objects/objectfactory/object_factory.h"

namespace vqbuiltins::objectfactory {
namespace {

/// An unset cell or field counts as an empty array.
Crvprotected_mxArray valueOrEmpty(const mxArray* value) {
    return value ? Crvprotected_mxArray::borrow(value) : mxCreateDoubleMatrix(0, 0);
}

void appendPair(PropertyList& pairs, Crvprotected_mxArray name, Crvprotected_mxArray value) {
    pairs.push_back(std::move(name));
    pairs.push_back(std::move(value));
}

void appendFields(PropertyList& pairs, const mxArray* structure) {
    const std::span<const std::string> names = mxGetFieldNames(structure);
    for (std::size_t field = 0; field < names.size(); ++field) {
        appendPair(pairs, mxCreateString(names[field]),
                   valueOrEmpty(mxGetFieldByNumber(structure, 0, field)));
    }
}

void appendCells(PropertyList& pairs, const mxArray* names, const mxArray* values) {
    const std::size_t count = numberOfElements(names);
    if (mxGetN(values) != count) raiseError<ExpectedMatchingPairs>();
    if (mxGetM(values) != 1) raiseError<ValueDimensionMustMatchVectoLength>();
    for (std::size_t k = 0; k < count; ++k) {
        const mxArray* name = mxGetCell(names, k);
        if (!name || !mxIsChar(name) || mxIsEmpty(name)) raiseError<EmptyCellsNotAllowed>();
        appendPair(pairs, Crvprotected_mxArray::borrow(name), valueOrEmpty(mxGetCell(values, k)));
    }
}

/// Reads the one or two arguments at the front, and answers how many they were. The scan for trailing input
/// has made sure that a text is followed by a value, and a cell by a cell.
std::size_t appendInput(PropertyList& pairs, std::span<const Crvprotected_mxArray> input) {
    const mxArray* first = input[0].get();
    if (mxIsStruct(first) && !mxIsEmpty(first)) {
        appendFields(pairs, first);
        return 1;
    }
    if (mxIsChar(first)) {
        appendPair(pairs, input[0], input[1]);
    } else if (Talvenor::String::isNonMissingScalarText(first)) {
        appendPair(pairs, mxCreateString_UTF16(stringScalarText(first)), input[1]);
    } else if (mxIsCell(first)) {
        appendCells(pairs, first, input[1].get());
    } else {
        raiseError<BadPVPair2>();
    }
    return 2;
}

void requireProperty(const zobj::COSClass& objectClass, std::string_view name) try {
    if (!vqutils::getAmbiguousMatchingPropInfo(&objectClass, name)) {
        raiseError<InvalidProperty>(name, objectClass.getName());
    }
} catch (const vqutils::AmbiguousPropInfoException&) {
    raiseError<AmbiguousProperty>(objectClass.getName(), name);
}

}  // namespace

std::size_t VQObjectFactory::collectPropertyValuePairs(const ArgumentList& args, PropertyList& pairs) {
    const std::size_t count = countLeadingNonPVArgs(toArrayPointers(args));
    pairs.reserve(pairs.size() + args.size() - count);
    for (std::size_t k = count; k < args.size();) k += appendInput(pairs, std::span(args).subspan(k));
    return count;
}

bool VQObjectFactory::matchPropertyName(const Crvprotected_mxArray& name, std::string_view property) {
    if (!name) return false;
    const zobj::COSPropInfo* found =
        vqutils::getAmbiguousMatchingPropInfo(&requireClass(), nameText(name.get()));
    return found && found->getName() == property;
}

bool VQObjectFactory::validatePropertyValuePairs(const PropertyList& list) {
    if (list.size() % 2 != 0) raiseError<BadPVPair1>();
    for (std::size_t k = 0; k < list.size(); k += 2) {
        if (!list[k]) raiseError<BadPVPair1>();
        const std::string name = nameText(list[k].get());
        if (!vqutils::DefaultPropString::isDefaultProp(name)) requireProperty(requireClass(), name);
    }
    return true;
}

void VQObjectFactory::findLastValue(const PropertyList& list, std::string_view property,
                                    Crvprotected_mxArray& value) {
    for (std::size_t k = 0; k + 1 < list.size(); k += 2) {
        if (matchPropertyName(list[k], property)) value = list[k + 1];
    }
}

void VQObjectFactory::findParentPropertyValue(const PropertyList& list, Crvprotected_mxArray& value) {
    findLastValue(list, "Parent", value);
}

void VQObjectFactory::removePairs(PropertyList& list, std::string_view property) {
    for (auto name = list.begin(); list.end() - name >= 2;) {
        name = matchPropertyName(*name, property) ? list.erase(name, name + 2) : name + 2;
    }
}

void VQObjectFactory::setPropertyListForCurrentObject(PropertyList list) {
    const bool exists = currentObjectIndex < perObjectPairs.size();
    (exists ? perObjectPairs[currentObjectIndex] : perObjectPairs.emplace_back()) = std::move(list);
}

void VQObjectFactory::setCommonPropertyValuePairs(PropertyList list) {
    commonPairs = std::move(list);
    parent = leadingParent;
}

void VQObjectFactory::appendPerObjectPropertyLists(PropertyLists lists) {
    perObjectPairs.resize(std::max(perObjectPairs.size(), lists.size()));
    for (std::size_t k = 0; k < lists.size(); ++k) {
        perObjectPairs[k].insert(perObjectPairs[k].end(), lists[k].begin(), lists[k].end());
    }
}

PropertyList* VQObjectFactory::currentList() {
    return currentObjectIndex < objectPairs.size() ? &objectPairs[currentObjectIndex] : nullptr;
}

Crvprotected_mxArray VQObjectFactory::findPropertyValue(std::string_view property) {
    Crvprotected_mxArray value;
    if (const PropertyList* list = currentList(); list && list->size() % 2 == 0)
        findLastValue(*list, property, value);
    return value;
}

void VQObjectFactory::removePropertyValuePairs(std::string_view property) {
    if (PropertyList* list = currentList()) removePairs(*list, property);
}

bool VQObjectFactory::replacePropertyValue(std::string_view property, const Crvprotected_mxArray& value) {
    PropertyList* list = currentList();
    bool replaced = false;
    for (std::size_t k = 0; list && k + 1 < list->size(); k += 2) {
        if (!matchPropertyName((*list)[k], property)) continue;
        (*list)[k + 1] = value;
        replaced = true;
    }
    return replaced;
}

std::vector<const mxArray*> VQObjectFactory::toArrayPointers(const PropertyList& list) {
    std::vector<const mxArray*> pointers(list.size());
    std::ranges::transform(list, pointers.begin(), &Crvprotected_mxArray::get);
    return pointers;
}

}  // namespace vqbuiltins::objectfactory
