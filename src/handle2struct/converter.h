// The base of all converters between graphics objects and elements of the save structure.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/smart_ptr/make_shared_object.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include "handle2struct/handle_references.h"
#include "handle2struct/object_utilities.h"
#include "handle2struct/property_map.h"
#include "handle2struct/save_structure.h"

namespace vqbuiltins::handle2struct {

class SeriesInfo;
class VQStructConverter;

using ConverterPtr = boost::shared_ptr<VQStructConverter>;
using ConverterList = std::vector<ConverterPtr>;
using SeriesInfoPtr = boost::shared_ptr<SeriesInfo>;

/// Stands for one object, in one direction. Converters form a tree like that of their objects, and its root
/// keeps the registries through which they find each other. A class with legacy quirks overrides single
/// steps.
class VQStructConverter {
public:
    /// For reading there is no object yet. An empty type name and no handle are taken from the object.
    explicit VQStructConverter(COSInterfacePtr object = {}, std::string_view className = {},
                               double handle = noHandle);
    VQStructConverter(const VQStructConverter&) = delete;
    VQStructConverter& operator=(const VQStructConverter&) = delete;
    virtual ~VQStructConverter();

    COSInterfacePtr object;
    double handle;
    /// The legacy type name.
    std::string className;
    VQPropMap mainProps;

    /// A child takes these two from its parent.
    bool respectSerializable = true;
    bool convertHandles = false;
    /// These two count on the root only.
    bool loadColorCompat = true;
    bool saveColorCompat = true;

    // ---- The tree (converter_tree.cpp) -------------------------------------------------------------------

    /// What the three below answer for a child that is not written; else they count the parent's children.
    static constexpr double notWritten = -1;
    /// Prepares a converter for the object, under the parent that it asks for.
    double addChildConverter(const COSInterfacePtr& child);
    /// Prepares the given converter, under this one.
    double attachChildConverter(const ConverterPtr& child);
    /// Only the first call adds anything.
    void addChildConverterOnce(const COSInterfacePtr& child);
    /// For a converter that is already prepared or loaded.
    void adoptChildConverter(const ConverterPtr& child);

    VQStructConverter* getParentConverter() const { return parent; }
    VQStructConverter& getRootConverter();
    bool isRootConverter() const { return !parent; }
    const ConverterList& getChildConverters() const { return children; }

    /// All of these act on the root. The first registration of a key wins; a search without result is null.
    void registerObject(const COSInterfacePtr& key, VQStructConverter& converter);
    void registerHandle(double key, VQStructConverter& converter);
    void registerDisplayName(std::string key, VQStructConverter& converter);
    VQStructConverter* findConverterByObject(const COSInterfacePtr& key);
    VQStructConverter* findConverterByHandle(double key);
    VQStructConverter* findConverterByDisplayName(const std::string& key);
    /// Leaves the object out of every list of children that is written.
    void excludeFromChildren(const COSInterfacePtr& excluded);

    /// The record that still waits for peers, else a new one.
    SeriesInfoPtr getAreaSeriesInfo(double expected);
    SeriesInfoPtr getBarSeriesInfo(double expected);
    /// Always a new record.
    SeriesInfoPtr createStairsSeriesInfo();
    SeriesInfoPtr createStemSeriesInfo();

    // ---- Writing (converter_writing.cpp): every tree is prepared, then every element is filled -----------

    /// Reads the object and those below it. Answers whether it is written.
    virtual bool prepareForStruct();
    virtual void fillStructElement(mxArray* structure, std::size_t index, const HandleMap& handleMap);

    virtual void addProperty(VQPropMap& list, std::string_view name, Value value);
    Value readObjectPropertyValue(const COSPropInfo& property) const;
    Value readObjectPropertyValue(COSInternedBase name) const;
    /// Sets a field of the "ApplicationData" to be written, which is added when there is none.
    void setApplicationDataField(std::string_view name, Value value);

    // ---- Reading (converter_reading.cpp): each of the four passes runs over all trees before the next ----

    /// Answers whether the element is to be created.
    virtual bool loadStructElement(const mxArray* structure, std::size_t index);
    virtual void createObjectTree(const COSInterfacePtr& parentObject, bool topLevel);
    virtual void applyLoadedState(const HandleMap& handleMap);
    virtual void restoreBehaviorsAndAnnotations();

    /// Deletes the objects that this tree created, wherever they are by now.
    void deleteCreatedObjects();

protected:
    // The steps of writing
    virtual VQStructConverter& resolveParentConverter(VQStructConverter& proposed) { return proposed; }
    virtual void ensureHandle();
    virtual void ensureClassName();
    virtual bool isSerializable();
    virtual void updateStandardPVPairs();
    virtual bool shouldIncludeProperty(const COSPropInfo& property);
    /// Adds the property and its mode as far as they need writing. Answers whether the value was added.
    virtual bool getPropertyValue(const COSPropInfo& property);
    /// The value; null when it is the default and was not set by hand.
    virtual Value skipAutoModeValue(const COSPropInfo& property);
    /// Null when there is none to compare with.
    virtual Value getDefaultValue(const COSPropInfo& property);
    virtual const COSPropInfo* processModeProperty(const COSPropInfo& property);
    /// The mode's value, unless reading would arrive at it anyway. `value` is what was written, or null.
    virtual Value getPropertyIfMode(const COSPropInfo& mode, const Value& value);
    virtual bool shouldSaveBehaviors() { return true; }
    virtual void collectDefaults();
    virtual void collectInternalProperties();
    /// Whether a dynamic property is written.
    virtual bool acceptProperty(std::string_view /*name*/) { return true; }
    virtual void collectChildren();
    /// In the host's order, which is the reverse of the written one.
    virtual ObjectList getChildren();
    /// Null leaves the child out.
    virtual ConverterPtr createConverterFor(const COSInterfacePtr& child);
    /// Runs once this converter is prepared and among its parent's children.
    virtual void addPeers() {}
    virtual Value buildPropertiesStruct();
    virtual void fillChildren(mxArray* structure, std::size_t index, const HandleMap& handleMap);

    // The steps of loading
    virtual bool isSerializableElement(const mxArray* structure, std::size_t index);
    virtual void splitLoadedProperties(const mxArray* structure, std::size_t index);
    /// Whether a loaded property enters `mainProps`.
    virtual bool keepProperty(std::string_view name, const Value& value);
    /// If the property is the display name, lets a legend find this converter by it.
    void noteDisplayName(std::string_view name, const Value& value);
    virtual void loadChildren(const mxArray* structure, std::size_t index);
    /// With these two, null leaves the child out.
    virtual ConverterPtr createChildConverter(const mxArray* structure, std::size_t index);
    virtual ConverterPtr createConverterByClassName(std::string_view typeName);
    virtual void appendChild(ConverterList& list, ConverterPtr child) { list.push_back(std::move(child)); }

    // The steps of creating
    /// Null when none was made. An override that answers an object that was there before returns it through
    /// reuseObject().
    virtual COSInterfacePtr createObject(const COSInterfacePtr& parentObject, bool topLevel);
    COSInterfacePtr reuseObject(COSInterfacePtr existing);
    /// The loaded properties that go to the constructor.
    virtual std::vector<std::string_view> getPropertiesToSetFirst() { return {"Units", "Position"}; }
    virtual Value toObjectArray(const COSInterfacePtr& other) { return other ? Value(other) : Value(); }
    virtual void applyDefaultProperties();
    virtual void createChildren();

    // The steps of setting properties and finishing
    virtual void applyLoadedProperties(const HandleMap& handleMap);
    virtual void observeLoadedProperty(const VQPropPair& /*entry*/) {}
    /// Null for a name that the object does not know.
    virtual const COSPropInfo* translateLoadedPropertyName(std::string_view name);
    /// `entry` has the value as it was loaded, and `value` has its references resolved. A user error skips
    /// the property.
    virtual void setValueAndManualMode(const COSPropInfo* property, const VQPropPair& entry,
                                       const Value& value);
    virtual void applyInternalProperties(const HandleMap& handleMap);
    virtual void postLoadFixup() {}
    virtual bool shouldRestoreBehaviors() { return true; }

private:
    struct Registries;

    Registries& registries();
    void attachToParent(VQStructConverter& child);
    SeriesInfoPtr getWaitingSeriesInfo(SeriesInfoPtr& last, std::string_view kind, double expected);
    void dropExcludedChildren();
    const std::vector<std::string>& ancestorDefaultNames();

    Value writableValue(const COSPropInfo& property, bool isUserState);
    Value lookupAncestorDefault(const COSPropInfo& property) const;
    bool hasLiveAncestorDefault(const COSPropInfo& property);
    bool isDefaultNameOf(std::string_view name, const COSPropInfo& property) const;
    void writeBehaviorsAndAnnotation();

    std::vector<Value> constructionList(const zobj::COSClass& objectClass,
                                        const COSInterfacePtr& parentObject, bool topLevel);
    bool mayHoldObjects(const COSPropInfo* property) const;
    bool hasLiveObject();
    void applyDefaultCreateFcn();
    void restoreBehaviors();
    void runLoadobj();

    VQStructConverter* parent = nullptr;
    ConverterList children;
    /// Only a root has them.
    std::unique_ptr<Registries> ownRegistries;
    SeriesInfoPtr lastAreaSeries;
    SeriesInfoPtr lastBarSeries;

    VQPropMap defaultProps;
    /// The dynamic properties, without the prefix that marks them in the structure.
    VQPropMap internalProps;
    /// References, held back until it is known whether their objects are written too.
    VQPropMap handleProps;
    Value serializedBehaviors;
    Value serializedAnnotation;

    /// What a failed rebuild deletes. `object` may be replaced, or may have existed before.
    COSInterfacePtr createdObject;
    COSInterfacePtr createdReplacement;
    bool objectIsReused = false;
    bool included = true;
    bool peerAdded = false;

    static constexpr std::string_view internalPrefix = "i_";
    static constexpr std::string_view behaviorsField = "SerializedBehaviorV7";
    static constexpr std::string_view annotationField = "SerializedAnnotationV7";
};

/// Enters the handles and objects of all converters in the trees, parents first. The first of a handle wins.
void collectHandleMap(HandleMap& handleMap, const ConverterList& converters);

}  // namespace vqbuiltins::handle2struct
