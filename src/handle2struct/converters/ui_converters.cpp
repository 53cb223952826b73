/*
 * Adapts the general converter to user-interface components by treating a few property names,
 * callbacks and child types specially and passing the rest to the base class. Context menus need
 * the most care. Writing one searches the whole handle map for objects that refer to it and stores
 * their numbers. Reading keeps that list from loadStructElement until applyLoadedState, when the
 * map can turn the numbers into rebuilt objects.
 */
#include "handle2struct/converters/ui_converters.h"

#include <corvana/interpreter.h>
#include <corvana/values.h>

#include "bridge/frame.h"

namespace vqbuiltins::handle2struct {
namespace {

// Goes by shape: a cell of exactly two elements whose first is a handle to manageButtons. A bare
// function handle or a cell of three counts as an ordinary callback.
bool isButtonGroupHandler(const mxArray* callback) {
    const mxArray* function =
        mxIsCell(callback) && numberOfElements(callback) == 2 ? mxGetCell(callback, 0) : nullptr;
    return function && mxGetClassID(function) == mxClassID::function &&
           mxGetFunctionName(function) == "manageButtons";
}

}  // namespace

Value UIToolStructConverter::skipAutoModeValue(const COSPropInfo& property) {
    return forceFullDoubleIfListedUnlessUint8({"CData"}, property.getName(),
                                              VQStructConverter::skipAutoModeValue(property));
}

Value UIGridContainerStructConverter::skipAutoModeValue(const COSPropInfo& property) {
    return forceFullDoubleIfListed({"GridSize", "HorizontalWeight", "VerticalWeight"}, property.getName(),
                                   VQStructConverter::skipAutoModeValue(property));
}

std::vector<std::string_view> UIControlStructConverter::getPropertiesToSetFirst() {
    std::vector<std::string_view> names = VQStructConverter::getPropertiesToSetFirst();
    // Appended, so names that the base class wants first still come before the style.
    names.emplace_back("Style");
    return names;
}

// ---- Button groups ---------------------------------------------------------------------------------------

void UIButtonGroupItemStructConverter::setValueAndManualMode(const COSPropInfo* property,
                                                             const VQPropPair& entry, const Value& value) {
    // Both tests must hold for an entry to be dropped, so a button's own callback is still set.
    if (entry.name != "Callback" || !isButtonGroupHandler(value))
        UIControlStructConverter::setValueAndManualMode(property, entry, value);
}

ConverterPtr UIButtonGroupStructConverter::createConverterByClassName(std::string_view typeName) {
    // Only children made through a button group get this converter; a control elsewhere keeps a
    // callback of the same shape.
    if (typeName == "uicontrol") return boost::make_shared<UIButtonGroupItemStructConverter>();
    return VQStructConverter::createConverterByClassName(typeName);
}

// ---- Context menus ---------------------------------------------------------------------------------------

void UIContextMenuStructConverter::fillStructElement(mxArray* structure, std::size_t index,
                                                     const HandleMap& handleMap) {
    VQStructConverter::fillStructElement(structure, index, handleMap);
    std::vector<double> users;
    // Covers the objects of this request, wherever they sit in the trees. A user outside the
    // request is not listed.
    for (const auto& [number, candidate] : handleMap) {
        const COSPropInfo* menu =
            candidate->isDeleted() ? nullptr : candidate->findProperty("UIContextMenu"_name);
        if (menu && propertyEqualsObject(candidate, *menu, object)) users.push_back(number);
    }
    // The map is ordered by number, so users 5.5 and 3.25 are written as the column [3.25; 5.5].
    // Without users the column is 0-by-1.
    mxSetFieldByNumber(structure, index, field::special, matrix::create<double>({users.size(), 1}, users));
}

bool UIContextMenuStructConverter::loadStructElement(const mxArray* structure, std::size_t index) {
    const bool isIncluded = VQStructConverter::loadStructElement(structure, index);
    loadedUsers = mxGetFieldByNumber(structure, index, field::special);
    return isIncluded;
}

void UIContextMenuStructConverter::applyLoadedState(const HandleMap& handleMap) {
    VQStructConverter::applyLoadedState(handleMap);
    for (std::size_t k = 0; loadedUsers && k < numberOfElements(loadedUsers); ++k) {
        // Tested on each pass, so a menu that becomes invalid while links are being set ends the
        // loop.
        if (!object || object->isInvalid()) return;
        // Null for a number whose object was not rebuilt or is deleted; that user is skipped and
        // the others are still linked.
        const COSInterfacePtr user = findLiveObject(handleMap, mxGetNumber(loadedUsers, k).real());
        if (user && user->findProperty("UIContextMenu"_name))
            setObjectPropertyToObject(user, "UIContextMenu", object);
    }
}

// ---- Tabs ------------------------------------------------------------------------------------------------

ConverterPtr TabbedStructConverter::createConverterByClassName(std::string_view typeName) {
    return typeName == "vqjavacomponent" ? nullptr : VQStructConverter::createConverterByClassName(typeName);
}

bool UITabStructConverter::keepProperty(std::string_view name, const Value& value) {
    return name != "Position" && name != "BackgroundColor" && VQStructConverter::keepProperty(name, value);
}

}  // namespace vqbuiltins::handle2struct
