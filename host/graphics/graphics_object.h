// The objects of the graphics tree, and how their classes are defined.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include <corvana/class_builder.h>
#include <corvana/handle_table.h>
#include <corvana/zobj.h>

namespace corvana {

/// The classes that others derive from.
namespace classes {

/// Has the methods of all graphics objects, and no properties.
inline constexpr std::string_view graphics = "corvana.graphics.Graphics";
/// Adds the properties of every object in the tree.
inline constexpr std::string_view treeNode = "corvana.graphics.internal.GraphicsCoreProperties";
/// A tree node that lives in an axes, a group or a transform.
inline constexpr std::string_view axesChild = "corvana.graphics.primitive.Data";
/// Mixins: holds axes children; holds axes; passes default values on.
inline constexpr std::string_view worldGroup = "corvana.graphics.primitive.world.Group";
inline constexpr std::string_view canvasHost = "corvana.ui.internal.mixin.CanvasHostMixin";
inline constexpr std::string_view defaultsHolder = "corvana.mixin.internal.DefaultFactoryPropHandler";
/// The mixin of figures and containers that has "SizeChangedFcn".
inline constexpr std::string_view resizable = "corvana.ui.internal.mixin.Resizable";

inline constexpr std::string_view root = "corvana.ui.Root";
inline constexpr std::string_view figure = "corvana.ui.Figure";
inline constexpr std::string_view contextMenu = "corvana.ui.container.ContextMenu";
inline constexpr std::string_view abstractAxes = "corvana.graphics.axis.AbstractAxes";

}  // namespace classes

/// Defines a class whose objects have this "Type", and enters it in the type map. Which parents it accepts is
/// the type of its property "Parent": `.changeType("Parent", types::objectOf({classes::figure}))`.
zobj::ClassBuilder defineGraphicsClass(std::string_view qualifiedName, std::string_view type,
                                       ListView<std::string_view> bases);

/// The "Type" of the class's objects; the null name when they have none.
zobj::COSInternedBase graphicsTypeOf(const zobj::COSClass& objectClass);

/// An object of a class derived from classes::graphics. A parent keeps its children alive.
class GraphicsObject : public zobj::COSInterface, public graphics_util::HandleOwner {
public:
    /// A value that objects of one type take when they are first placed below this one.
    struct Default {
        zobj::COSInternedBase type;
        zobj::COSInternedBase property;
        zobj::COSValue value;
    };

    explicit GraphicsObject(const zobj::COSClass& objectClass)
        : COSInterface(objectClass), HandleOwner(Kind::graphicsObject) {}

    /// The numeric handle. It still reads the same after deletion, but names nothing then.
    double handleNumber();
    /// Makes the handle a whole number; false when that is taken.
    bool claimHandleNumber(int number);
    /// Makes the handle one that is not whole.
    void dropHandleNumber();

    GraphicsObject* parent() const { return parent_; }
    /// Makes the object the newest child of `parent`, or of nobody. Raises for a cycle and for a parent that
    /// is being deleted; whether the parent is of the right kind is for the property "Parent" to check.
    void attachTo(GraphicsObject* parent);
    /// Makes the object the newest among its siblings.
    void moveToFront();

    /// For walks that run no callback or listener. Otherwise take a snapshot with children().
    GraphicsObject* newestChild() const { return newestChild_; }
    GraphicsObject* olderSibling() const { return olderSibling_; }

    enum class Listing { visibleHandles, all };
    /// Newest first. Components are not among them.
    std::vector<zobj::COSInterfacePtr> children(Listing listing) const;
    /// Whether "HandleVisibility" and the root's "ShowHiddenHandles" let the object be listed now.
    bool hasVisibleHandle() const;

    /// A component, such as an axes' title, has a parent and is deleted with it, but is never listed as a
    /// child.
    bool isComponent() const { return isComponent_; }
    void markAsComponent() { isComponent_ = true; }

    std::span<const Default> defaults() const;
    void setDefaults(std::vector<Default> defaults);
    /// The object and its ancestors that hold defaults, nearest first. Cheap however deep the tree is.
    std::vector<const GraphicsObject*> defaultsHolders() const;
    /// Takes the ancestors' defaults for all properties that the object has no value of its own for.
    void inheritDefaults();
    /// Forgets the values of the properties that `outlives` does not spare, then takes the defaults again.
    void resetProperties(bool (*outlives)(const zobj::COSInterface& object, zobj::COSInternedBase property));
    /// Keeps the object from taking defaults when it is first placed: a copy looks like its original.
    void forgoDefaults() { wasEverAttached_ = true; }

    /// Runs the callback that a property holds, if there is one.
    void runCallback(zobj::COSInternedBase property, const mxArray* eventData = nullptr);

protected:
    void doAnnounceCreation() override { runCallback("CreateFcn"_name); }
    void doDestroy(Farewell farewell) override;
    zobj::COSInterfacePtr doNextPart(zobj::COSInterface* deleted) override;
    void doFinishDestroy() override;

private:
    void link(GraphicsObject& parent) noexcept;
    void unlink() noexcept;
    /// Unlinks the object for good.
    void detach() noexcept;
    /// Before the object's parent changes: what the object and those below it inherit may change with it.
    void forgetAncestry() noexcept;
    /// The nearest of the object and its ancestors that holds defaults; null when none does.
    const GraphicsObject* nearestDefaultsHolder() const;

    bool isComponent_ = false;
    bool wasEverAttached_ = false;
    /// Handed out on first use, since most objects are never asked for their number.
    double handle_ = std::numeric_limits<double>::quiet_NaN();
    GraphicsObject* parent_ = nullptr;
    GraphicsObject* newestChild_ = nullptr;
    GraphicsObject* olderSibling_ = nullptr;
    GraphicsObject* newerSibling_ = nullptr;
    std::unique_ptr<std::vector<Default>> defaults_;
    /// What nearestDefaultsHolder() found, while no default has come or gone and no parent has changed since.
    mutable const GraphicsObject* defaultsHolder_ = nullptr;
    mutable std::uint64_t defaultsHolderEra_ = 0;
};

/// Null for null and for an object that is no graphics object.
GraphicsObject* asGraphics(const zobj::COSInterfacePtr& object);
/// For getters and setters of graphics classes.
inline GraphicsObject& asGraphics(zobj::COSInterface& object) { return static_cast<GraphicsObject&>(object); }

/// A component without a "Type", such as a canvas. Searches and copies pass it over.
inline bool isInternalNode(const GraphicsObject& object) {
    return object.isComponent() && !graphicsTypeOf(object.getClass());
}

/// Null when the number names no graphics object.
GraphicsObject* objectWithHandle(double handle);

/// The live graphics object that a scalar object array or numeric handle names; else null.
GraphicsObject* objectNamedBy(const mxArray* array);

/// The nearest of the object and its ancestors that is of the class; else null. Accepts null.
GraphicsObject* enclosing(GraphicsObject* object, zobj::COSInternedBase className);

/// A column of the objects; a 0-by-0 placeholder array without any.
ArrayPtr graphicsColumn(std::span<const zobj::COSInterfacePtr> objects);

/// Null until the graphics library is started.
GraphicsObject* graphicsRoot();

}  // namespace corvana
