// From an object to its element of the save structure.
#include <algorithm>

#include <corvana/values.h>
#include <corvana/vqutils.h>

#include "bridge/frame.h"
#include "handle2struct/converter.h"
#include "handle2struct/converter_factory.h"
#include "handle2struct/services.h"

namespace vqbuiltins::handle2struct {
namespace {

using corvana::concat;

// Saved structures keep the older names of these three properties. On reading, only EraseMode is
// translated back by translateLoadedPropertyName.
std::string_view legacyPropertyName(std::string_view name) {
    if (name == "VQ1Erase") return "EraseMode";
    if (name == "SizeChangedFcn") return "ResizeFcn";
    if (name == "SelectionChangedFcn") return "SelectionChangeFcn";
    return name;
}

bool isDirectlyWritable(const COSInterfacePtr& object, const COSPropInfo& property) {
    // Graphics objects held by a property are not written as plain values. A dependent property is
    // computed, so it counts only if a hidden variant gives its stored value.
    return !property.isTransient() &&
           !property.getDataType()->getID().text().starts_with("corvana.graphics.Graphics") &&
           (!property.isDependent() || findPropertyInfo(object, property, true));
}

/// The hidden variant reads the value without making it.
const COSPropInfo& quietVariant(const COSInterfacePtr& object, const COSPropInfo& property) {
    const COSPropInfo* variant = findPropertyInfo(object, property, true);
    return variant ? *variant : property;
}

// Saves the switch type as the plain text "on" or "off". Null and values of other classes pass
// through unchanged.
Value withOnOffAsText(const mxArray* value) {
    if (!value || mxGetClassName(value) != "corvana.lang.OnOffSwitchState") return value;
    const auto* onOff = zobj::COSTypeRepository::getType("corvana.graphics.datatype.on_off"_name);
    return onOff->forward(value).isOn() ? "on" : "off";
}

/// A repeated name keeps its first place and its last value.
Value toStructure(VQPropMap entries) {
    checkedSizeToInt(entries.size());
    std::vector<std::string_view> names;
    names.reserve(entries.size());
    for (VQPropPair& entry : entries) {
        // Packs the entries in place: A=1, B=2, A=3 becomes A=3, B=2. The number is at most the
        // position being read, so no unread entry is overwritten. Only values are moved, so the
        // views of the names stay valid.
        const std::size_t number = std::ranges::find(names, entry.name) - names.begin();
        if (number == names.size()) names.emplace_back(entry.name);
        entries[number].value = std::move(entry.value);
    }
    ArrayPtr structure = mxCreateStructMatrix(1, 1, names);
    for (std::size_t k = 0; k < names.size(); ++k)
        mxSetFieldByNumber(structure.get(), 0, k, std::move(entries[k].value));
    return structure;
}

}  // namespace

// The order matters. Handle and class name are set even for an object that is then refused.
// updateStandardPVPairs clears mainProps and finds the behaviours, which the next step adds to
// ApplicationData. Defaults must be collected before the children, because these compare their
// values with them.
bool VQStructConverter::prepareForStruct() {
    ensureHandle();
    ensureClassName();
    if (!isSerializable()) return false;
    updateStandardPVPairs();
    writeBehaviorsAndAnnotation();
    collectDefaults();
    collectInternalProperties();
    collectChildren();
    return true;
}

void VQStructConverter::ensureHandle() {
    // A number given at construction is kept; one is asked for only if it is missing or there is
    // no object.
    if (!object || handle == noHandle) handle = getHandleNumber(object);
}

void VQStructConverter::ensureClassName() {
    if (className.empty() && object) className = mapToLegacyClassName(object->getClass().getName());
}

bool VQStructConverter::isSerializable() {
    // A converter without an object is refused here, so the steps after it in prepareForStruct can
    // use the object freely.
    if (!object) return false;
    const COSPropInfo* flag = respectSerializable ? object->findProperty("Serializable"_name) : nullptr;
    return !flag || propertyEquals(object, *flag, "on");
}

// ---- Properties ------------------------------------------------------------------------------------------

Value VQStructConverter::readObjectPropertyValue(const COSPropInfo& property) const {
    return readPropertyValue(object, property);
}

Value VQStructConverter::readObjectPropertyValue(COSInternedBase name) const {
    return readPropertyValue(object, name);
}

void VQStructConverter::updateStandardPVPairs() {
    mainProps.clear();
    // Covers only the properties of the class. Those added to the single object are handled by
    // collectInternalProperties.
    for (const COSPropInfo& property : object->getClass().properties()) {
        if (shouldIncludeProperty(property)) getPropertyValue(property);
    }
}

// More than a test: on the way it also picks up behaviours and annotation for
// writeBehaviorsAndAnnotation, so it has to run before that.
bool VQStructConverter::shouldIncludeProperty(const COSPropInfo& property) {
    const std::string_view name = property.getName();
    if (name == "SerializableBehavior") {
        const Value behaviors = shouldSaveBehaviors() ? skipAutoModeValue(property) : Value();
        if (isFilledStructure(behaviors) && mxGetNumberOfFields(behaviors) > 0)
            serializedBehaviors = ConvertObjectsToHandles(behaviors, false);
        return false;
    }
    if (name == "Annotation") {
        const Value annotation = skipAutoModeValue(property);
        if (annotation && !mxIsEmpty(annotation))
            serializedAnnotation = ConvertObjectsToHandles(annotation, false);
    }
    // Companions such as CreateFcnMode are skipped because getPropertyValue writes a mode together
    // with its main property. EraseMode only ends like one and is a property in its own right.
    const bool isCompanion = name.ends_with("_I") || name.ends_with("_IS") || name.ends_with("Mode");
    return name == "EraseMode" || (!isCompanion && name != "MarkerIndices");
}

bool VQStructConverter::getPropertyValue(const COSPropInfo& property) {
    const std::string_view name = property.getName();
    // These are read in place of ApplicationData and UserData by writableValue, so writing them
    // here would save the same content twice.
    if (name == "SerializableApplicationData" || name == "SerializableUserData") return false;

    const bool isUserState = name == "ApplicationData" || name == "UserData";
    const Value value = writableValue(property, isUserState);
    if (value) {
        Value converted = ConvertObjectsToHandles(value, isUserState);
        // A different array that holds numbers means that objects were turned into handles. Such a
        // reference waits in handleProps until fillStructElement knows whether its target is
        // alive. UserData is written in either case, because it may hold anything.
        const bool isReference =
            converted.get() != value.get() && mxIsDouble(converted) && !mxIsEmpty(converted);
        addProperty(isReference && name != "UserData" ? handleProps : mainProps, name, std::move(converted));
    }

    if (const COSPropInfo* mode = processModeProperty(property); mode && !mode->isTransient()) {
        // Uses the value before conversion, since only its being written or not matters here.
        if (Value modeValue = getPropertyIfMode(*mode, value))
            addProperty(mainProps, mode->getName(), std::move(modeValue));
    }
    return value.get() != nullptr;
}

/// Null when nothing is written. What users keep on an object is saved even where the class calls it
/// transient, in the form that the class offers for that.
Value VQStructConverter::writableValue(const COSPropInfo& property, bool isUserState) {
    // A property that not everyone may set is not written.
    if (property.getMemberSetAccess() != COSPropInfo::Access::everyone) return {};
    if (isDirectlyWritable(object, property)) return skipAutoModeValue(property);
    if (!isUserState) return {};
    // UserData, for example, is read through SerializableUserData if the object has that, and
    // otherwise directly.
    const COSPropInfo* variant = object->findProperty(internName(concat("Serializable", property.getName())));
    return skipAutoModeValue(variant ? *variant : property);
}

Value VQStructConverter::skipAutoModeValue(const COSPropInfo& property) {
    Value value = readObjectPropertyValue(quietVariant(object, property));
    const COSPropInfo* mode = processModeProperty(property);
    // A value whose mode is not auto is written even if it equals the default, because someone
    // chose it. With an auto mode, or no mode at all, a value equal to the default is left out.
    if (mode && !propertyEquals(object, *mode, "auto")) return value;
    return mxAreMatricesEqualNanOptional(value, getDefaultValue(property), true) ? Value() : value;
}

const COSPropInfo* VQStructConverter::processModeProperty(const COSPropInfo& property) {
    const COSPropInfo* mode = findModeProperty(object, property);
    return mode && mode->getMemberGetAccess() == COSPropInfo::Access::everyone ? mode : nullptr;
}

Value VQStructConverter::getPropertyIfMode(const COSPropInfo& mode, const Value& value) {
    const bool isValueWritten = value.get() != nullptr;
    // Reading a value back makes its mode manual, and a value that is missing leaves it auto. The
    // mode is saved only where that would be wrong: a written value with mode auto, or an omitted
    // value with mode manual.
    return isValueWritten == propertyEquals(object, mode, "auto") ? readObjectPropertyValue(mode) : Value();
}

void VQStructConverter::addProperty(VQPropMap& list, std::string_view name, Value value) {
    // Units must be restored before the lengths that are given in them.
    if (name.ends_with("Units") || name.ends_with("units"))
        return prependProperty(list, name, std::move(value));
    // Here SizeChangedFcn, for example, is stored as ResizeFcn.
    appendProperty(list, legacyPropertyName(name), std::move(value));
}

// ---- Defaults --------------------------------------------------------------------------------------------

Value VQStructConverter::getDefaultValue(const COSPropInfo& property) {
    // A default set inside the tree comes first, because it is saved along with the tree and will
    // be in force again when the object is loaded.
    if (Value inherited = lookupAncestorDefault(property)) return inherited;
    // A default from above the tree is not saved, so the value must not depend on its being there or not.
    if (!property.isDefaultAllowed() || hasLiveAncestorDefault(property)) return {};
    return toHostValue(*property.getDataType(), property.getFactoryDefault());
}

Value VQStructConverter::lookupAncestorDefault(const COSPropInfo& property) const {
    // The nearest ancestor wins. The search starts at the parent, because the defaults of an
    // object apply to what is below it and not to itself.
    for (const VQStructConverter* ancestor = parent; ancestor; ancestor = ancestor->parent) {
        for (const VQPropPair& entry : ancestor->defaultProps) {
            if (isDefaultNameOf(entry.name, property)) return entry.value;
        }
    }
    return {};
}

bool VQStructConverter::hasLiveAncestorDefault(const COSPropInfo& property) {
    return std::ranges::any_of(ancestorDefaultNames(),
                               [&](const std::string& name) { return isDefaultNameOf(name, property); });
}

/// The host knows defaults by its own types, so "graph2d.lineseries" must be asked for by its class.
bool VQStructConverter::isDefaultNameOf(std::string_view name, const COSPropInfo& property) const {
    const std::string_view ending = property.getName();
    // A cheap test of the ending comes first, so that the full name is built only for likely
    // matches. For Units on a figure the full name is "Default.corvana.ui.Figure.Units", which is
    // then compared in its compatible form.
    if (name.size() < ending.size() || !utStrmatchi(name.substr(name.size() - ending.size()), ending))
        return false;
    const vqutils::DefaultPropString own(concat("Default.", object->getClass().getName(), ".", ending));
    return utStrmatchi(name, own.getAsCompatStr());
}

void VQStructConverter::collectDefaults() {
    defaultProps.clear();
    const Value defaults = vqutils::DefaultProp(object).getDefaults();
    if (!isFilledStructure(defaults)) return;
    // Only the first letter is replaced, so "defaultLineWidth" is stored as "DefaultLineWidth".
    for (const std::string& name : mxGetFieldNames(defaults))
        appendProperty(defaultProps, concat("D", name.substr(1)),
                       withOnOffAsText(mxGetField(defaults, 0, name)));
}

// ---- Behaviours, annotation and dynamic properties -------------------------------------------------------

void VQStructConverter::setApplicationDataField(std::string_view name, Value value) {
    // Adds to the user's own ApplicationData if that was written, so that its other fields
    // survive; otherwise a new structure is started. It must run after updateStandardPVPairs,
    // which clears mainProps.
    if (VQPropPair* entry = findProperty(mainProps, "ApplicationData"))
        return setStructField(entry->value, name, std::move(value));
    addProperty(mainProps, "ApplicationData", corvana::structure({{name, value}}));
}

void VQStructConverter::writeBehaviorsAndAnnotation() {
    if (serializedBehaviors) {
        const std::size_t count = mxGetNumberOfFields(serializedBehaviors);
        // Each field of the behaviours structure holds one object and becomes one record. A field
        // without an object leaves its record empty, so the positions still match.
        ArrayPtr records = mxCreateStructMatrix(1, count, {"class", "properties"});
        for (std::size_t k = 0; k < count; ++k) {
            const COSInterfacePtr behavior =
                omGetArrayElement(mxGetFieldByNumber(serializedBehaviors, 0, k), 0);
            if (!behavior) continue;
            // A converter outside the tree, used only to collect the class name and the
            // properties. It has no parent, so defaults from the tree being saved play no part.
            const ConverterPtr converter = createConverterForObject(behavior);
            converter->ensureClassName();
            converter->updateStandardPVPairs();
            mxSetField(records.get(), k, "class", converter->className);
            mxSetField(records.get(), k, "properties", converter->buildPropertiesStruct());
        }
        setApplicationDataField(behaviorsField, std::move(records));
    }

    const COSInterfacePtr legendInformation =
        getPropertyObject(omGetArrayElement(serializedAnnotation, 0), "LegendInformation"_name);
    // Of the annotation, only this one setting is saved. If there is no legend information to read
    // it from, no annotation field is written.
    if (const Value style = readPropertyValue(legendInformation, "IconDisplayStyle"_name)) {
        const Value record = corvana::structure({{"IconDisplayStyle", style}});
        setApplicationDataField(annotationField, corvana::structure({{"LegendInformation", record}}));
    }
}

void VQStructConverter::collectInternalProperties() {
    internalProps.clear();
    for (const COSPropInfo* property : object->dynamicProperties()) {
        // A dynamic property is also passed over if the object already has one under the prefixed
        // name, since both would claim the same field.
        const std::string_view name = property->getName();
        if (property->isTransient() || property->isDependent() || !acceptProperty(name) ||
            object->findProperty(zobj::internal::findInterned(concat(internalPrefix, name))) ||
            name == "InternalDefaultPropMap") {
            continue;
        }
        appendProperty(internalProps, name,
                       ConvertObjectsToHandles(readObjectPropertyValue(*property), true));
    }
}

// ---- Children --------------------------------------------------------------------------------------------

void VQStructConverter::collectChildren() {
    children.clear();
    const ObjectList objects = getChildren();
    // Walks from the back, so the last object that getChildren gives becomes the first saved
    // element. The reading side creates children in the saved order.
    for (auto child = objects.rbegin(); child != objects.rend(); ++child) addChildConverter(*child);
}

ObjectList VQStructConverter::getChildren() { return getChildCollector().collect(object); }

ConverterPtr VQStructConverter::createConverterFor(const COSInterfacePtr& child) {
    return createConverterForObject(child);
}

// ---- Filling the element ---------------------------------------------------------------------------------

void VQStructConverter::fillStructElement(mxArray* structure, std::size_t index, const HandleMap& handleMap) {
    // Runs once the whole tree is collected, since only then does the map show whether a target is
    // alive. A reference to an object that is gone, or was not saved, is dropped.
    for (const VQPropPair& entry : handleProps) {
        if (findLiveObject(handleMap, mxGetScalar(entry.value)))
            addProperty(mainProps, entry.name, entry.value);
    }
    mxSetFieldByNumber(structure, index, field::type, className);
    mxSetFieldByNumber(structure, index, field::handle, handle);
    // Must follow the loop above, because buildPropertiesStruct takes everything out of mainProps.
    mxSetFieldByNumber(structure, index, field::properties, buildPropertiesStruct());
    fillChildren(structure, index, handleMap);
}

Value VQStructConverter::buildPropertiesStruct() {
    // The three lists are emptied as they are joined, so a second call would give an empty
    // structure. If a name occurs twice, toStructure keeps the later value, so defaults win over
    // internal properties and those over the main ones.
    VQPropMap all = std::exchange(mainProps, {});
    for (VQPropPair& entry : std::exchange(internalProps, {}))
        appendProperty(all, concat(internalPrefix, entry.name), std::move(entry.value));
    for (VQPropPair& entry : std::exchange(defaultProps, {})) all.push_back(std::move(entry));
    return toStructure(std::move(all));
}

void VQStructConverter::fillChildren(mxArray* structure, std::size_t index, const HandleMap& handleMap) {
    if (children.empty()) return;
    // Excluded children must go before the structure is created, because its size is the number of
    // children that remain.
    dropExcludedChildren();
    ArrayPtr elements = createSaveStructure(children.size());
    for (std::size_t k = 0; k < children.size(); ++k)
        children[k]->fillStructElement(elements.get(), k, handleMap);
    mxSetFieldByNumber(structure, index, field::children, std::move(elements));
}

}  // namespace vqbuiltins::handle2struct
