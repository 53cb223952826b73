// The pipeline that turns a creating builtin's arguments into objects.
//
//     builtin([parent,] convenience arguments..., property/value input...)
//
// A factory never sets a property: everything reaches the object as constructor arguments.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <corvana/zobj.h>

#include "bridge/frame.h"

namespace vqbuiltins::objectfactory {

using ArgumentList = std::vector<Crvprotected_mxArray>;
/// Name, value, name, value, ...
using PropertyList = std::vector<Crvprotected_mxArray>;
/// One list for each object.
using PropertyLists = std::vector<PropertyList>;

/// Lives for one call of a builtin: processArguments once, then createCurrentObject for each object.
class VQObjectFactory {
public:
    VQObjectFactory(std::string package, std::string name);
    VQObjectFactory(const VQObjectFactory&) = delete;
    VQObjectFactory& operator=(const VQObjectFactory&) = delete;
    virtual ~VQObjectFactory() = default;

    /// Builds the objects' final lists, each beginning with the parent. A leading parent leaves `args`.
    void processArguments(ArgumentList& args);
    /// 0 when the call selects an existing object.
    std::size_t getNumberOfObjects() const { return objectPairs.size(); }
    void setCurrentObjectIndex(std::size_t index) { currentObjectIndex = index; }
    /// With nothing to create, a 0-by-1 array of the class, or an empty holder if there is no such class.
    Crvprotected_mxArray createCurrentObject();

    /// The parent found so far; empty when there is none yet.
    const Crvprotected_mxArray& getParent() const { return parent; }

    // These three work on the current object's final list, and take a property's exact name.
    /// The last value given; empty when there is none.
    Crvprotected_mxArray findPropertyValue(std::string_view property);
    void removePropertyValuePairs(std::string_view property);
    /// Whether any pair matched.
    bool replacePropertyValue(std::string_view property, const Crvprotected_mxArray& value);

    /// Tells the parent axes of the data's types. `dataCount` is 2 or 3; a null array counts as empty.
    void configureParentAxes(int dataCount, const mxArray* x, const mxArray* y, const mxArray* z);

    static std::vector<const mxArray*> toArrayPointers(const PropertyList& list);

protected:
    /// Turns the first `count` arguments into per-object lists, or marks the call as selecting.
    virtual void doConvertArgumentsToPVPairsList(const ArgumentList& args, std::size_t count) = 0;
    /// The current axes, unless overridden.
    virtual Crvprotected_mxArray doGetDefaultParent();
    virtual bool doIsParentArgument(const Crvprotected_mxArray& candidate);
    /// Runs once the parent is known. Appending to the per-object lists changes `perObject`.
    virtual void doPostProcess(const Crvprotected_mxArray& resolvedParent, const PropertyLists& perObject,
                               const PropertyList& common);
    virtual Crvprotected_mxArray doCreateObject(const PropertyList& pairs);
    /// Null when the class does not exist, even after asking the host to load it.
    virtual const zobj::COSClass* doFindClass();
    virtual bool doAllowDefaultParent() { return true; }
    virtual bool doIsValidParent(const Crvprotected_mxArray& candidate) {
        return static_cast<bool>(candidate);
    }

    void setSelectExisting() { selectExisting = true; }
    void setPerObjectPropertyLists(PropertyLists lists) { perObjectPairs = std::move(lists); }
    void setPropertyListForCurrentObject(PropertyList list);
    /// A parent that only the replaced pairs named goes with them.
    void setCommonPropertyValuePairs(PropertyList list);
    void appendPerObjectPropertyLists(PropertyLists lists);

    /// Appends the trailing property/value input to `pairs` and answers how many arguments precede it.
    static std::size_t collectPropertyValuePairs(const ArgumentList& args, PropertyList& pairs);
    /// Whether a name as a user typed it means that property. An ambiguous one throws.
    bool matchPropertyName(const Crvprotected_mxArray& name, std::string_view property);
    /// Sets `value` to the last "Parent" value, if there is one.
    void findParentPropertyValue(const PropertyList& list, Crvprotected_mxArray& value);
    /// Raises unless every name is a property or names a default value.
    bool validatePropertyValuePairs(const PropertyList& list);

    /// Configures the axes for the data and replaces it by numbers. Any holder may be empty.
    void prepareDataArguments(Crvprotected_mxArray& x, Crvprotected_mxArray& y, Crvprotected_mxArray& z);
    /// A numeric array as it is; any other converted to double.
    Crvprotected_mxArray checkDoubleConvertible(Crvprotected_mxArray data) const;
    static bool isNumericOrDatetimeDurationCategorical(const mxArray* array);

    bool acceptLeadingParent = true;
    Crvprotected_mxArray parent;
    const std::string packageName;
    const std::string className;

private:
    void resetFactoryState();
    Crvprotected_mxArray takeLeadingParentArgument(ArgumentList& args);
    void splitConvenienceAndPVArguments(const ArgumentList& args);
    void resolveParent();
    void buildObjectPropertyLists();
    void normalizeParentPairs(PropertyList& list);

    /// Raises ErrorFindingClass where doFindClass gives null.
    const zobj::COSClass& requireClass();
    void findLastValue(const PropertyList& list, std::string_view property, Crvprotected_mxArray& value);
    void removePairs(PropertyList& list, std::string_view property);
    /// Null when there is none.
    PropertyList* currentList();

    Crvprotected_mxArray leadingParent;
    bool selectExisting = false;
    PropertyList commonPairs;
    PropertyLists perObjectPairs;
    PropertyLists objectPairs;
    std::size_t currentObjectIndex = 0;
    /// Every name match asks for the class, and classes never go away.
    const zobj::COSClass* knownClass = nullptr;
};

/// A gateway's inputs, borrowed.
ArgumentList borrowArguments(int nrhs, const mxArray* const* prhs);

/// Creating builtins give their result only to a caller who asks for it.
inline void storeIfRequested(int nlhs, mxArray* plhs[], Crvprotected_mxArray result) {
    if (nlhs > 0) plhs[0] = result.Unprotect();
}

/// The whole body of a builtin that creates one object.
void runFactoryGateway(VQObjectFactory& factory, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

/// The name alone when the package is empty.
std::string joinQualifiedName(std::string_view package, std::string_view name);

}  // namespace vqbuiltins::objectfactory
