// From an element of the save structure to its object.
#include <algorithm>

#include <corvana/interpreter.h>
#include <corvana/vqutils.h>

#include "bridge/frame.h"
#include "bridge/hidden_handles.h"
#include "bridge/properties.h"
#include "handle2struct/converter.h"
#include "handle2struct/converter_factory.h"
#include "handle2struct/services.h"

namespace vqbuiltins::handle2struct {
namespace {

using vqutils::DefaultProp;
using vqutils::DefaultPropString;
using zobj::internal::findInterned;

using UnrecognizedObjectType = Message<"CORVANA:struct2handle", "UnrecognizedObjectType", Text>;

/// False when the host refuses with a user error: one bad value must not cost the whole file.
bool attempt(const auto& action) {
    // Only UserException is turned into false. Any other exception passes through and ends the
    // load.
    try {
        action();
        return true;
    } catch (const UserException&) {
        return false;
    }
}

/// Null when the name is empty or belongs to a property of the class.
const COSPropInfo* findOrAddDynamicProperty(zobj::COSInterface& object, std::string_view name) {
    // A property of the class is refused, so that saved dynamic data cannot overwrite it. A
    // dynamic property that the object already has is reused; otherwise a new one is added with
    // the type "any", which suits whatever was saved.
    if (name.empty() || object.getClass().findProperty(findInterned(name))) return nullptr;
    if (const COSPropInfo* present = object.findProperty(findInterned(name))) return present;
    return &object.addDynamicProperty(zobj::COSGenericProp::createNewDynamicProp(name, "any"_name));
}

}  // namespace

// ---- Loading ---------------------------------------------------------------------------------------------

bool VQStructConverter::loadStructElement(const mxArray* structure, std::size_t index) {
    className = elementType(structure, index);
    handle = mxGetScalar(mxGetFieldByNumber(structure, index, field::handle));
    // Registered before the Serializable check, so that even an element that is left out can be
    // found by its handle.
    registerHandle(handle, *this);
    included = isSerializableElement(structure, index);
    // For an element that is left out, neither properties nor children are read, and
    // createObjectTree stops at it later. Its whole subtree is therefore missing from the result.
    if (included) {
        splitLoadedProperties(structure, index);
        loadChildren(structure, index);
    }
    return included;
}

bool VQStructConverter::isSerializableElement(const mxArray* structure, std::size_t index) {
    // A missing flag counts as serializable. A flag that cannot be read as text becomes an empty
    // string, which does not match "on", so that element is left out.
    const mxArray* flag = respectSerializable ? elementProperty(structure, index, "Serializable") : nullptr;
    return !flag || utStrmatchi(mxArrayToString(flag).value_or(""), "on");
}

// Sorts the saved fields into three lists that are applied at different times: defaults right
// after creation, main properties once the tree of objects exists, and internal ones after those.
// The order of the fields is kept within each list.
void VQStructConverter::splitLoadedProperties(const mxArray* structure, std::size_t index) {
    for (VQPropMap* list : {&mainProps, &defaultProps, &internalProps}) list->clear();
    const mxArray* properties = mxGetFieldByNumber(structure, index, field::properties);
    if (!isFilledStructure(properties)) return;

    const std::span<const std::string> names = mxGetFieldNames(properties);
    mainProps.reserve(names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string_view name = names[k];
        Value value = mxGetFieldByNumber(properties, 0, k);
        if (!value) continue;
        if (name.starts_with(internalPrefix)) {
            // The prefix is cut off because the dynamic property on the object has the bare name;
            // buildPropertiesStruct puts it back on saving.
            appendProperty(internalProps, name.substr(internalPrefix.size()), std::move(value));
        } else if (DefaultPropString::isDefaultProp(name)) {
            appendProperty(defaultProps, name, std::move(value));
        } else {
            // Behaviours and annotation travel as fields inside ApplicationData. They are picked
            // out here for restoreBehaviorsAndAnnotations, before the value is moved away below.
            if (name == "ApplicationData") {
                serializedBehaviors = mxGetField(value, 0, behaviorsField);
                serializedAnnotation = mxGetField(value, 0, annotationField);
            }
            if (keepProperty(name, value)) appendProperty(mainProps, name, std::move(value));
        }
    }
}

// Returning false would drop the property from mainProps. The base version keeps each one and only
// notes the display name on the way.
bool VQStructConverter::keepProperty(std::string_view name, const Value& value) {
    noteDisplayName(name, value);
    return true;
}

void VQStructConverter::noteDisplayName(std::string_view name, const Value& value) {
    // Only text is registered. When several elements share a display name, the registry keeps the
    // first.
    if (name == "DisplayName" && mxIsChar(value)) registerDisplayName(mxArrayToStdString(value), *this);
}

void VQStructConverter::loadChildren(const mxArray* structure, std::size_t index) {
    children.clear();
    const mxArray* elements = mxGetFieldByNumber(structure, index, field::children);
    for (std::size_t k = 0; elements && k < numberOfElements(elements); ++k) {
        ConverterPtr child = createChildConverter(elements, k);
        // The factory itself does not return null, but a null from createChildConverter simply
        // leaves this element out.
        if (!child) continue;
        // Both settings and the parent link must be in place before loadStructElement runs. It
        // reads respectSerializable, and it registers the handle at the root; without the link the
        // child would take itself for the root and register there.
        child->respectSerializable = respectSerializable;
        child->convertHandles = convertHandles;
        attachToParent(*child);
        child->loadStructElement(elements, k);
        // The child is added even when its load returned false, because createObjectTree checks
        // the included flag itself.
        appendChild(children, std::move(child));
    }
}

ConverterPtr VQStructConverter::createChildConverter(const mxArray* structure, std::size_t index) {
    return createConverterByClassName(elementType(structure, index));
}

ConverterPtr VQStructConverter::createConverterByClassName(std::string_view typeName) {
    return createConverterByTypeName(typeName);
}

// ---- Creating --------------------------------------------------------------------------------------------

void VQStructConverter::createObjectTree(const COSInterfacePtr& parentObject, bool topLevel) {
    if (!included) return;
    object = createObject(parentObject, topLevel);
    // Without an object nothing below is created either, since the children would have no parent
    // to go under.
    if (!object) return;
    // Remembers only what this load made, because deleteCreatedObjects destroys createdObject. A
    // reused object existed before and must survive a failed load.
    if (!objectIsReused) createdObject = object;
    if (isRootConverter()) registerObject(object, *this);
    // Defaults go in before the children are made, so that they are already in place when objects
    // are constructed below this one.
    applyDefaultProperties();
    createChildren();
}

COSInterfacePtr VQStructConverter::createObject(const COSInterfacePtr& parentObject, bool topLevel) {
    COSInterfacePtr made;
    if (const zobj::COSClass* objectClass = classForTypeName(className)) {
        const std::vector<Value> list = constructionList(*objectClass, parentObject, topLevel);
        // The call gets bare pointers into the list, so the list must stay alive until the
        // constructor returns.
        const ArrayPtr result = omConstructObjectWithClient(
            objectClass->getInternedName(), std::vector<const mxArray*>(list.begin(), list.end()),
            COSGetPublicClient());
        made = omGetArrayElement(result.get(), 0);
    }
    if (!made) {
        // Reached both for an unknown class name and for a constructor that gave no object. The
        // null result makes createObjectTree skip the subtree.
        issueWarning<UnrecognizedObjectType>(className);
    } else if (parent && !made->isDeleted()) {
        writeProperty(made, "TopLevelSerializedObject"_name, {});
    }
    return made;
}

/// The creation callback is blanked, so that none runs on an object that is only half restored.
std::vector<Value> VQStructConverter::constructionList(const zobj::COSClass& objectClass,
                                                       const COSInterfacePtr& parentObject, bool topLevel) {
    std::vector<Value> list;
    // Adds a name and its value as two entries, but only if the class has the property. The result
    // lets a caller fall back to a second name, as is done for CreateFcn_I and CreateFcn.
    const auto add = [&](COSInternedBase name, const auto& value) {
        if (!objectClass.findProperty(name)) return false;
        list.emplace_back(name.text());
        list.emplace_back(value);
        return true;
    };
    if (const Value parentArray = toObjectArray(parentObject)) {
        // Below the top level, Parent_I is preferred and Parent is the fallback. At the top level
        // Parent is used directly.
        if (topLevel || !add("Parent_I"_name, parentArray)) add("Parent"_name, parentArray);
    }
    add("ParentMode"_name, "auto");
    if (!add("CreateFcn_I"_name, "")) add("CreateFcn"_name, "");
    add("CreateFcnMode"_name, "auto");
    // Some properties must be known while the object is being constructed. They are taken out of
    // mainProps, so that applyLoadedProperties does not set them a second time.
    for (const std::string_view name : getPropertiesToSetFirst()) {
        const VQPropPair* entry = findProperty(mainProps, name);
        const COSPropInfo* property = objectClass.findProperty(findInterned(name));
        // A value that the constructor would refuse stays behind, to be skipped like any other bad one.
        if (!entry || !property || !property->getDataType()->parse(entry->value)) continue;
        // takeProperty removes the entry from mainProps, so the entry pointer must not be used
        // after this line.
        add(property->getInternedName(), takeProperty(mainProps, name));
    }
    return list;
}

// The flag stops createObjectTree from recording the object as created, which keeps
// deleteCreatedObjects away from it.
COSInterfacePtr VQStructConverter::reuseObject(COSInterfacePtr existing) {
    objectIsReused = true;
    return existing;
}

void VQStructConverter::applyDefaultProperties() {
    for (const VQPropPair& entry : std::exchange(defaultProps, {}))
        attempt([&] { DefaultProp(object).set(DefaultPropString(entry.name), entry.value); });
}

void VQStructConverter::createChildren() {
    for (const ConverterPtr& child : children) child->createObjectTree(object, false);
}

// Undoes a load. The walk goes on below a converter without a created object, since a reused
// parent may still have children that this load made.
void VQStructConverter::deleteCreatedObjects() {
    if (createdObject) createdObject->destroy();
    if (createdReplacement) createdReplacement->destroy();
    for (const ConverterPtr& child : children) child->deleteCreatedObjects();
}

// ---- Setting properties ----------------------------------------------------------------------------------

/// Lets go of an object that a callback has deleted.
bool VQStructConverter::hasLiveObject() {
    if (object && object->isInvalid()) object = nullptr;
    return !object.isNULL();
}

void VQStructConverter::applyLoadedState(const HandleMap& handleMap) {
    if (!hasLiveObject()) return;
    // Must be asked first, because applyLoadedProperties empties mainProps and the answer would
    // then be no for each object.
    const bool hasCreateFcn = findProperty(mainProps, "CreateFcn") != nullptr;
    applyLoadedProperties(handleMap);
    applyInternalProperties(handleMap);
    if (!hasCreateFcn) applyDefaultCreateFcn();
    for (const ConverterPtr& child : children) child->applyLoadedState(handleMap);
}

void VQStructConverter::applyLoadedProperties(const HandleMap& handleMap) {
    // The list is taken over before the loop, so mainProps is already empty while setters run and
    // a second call would find nothing to apply.
    for (const VQPropPair& entry : std::exchange(mainProps, {})) {
        observeLoadedProperty(entry);
        const COSPropInfo* property = translateLoadedPropertyName(entry.name);
        // Numbers become objects only where the property can hold objects. Otherwise a plain value
        // such as a width of 1 would be replaced whenever some handle is also 1.
        const Value value = convertHandles && mayHoldObjects(property)
                                ? convertHandlesToObjects(entry.value, handleMap)
                                : entry.value;
        // Numbers that only looked like references are tried again as they were.
        if (!attempt([&] { setValueAndManualMode(property, entry, value); }) &&
            value.get() != entry.value.get())
            attempt([&] { setValueAndManualMode(property, entry, entry.value); });
    }
}

const COSPropInfo* VQStructConverter::translateLoadedPropertyName(std::string_view name) {
    // Saved structures use the old name EraseMode, while the object knows the property as
    // VQ1Erase. Other names are looked up as they stand, and an unknown one gives null, which
    // setValueAndManualMode ignores.
    return object->findProperty(name == "EraseMode" ? "VQ1Erase"_name : findInterned(name));
}

bool VQStructConverter::mayHoldObjects(const COSPropInfo* property) const {
    // A dependent property is judged by the variant that stands behind it. If there is none, the
    // answer is no and the numbers are left alone.
    if (property && property->isDependent()) property = findPropertyInfo(object, *property, false);
    return property && property->canContainInterfaces();
}

void VQStructConverter::setValueAndManualMode(const COSPropInfo* property, const VQPropPair&,
                                              const Value& value) {
    if (!property) return;
    const COSPropInfo* variant = findPropertyInfo(object, *property, false);
    // An equal value is not set again, but its presence in the file still means that it was fixed,
    // so the mode is switched to manual. If the file also holds the mode as "auto", that entry was
    // written after the value and sets it back.
    if (!propertyEqualsValue(object, variant ? *variant : *property, value)) {
        setPropertyFromValue(object, *property, value);
    } else if (const COSPropInfo* mode = processModeProperty(*property)) {
        setPropertyFromText(object, *mode, "manual");
    }
}

void VQStructConverter::applyInternalProperties(const HandleMap& handleMap) {
    for (const VQPropPair& entry : std::exchange(internalProps, {})) {
        // There is no mayHoldObjects test here, because a dynamic property may hold anything,
        // references included.
        const Value value = convertHandles ? convertHandlesToObjects(entry.value, handleMap) : entry.value;
        if (const COSPropInfo* property = findOrAddDynamicProperty(*object, entry.name))
            setPropertyFromValue(object, *property, value);
    }
}

void VQStructConverter::applyDefaultCreateFcn() {
    if (!object->findProperty("CreateFcn"_name)) return;
    // For a figure this asks for "default.corvana.ui.Figure.CreateFcn". The callback then takes
    // the same way as a loaded one, so its mode is handled alike.
    const DefaultPropString name(corvana::concat("default.", object->getClass().getName(), ".CreateFcn"));
    if (const Value callback = DefaultProp(object).get(name))
        setValueAndManualMode(translateLoadedPropertyName("CreateFcn"), {"CreateFcn", callback}, callback);
}

// ---- Finishing -------------------------------------------------------------------------------------------

void VQStructConverter::restoreBehaviorsAndAnnotations() {
    if (!hasLiveObject()) return;
    // Children are finished first, so postLoadFixup runs on an object whose subtree is already
    // restored. Each of these steps may run callbacks that delete the object, which is why
    // hasLiveObject is asked again after them.
    for (const ConverterPtr& child : children) child->restoreBehaviorsAndAnnotations();
    if (hasLiveObject()) postLoadFixup();
    if (!hasLiveObject()) return;

    if (shouldRestoreBehaviors()) restoreBehaviors();
    if (serializedAnnotation && object->findProperty("Annotation"_name)) {
        inCallForEffect("corvana.graphics.internal.deserializeAnnotationStruct",
                        {Value(object), serializedAnnotation});
    }
    // Comes last because loadobj may replace the object, and the steps above must have reached the
    // object that is handed to it.
    runLoadobj();
}

void VQStructConverter::restoreBehaviors() {
    if (!isFilledStructure(serializedBehaviors) || mxGetNumberOfFields(serializedBehaviors) == 0) return;
    const ArrayPtr records = serializedBehaviors.toArray();
    for (std::size_t k = 0; k < numberOfElements(records.get()); ++k) {
        // Field 0 is the class name, in the order in which writeBehaviorsAndAnnotation creates the
        // records. Old names are translated before the records are handed over.
        const std::string typeName = mxArrayToString(mxGetFieldByNumber(records.get(), k, 0)).value_or("");
        mxSetFieldByNumber(records.get(), k, 0, mapLegacyClassName(typeName));
    }
    omCallMethod("corvana.graphics.internal.VQBehavior"_name, "deserializeBehaviorsStruct"_name,
                 COSGetPublicClient(), 0, nullptr, {Value(object), records.get()});
}

void VQStructConverter::runLoadobj() {
    const corvana::Method* loadobj = object->getClass().findMethod("loadobj"_name);
    if (!loadobj) return;
    // A replacement that is new under the caller's parent has nothing above it that a failure would delete.
    const COSInterfacePtr above = isRootConverter() ? getParentObject(object) : nullptr;
    // Taken before the call, so that an object which already stood under the parent is not
    // mistaken for a new one afterwards.
    const ObjectList siblings = above ? getChildrenShowingHidden(above) : ObjectList();

    corvana::Outputs<> replacement;
    if (!loadobj->invoke(1, replacement.slots(), {Value(object)})) return;
    // From here on the converter stands for whatever loadobj returned, which may be null; hence
    // the tests below. If the call fails, the old object stays.
    object = omGetArrayElement(replacement[0], 0);
    if (above && object && !object->isDeleted() && getParentObject(object) == above &&
        std::ranges::count(siblings, object) == 0) {
        // Recorded only if it is alive, sits directly under the same parent and was not there
        // before, so that deleteCreatedObjects does not destroy an object that the caller already
        // had.
        createdReplacement = object;
    }
}

}  // namespace vqbuiltins::handle2struct
