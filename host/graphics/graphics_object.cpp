/*
 * Keeps graphics objects in a tree of linked siblings and defines the base classes whose
 * properties expose that tree to programs. The "Parent" and "Children" accessors end in
 * attachTo(), children() and moveToFront(), which all rest on link() and unlink(). An object
 * placed for the first time gathers default values from its ancestors. The search for ancestors
 * with defaults is remembered in each object and stamped with a process-wide era, so code that
 * changes a parent or the set of holders must void those memories. Deletion hands out the children
 * one by one, then unlinks the object and gives up its handle.
 */
#include "graphics/graphics_object.h"

#include <algorithm>
#include <cmath>

#include <corvana/datatypes.h>
#include <corvana/errors.h>
#include <corvana/machine.h>
#include <corvana/values.h>
#include <corvana/vqutils.h>

#include "graphics/behaviors.h"
#include "graphics/callbacks.h"
#include "graphics/property_access.h"
#include "graphics/types.h"
#include "interpreter/machine_state.h"
#include "zobj/name_map.h"
#include "zobj/objects.h"

using namespace zobj;

namespace corvana {
namespace {

// Filled by defineGraphicsClass(), and read by graphicsTypeOf() and by the lookup of default
// names.
struct GraphicsTypes {
    NameMap<COSInternedBase> ofClass;
    vqdatatypes::typemap::TypeMap classesOfType;
};

// The order must match the names listed for the property "HandleVisibility", since
// hasVisibleHandle() casts the stored code to this type.
enum class HandleVisibility { on, callback, off };

/// Advances whenever a default comes or goes, or a parent changes, anywhere. It is never reset, so that no
/// remembered answer outlives the tree that it was found in.
struct DefaultsEra {
    // Starts at 1 because a defaultsHolderEra_ of 0 means that nothing is remembered.
    std::uint64_t current = 1;
};

std::uint64_t& defaultsEra() { return processWide<DefaultsEra>().current; }

/// Turns a list from newest first into the order of "Children", or back. Only tabs are listed oldest first.
std::vector<COSInterfacePtr> inListedOrder(const COSInterface& parent,
                                           std::vector<COSInterfacePtr> children) {
    if (parent.isA("corvana.ui.container.TabGroup"_name)) std::ranges::reverse(children);
    return children;
}

/// Listing the visible children in another order restacks them.
void reorderChildren(COSInterface& parent, const COSValue& value) {
    // Both lists are sorted by pointer and compared, so a missing, foreign or repeated object is
    // refused before anything moves. The wanted order is taken before the sorting destroys it.
    std::vector<COSInterfacePtr> present =
        asGraphics(parent).children(GraphicsObject::Listing::visibleHandles);
    const std::span<const COSInterfacePtr> given = omGetArrayElements(value);
    std::vector<COSInterfacePtr> sorted(given.begin(), given.end());
    const std::vector<COSInterfacePtr> wanted = inListedOrder(parent, sorted);
    std::sort(present.begin(), present.end());
    std::sort(sorted.begin(), sorted.end());
    if (present != sorted) {
        fail("CORVANA:vq:BadChildrenPermutation",
             "Children can only be set to the same objects in another order.");
    }
    // Each move puts an object in front of all others, so the walk runs from last to first: for A,
    // B, C it moves C, B, A and leaves A newest. Children with hidden handles end up behind the
    // listed ones.
    for (auto child = wanted.rbegin(); child != wanted.rend(); ++child) asGraphics(**child).moveToFront();
}

// The result has the shape of the input, with NaN for elements that are no graphics objects.
void handleNumbers(const Call& call) {
    ArrayPtr numbers = mxCreateNumericArray(mxGetDimensions(call[0]), mxClassID::float64);
    std::ranges::transform(omGetArrayElements(call[0]), mxMutableElements<double>(numbers.get()).begin(),
                           [](const COSInterfacePtr& element) {
                               GraphicsObject* object = asGraphics(element);
                               return object ? object->handleNumber() : std::nan("");
                           });
    call.give(std::move(numbers));
}

void deleteObjects(const Call& call) {
    call.expectInputs(1, 1);
    const Value objects(call[0]);
    for (const COSInterfacePtr& object : omGetArrayElements(objects)) {
        if (!object) continue;
        // Tested element by element, so objects that precede the root in the array are already
        // destroyed when this raises.
        if (object.get() == graphicsRoot())
            fail("CORVANA:vq:CannotDeleteRoot", "The root cannot be deleted.");
        object->destroy();
    }
}

// Bases are defined ahead of the classes that derive from them.
const Module coreClasses([] {
    defineClass(classes::graphics, {"handle", "corvana.mixin.Heterogeneous"})
        .abstract()
        .objectType<GraphicsObject>()
        .constructor(applyPropertyInputs)
        .method("get", getMethod)
        .method("set", setMethod)
        .method("double", handleNumbers)
        .method("delete", deleteObjects);
    defineClass("corvana.graphics.GraphicsPlaceholder", {classes::graphics});

    // For properties that are worked out from the tree links on each read, and so take no default
    // value.
    constexpr PropertyFlags derived = transient | dependent | noDefault;
    ClassBuilder treeNode = defineClass(classes::treeNode, {classes::graphics});
    treeNode.abstract()
        .property("Type", types::text(), "", readOnly | transient | noDefault)
        .property("Parent", types::objectOf({classes::graphics}), empty(), derived)
        .getter([](COSInterface& self) { return types::objectOrEmpty(asGraphics(self).parent()); })
        .setter([](COSInterface& self, const COSValue& parent) {
            GraphicsObject& object = asGraphics(self);
            // Attaching to the present parent again would unlink and relink the object and so make
            // it the newest sibling. Setting an unchanged "Parent" must not restack.
            if (asGraphics(parent.object()) != object.parent()) object.attachTo(asGraphics(parent.object()));
        })
        .property("Children", types::objectList(), empty(), derived)
        .getter([](COSInterface& self) {
            return graphicsColumn(
                inListedOrder(self, asGraphics(self).children(GraphicsObject::Listing::visibleHandles)));
        })
        .setter(reorderChildren)
        .property("BeingDeleted", types::onOff(), "off", computed)
        .getter([](COSInterface& self) { return ::graphics::datatype::onOffValue(self.isBeingDeleted()); })
        .property("HandleVisibility", types::oneOf({"on", "callback", "off"}), "on")
        .property("Visible", types::onOff(), "on", withMode)
        .property("Tag", types::text(), "")
        .property("UserData", types::any(), empty())
        .property("ApplicationData", types::structure(), Value(), hidden)
        .property("Serializable", types::onOff(), "on", hidden)
        .property("TopLevelSerializedObject", types::any(), empty(), hidden | transient | noDefault)
        .property("UIContextMenu", types::objectOf({classes::contextMenu}), empty())
        .getter([](COSInterface& self) {
            // The stored value may name a menu that has since been deleted; objectNamedBy() turns
            // that into null, which reads as empty.
            return types::objectOrEmpty(objectNamedBy(self.stored("UIContextMenu"_name)));
        })
        .property("CreateFcn", types::callback(), "")
        .property("DeleteFcn", types::callback(), "")
        .property("ButtonDownFcn", types::callback(), "");
    addBehaviorProperties(treeNode);

    defineClass(classes::worldGroup).abstract();
    defineClass(classes::defaultsHolder).abstract();
    defineClass(classes::axesChild, {classes::treeNode})
        .abstract()
        .changeType("Parent", types::objectOf({classes::worldGroup}));
});

}  // namespace

// The type is entered under the class name for graphicsTypeOf(), under the type for finding the
// class, and as the default of "Type", so the three agree.
ClassBuilder defineGraphicsClass(std::string_view qualifiedName, std::string_view type,
                                 ListView<std::string_view> bases) {
    auto& known = processWide<GraphicsTypes>();
    known.ofClass[internal::makeInterned(qualifiedName)] = internal::makeInterned(type);
    known.classesOfType.emplace(type, qualifiedName);
    return defineClass(qualifiedName, bases).changeDefault("Type", type);
}

// A class that was defined without a type takes that of its nearest primary base that has one.
// Other bases are not asked.
COSInternedBase graphicsTypeOf(const COSClass& objectClass) {
    for (const COSClass* candidate = &objectClass; candidate; candidate = candidate->primaryBase()) {
        if (const auto type = processWide<GraphicsTypes>().ofClass.find(candidate->getInternedName()))
            return type;
    }
    return {};
}

// NaN marks an object that has no number yet. If a deleted object is asked for the first time, it
// gets a number that is given up at once, so the number can be read but names nothing.
double GraphicsObject::handleNumber() {
    if (std::isnan(handle_)) {
        handle_ = new_handle(this);
        if (isDeleted()) destroy_handle(handle_);
    }
    return handle_;
}

bool GraphicsObject::claimHandleNumber(int number) {
    requireNotDeleted();
    if (handle_ == number) return true;
    // The new number is claimed before the old one is given up, so a refusal leaves the object
    // with the handle it had.
    if (!claim_integer_handle(number, this)) return false;
    destroy_handle(std::exchange(handle_, number));
    return true;
}

void GraphicsObject::dropHandleNumber() {
    requireNotDeleted();
    // NaN compares unequal to itself, so an object without a number is left alone, as is one with
    // a fractional number. A handle of 3 is destroyed, and the next handleNumber() hands out a
    // fresh one.
    if (handle_ == std::floor(handle_)) destroy_handle(std::exchange(handle_, std::nan("")));
}

// All checks come before the first change, so an error leaves the tree as it was. With a null
// parent the object ends up outside the tree, and its first placement, if still to come, will take
// defaults then.
void GraphicsObject::attachTo(GraphicsObject* parent) {
    requireNotDeleted();
    if (parent && parent->isInvalid()) fail("CORVANA:vq:InvalidParent", "The parent is being deleted.");
    const GraphicsObject* above = parent;
    // Without children, as every new object is, the object can close a cycle only with itself.
    while (newestChild_ && above && above != this) above = above->parent_;
    if (above == this) fail("CORVANA:vq:ParentCycle", "An object cannot be placed below itself.");
    // The old parent's reference may be the last one, and unlink() releases it.
    const COSInterfacePtr keptAlive(this);
    forgetAncestry();
    unlink();
    if (!parent) return;
    link(*parent);
    // Defaults are taken only at the first placement, so a later move to another parent changes no
    // property values.
    if (!std::exchange(wasEverAttached_, true)) inheritDefaults();
}

// The ancestors stay the same, so the remembered defaults holders remain valid and no era needs to
// advance.
void GraphicsObject::moveToFront() {
    GraphicsObject* parent = parent_;
    if (!parent) return;
    const COSInterfacePtr keptAlive(this);
    unlink();
    link(*parent);
}

// The object must be unlinked beforehand. The reference added here is the parent's hold on its
// child; parent_ itself is not counted, so the two do not keep each other alive.
void GraphicsObject::link(GraphicsObject& parent) noexcept {
    intrusive_ptr_add_ref(this);
    parent_ = &parent;
    olderSibling_ = std::exchange(parent.newestChild_, this);
    if (olderSibling_) olderSibling_->newerSibling_ = this;
}

void GraphicsObject::unlink() noexcept {
    if (!parent_) return;
    // Closes the gap on both sides. The newest child has no newer sibling, so in its case the
    // parent's newestChild_ moves on to the older one.
    if (olderSibling_) olderSibling_->newerSibling_ = newerSibling_;
    (newerSibling_ ? newerSibling_->olderSibling_ : parent_->newestChild_) = olderSibling_;
    parent_ = olderSibling_ = newerSibling_ = nullptr;
    // Must stay last: this may release the final reference, after which no member may be touched.
    intrusive_ptr_release(this);
}

// Takes no reference of its own, unlike attachTo(), so a caller that goes on using the object must
// see that one is held.
void GraphicsObject::detach() noexcept {
    if (!parent_) return;
    forgetAncestry();
    unlink();
}

void GraphicsObject::forgetAncestry() noexcept {
    // Objects below may remember a holder found by way of this one, and advancing the era voids
    // all such memories at once. A childless object need only drop its own, which spares the rest
    // of the tree when new objects are placed.
    if (newestChild_) {
        ++defaultsEra();
    } else {
        defaultsHolderEra_ = 0;
    }
}

// The result holds references, so it stays usable while callbacks delete or move children.
// Components are left out even with Listing::all.
std::vector<COSInterfacePtr> GraphicsObject::children(Listing listing) const {
    std::vector<COSInterfacePtr> listed;
    for (GraphicsObject* child = newestChild_; child; child = child->olderSibling_) {
        if (!child->isComponent_ && (listing == Listing::all || child->hasVisibleHandle()))
            listed.emplace_back(child);
    }
    return listed;
}

// The setting "callback" counts as visible only while a callback object is present. Whatever the
// object's own setting, "ShowHiddenHandles" on the root reveals it; before there is a root, that
// last test gives false.
bool GraphicsObject::hasVisibleHandle() const {
    const auto visibility = static_cast<HandleVisibility>(stored("HandleVisibility"_name).code());
    if (visibility == HandleVisibility::on) return true;
    if (visibility == HandleVisibility::callback && callbackObject()) return true;
    return graphicsRoot() && graphicsRoot()->stored("ShowHiddenHandles"_name).isOn();
}

std::span<const GraphicsObject::Default> GraphicsObject::defaults() const {
    return defaults_ ? std::span<const Default>(*defaults_) : std::span<const Default>();
}

void GraphicsObject::setDefaults(std::vector<Default> defaults) {
    requireNotDeleted();
    // The era advances only when the object starts or stops being a holder. Going from one entry
    // to two changes nothing that was remembered, because the memory points to the object and not
    // to its list.
    if (defaults.empty() != !defaults_) ++defaultsEra();
    // An empty list is kept as null, since nearestDefaultsHolder() takes any non-null list as a
    // holder.
    defaults_ = defaults.empty() ? nullptr : std::make_unique<std::vector<Default>>(std::move(defaults));
}

// Climbs until it meets a holder or an ancestor whose answer is of the current era, then writes
// the answer into each object passed on the way. If a line has searched up through its axes, a
// second line in those axes stops after one step. Null is remembered as well, meaning that no
// holder exists above.
const GraphicsObject* GraphicsObject::nearestDefaultsHolder() const {
    const std::uint64_t era = defaultsEra();
    const GraphicsObject* holder = nullptr;
    const GraphicsObject* reached = this;
    for (; reached; reached = reached->parent_) {
        if (reached->defaults_) {
            holder = reached;
            break;
        }
        if (reached->defaultsHolderEra_ == era) {
            holder = reached->defaultsHolder_;
            break;
        }
    }
    for (const GraphicsObject* walked = this; walked != reached; walked = walked->parent_) {
        walked->defaultsHolder_ = holder;
        walked->defaultsHolderEra_ = era;
    }
    return holder;
}

std::vector<const GraphicsObject*> GraphicsObject::defaultsHolders() const {
    std::vector<const GraphicsObject*> holders;
    // Jumps from holder to holder, restarting at the parent of each, so that objects without
    // defaults in between are skipped.
    for (const GraphicsObject* holder = nearestDefaultsHolder(); holder;
         holder = holder->parent_ ? holder->parent_->nearestDefaultsHolder() : nullptr) {
        holders.push_back(holder);
    }
    return holders;
}

void GraphicsObject::inheritDefaults() {
    // Setters may run listeners, so the values are gathered before any is set.
    if (!parent_) return;
    std::vector<Default> inherited;
    const COSInternedBase type = graphicsTypeOf(getClass());
    // Starts at the parent, because an object's own defaults are meant for those below it. Holders
    // come nearest first and a property already gathered is skipped: with a line width of 2 from
    // the axes and 1 from the root, the line gets 2.
    for (const GraphicsObject* holder : parent_->defaultsHolders()) {
        for (const Default& entry : holder->defaults()) {
            if (entry.type == type && !findSlot(entry.property) &&
                std::ranges::count(inherited, entry.property, &Default::property) == 0) {
                inherited.push_back(entry);
            }
        }
    }
    for (const Default& entry : inherited) {
        const COSPropInfo* property = findProperty(entry.property);
        // A listener run by an earlier setValue() may have deleted the object, so this is asked
        // again for each entry. The value goes through forward() once more, for the property as
        // this object's own class defines it.
        if (property && !isDeleted())
            setValue(*property, property->getDataType()->forward(entry.value, property));
    }
}

void GraphicsObject::resetProperties(bool (*outlives)(const COSInterface&, COSInternedBase)) {
    // The copies also keep the old values alive until the object is in order again.
    const std::vector<Slot> before(slots().begin(), slots().end());
    // Walks the copy, because forget() works on the object's own slots.
    for (const Slot& each : before) {
        if (!outlives(*this, each.name)) forget(each.name);
    }
    // Must follow the forgetting, since only properties without a slot take a default. Values that
    // were spared therefore stay.
    inheritDefaults();
}

void GraphicsObject::runCallback(COSInternedBase property, const mxArray* eventData) {
    // Not every graphics class has the callback properties, yet creation and deletion call this
    // for any object. It must run before the object counts as deleted, or "DeleteFcn" would be
    // passed over.
    if (isDeleted() || !getClass().findProperty(property)) return;
    const CrvCallback callback(stored(property));
    if (callback.isExecutable())
        callback.execute(Value(COSInterfacePtr(this)), eventData ? Value(eventData) : empty());
}

// An error in "DeleteFcn" becomes a warning, so that it cannot stop the deletion.
void GraphicsObject::doDestroy(Farewell farewell) {
    try {
        if (farewell == Farewell::withCallbacks) runCallback("DeleteFcn"_name);
    } catch (const std::exception& error) {
        warnOfFailedFarewell(error);
    }
}

// Gives the next child to delete, components included, and null when none is left. A deleted child
// that stayed linked would be handed out again and again.
COSInterfacePtr GraphicsObject::doNextPart(COSInterface* deleted) {
    // A child whose own callback began this deletion is still attached.
    if (deleted && asGraphics(*deleted).parent_ == this) asGraphics(*deleted).detach();
    return newestChild_;
}

void GraphicsObject::doFinishDestroy() {
    detach();
    destroy_handle(handle_);
    // Other objects may remember this one as their holder; the new era keeps them from following a
    // pointer to it.
    if (defaults_) ++defaultsEra();
    retire(std::move(defaults_));
}

GraphicsObject* asGraphics(const COSInterfacePtr& object) {
    return object && object->isA("corvana.graphics.Graphics"_name) ? &asGraphics(*object) : nullptr;
}

GraphicsObject* objectWithHandle(double handle) {
    graphics_util::HandleOwner* owner = handle2pointer(handle);
    // The table also holds owners of other kinds, so the kind must be known before the cast.
    const bool isGraphics = owner && owner->handleKind() == graphics_util::HandleOwner::Kind::graphicsObject;
    return isGraphics ? static_cast<GraphicsObject*>(owner) : nullptr;
}

GraphicsObject* objectNamedBy(const mxArray* array) {
    if (!array || !mxIsScalar(array)) return nullptr;
    // Numbers need no test for deletion here, because doFinishDestroy() gives up the handle. An
    // object array can still refer to a deleted object, hence the test below.
    if (mxIsPlainDouble(array)) return objectWithHandle(mxGetScalar(array));
    GraphicsObject* object = asGraphics(omGetArrayElement(array, 0));
    return object && !object->isDeleted() ? object : nullptr;
}

GraphicsObject* enclosing(GraphicsObject* object, COSInternedBase className) {
    while (object && !object->isA(className)) object = object->parent();
    return object;
}

ArrayPtr graphicsColumn(std::span<const COSInterfacePtr> objects) {
    const COSInternedBase placeholder = "corvana.graphics.GraphicsPlaceholder"_name;
    return objects.empty() ? omCreateZOBJEmpty(placeholder) : omCreateZOBJColumn(objects, placeholder);
}

}  // namespace corvana

COSInterfacePtr vqutils::getAncestor(const COSInterfacePtr& object, const COSClass* ancestorClass,
                                     bool includeSelf) {
    corvana::GraphicsObject* start = corvana::asGraphics(object);
    if (!start || !ancestorClass) return {};
    // Without includeSelf the search starts at the parent, which may be null; enclosing() then
    // returns null.
    return corvana::enclosing(includeSelf ? start : start->parent(), ancestorClass->getInternedName());
}

const vqdatatypes::typemap::TypeMap& vqdatatypes::typemap::getMergedObjectAndUIComponentTypeMap() {
    return corvana::processWide<corvana::GraphicsTypes>().classesOfType;
}
