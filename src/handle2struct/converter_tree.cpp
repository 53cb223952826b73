// The tree of converters and the registries at its root.
#include <cmath>
#include <memory_resource>
#include <optional>
#include <set>
#include <unordered_map>

#include <corvana/vqutils.h>

#include "handle2struct/converter.h"
#include "handle2struct/series_info.h"

namespace vqbuiltins::handle2struct {
namespace {

// The pointers do not own their converters. The children lists and the dropped list keep those
// alive.
template <class Key>
using Registry = std::pmr::unordered_map<Key, VQStructConverter*>;

template <class Key>
VQStructConverter* lookUp(const Registry<Key>& registry, const Key& key) {
    const auto found = registry.find(key);
    return found == registry.end() ? nullptr : found->second;
}

}  // namespace

// One set serves the whole tree and is kept by the root converter; the others reach it through
// registries().
struct VQStructConverter::Registries {
    /// Entries only come, and all go at once.
    std::pmr::monotonic_buffer_resource arena;
    // The maps must be declared after the arena. Members are destroyed in reverse order, so the
    // maps go before the memory that they use.
    Registry<zobj::COSInterface*> objectRegistry{&arena};
    Registry<double> handleRegistry{&arena};
    Registry<std::string> displayNameRegistry{&arena};
    std::set<COSInterfacePtr> excludedObjects;
    std::optional<std::vector<std::string>> ancestorDefaultNames;
    /// Converters that are not written. The registries may still point at them.
    ConverterList dropped;
};

VQStructConverter::VQStructConverter(COSInterfacePtr object, std::string_view className, double handle)
    : object(std::move(object)), handle(handle), className(className) {}

// Defined here because the unique_ptr to Registries needs the complete type to destroy it, and
// only this file has that.
VQStructConverter::~VQStructConverter() = default;

VQStructConverter& VQStructConverter::getRootConverter() {
    return parent ? parent->getRootConverter() : *this;
}

// Creates the set on first use. A converter that is not attached yet is its own root, so anything
// it registers before attachToParent stays out of the tree's registries.
VQStructConverter::Registries& VQStructConverter::registries() {
    std::unique_ptr<Registries>& shared = getRootConverter().ownRegistries;
    if (!shared) shared = std::make_unique<Registries>();
    return *shared;
}

void VQStructConverter::attachToParent(VQStructConverter& child) {
    std::size_t depth = 0;
    // Counts this converter and all above it, so a child of the root gives 1. The check comes
    // before the link is made, so a child that is refused stays unattached, and it bounds the
    // recursion in the rest of the code.
    for (const VQStructConverter* ancestor = this; ancestor; ancestor = ancestor->parent) ++depth;
    if (depth > maxNesting) raiseError<NestedTooDeeply>(maxNesting);

    child.parent = this;
    // Must follow the parent link, because registries() finds the root through it.
    if (child.object) registerObject(child.object, child);
}

double VQStructConverter::addChildConverter(const COSInterfacePtr& child) {
    const ConverterPtr converter = createConverterFor(child);
    // The new converter may name another converter than this one as its parent, so the child can
    // end up elsewhere in the tree. The result is its position there, counted from 1, or
    // notWritten.
    return converter ? converter->resolveParentConverter(*this).attachChildConverter(converter) : notWritten;
}

double VQStructConverter::attachChildConverter(const ConverterPtr& child) {
    attachToParent(*child);
    child->respectSerializable = respectSerializable;
    // Needs the link made above, since the comparison with default values walks up the parents.
    if (!child->prepareForStruct()) {
        // attachToParent has already registered it, so it is kept alive here instead of being
        // released.
        registries().dropped.push_back(child);
        return notWritten;
    }
    children.push_back(child);
    // Taken before addPeers, which may append more children. A third child returns 3 even if its
    // peer then becomes the fourth.
    const std::size_t count = children.size();
    child->addPeers();
    return static_cast<double>(count);
}

void VQStructConverter::addChildConverterOnce(const COSInterfacePtr& child) {
    // The flag is set before the child is added, so a call that comes back here meanwhile does
    // nothing. It belongs to this converter and not to the child, so a later call with a different
    // child adds nothing either.
    if (!std::exchange(peerAdded, true)) addChildConverter(child);
}

// Unlike attachChildConverter, this does not call prepareForStruct; the child is taken as it is.
void VQStructConverter::adoptChildConverter(const ConverterPtr& child) {
    attachToParent(*child);
    appendChild(children, child);
    if (child->handle != noHandle) registerHandle(child->handle, *child);
}

void VQStructConverter::registerObject(const COSInterfacePtr& key, VQStructConverter& converter) {
    // The first converter registered for a key stays, here and in the other two registries.
    registries().objectRegistry.try_emplace(key.get(), &converter);
}

void VQStructConverter::registerHandle(double key, VQStructConverter& converter) {
    // NaN is not equal to itself, so such an entry could not be found again, and each further one
    // would add another.
    if (!std::isnan(key)) registries().handleRegistry.try_emplace(key, &converter);
}

void VQStructConverter::registerDisplayName(std::string key, VQStructConverter& converter) {
    registries().displayNameRegistry.try_emplace(std::move(key), &converter);
}

VQStructConverter* VQStructConverter::findConverterByObject(const COSInterfacePtr& key) {
    return lookUp(registries().objectRegistry, key.get());
}

VQStructConverter* VQStructConverter::findConverterByHandle(double key) {
    return lookUp(registries().handleRegistry, key);
}

VQStructConverter* VQStructConverter::findConverterByDisplayName(const std::string& key) {
    return lookUp(registries().displayNameRegistry, key);
}

void VQStructConverter::excludeFromChildren(const COSInterfacePtr& excluded) {
    // Only noted here and applied in fillChildren, so an object can still be excluded after its
    // converter has joined the tree.
    registries().excludedObjects.insert(excluded);
}

void VQStructConverter::dropExcludedChildren() {
    Registries& shared = registries();
    if (shared.excludedObjects.empty()) return;
    // The old list is taken over first, because the loop refills children while it runs. Those
    // that stay keep their order.
    for (ConverterPtr& child : std::exchange(children, {}))
        (shared.excludedObjects.contains(child->object) ? shared.dropped : children)
            .push_back(std::move(child));
}

/// The defaults that the objects above the tree define.
const std::vector<std::string>& VQStructConverter::ancestorDefaultNames() {
    std::optional<std::vector<std::string>>& names = registries().ancestorDefaultNames;
    if (names) return *names;
    names.emplace();
    // Starts above the root's object, because defaults inside the tree are saved with it and are
    // found by lookupAncestorDefault. The names are collected once and then reused for each
    // property.
    for (auto above = getParentObject(getRootConverter().object); above; above = getParentObject(above)) {
        const ArrayPtr defaults = vqutils::DefaultProp(above).getDefaults();
        if (isFilledStructure(defaults.get()))
            std::ranges::copy(mxGetFieldNames(defaults.get()), std::back_inserter(*names));
    }
    return *names;
}

SeriesInfoPtr VQStructConverter::getWaitingSeriesInfo(SeriesInfoPtr& last, std::string_view kind,
                                                      double expected) {
    // Series that come one after another share an info until it is complete, and then the next one
    // starts a new info. The reference replaces the caller's member in place, and expected matters
    // only when a new info is made.
    if (!last || last->isComplete()) last = boost::make_shared<SeriesInfo>(*this, kind, expected);
    return last;
}

SeriesInfoPtr VQStructConverter::getAreaSeriesInfo(double expected) {
    return getWaitingSeriesInfo(lastAreaSeries, "area", expected);
}

SeriesInfoPtr VQStructConverter::getBarSeriesInfo(double expected) {
    return getWaitingSeriesInfo(lastBarSeries, "bar", expected);
}

SeriesInfoPtr VQStructConverter::createStairsSeriesInfo() {
    return boost::make_shared<SeriesInfo>(*this, "stairs");
}

SeriesInfoPtr VQStructConverter::createStemSeriesInfo() {
    return boost::make_shared<SeriesInfo>(*this, "stem");
}

void collectHandleMap(HandleMap& handleMap, const ConverterList& converters) {
    for (const ConverterPtr& converter : converters) {
        // If two converters share a handle, the first one met keeps it. The hint at the end makes
        // insertion cheap when handles come in rising order.
        if (converter->object && !std::isnan(converter->handle))
            handleMap.try_emplace(handleMap.end(), converter->handle, converter->object);
        // The walk continues below a converter that has no entry of its own.
        collectHandleMap(handleMap, converter->getChildConverters());
    }
}

}  // namespace vqbuiltins::handle2struct
