/*
 * Carries out the plot engine's operations on graphics objects through the host's class-object
 * calls. One ZOBJObjectSystem without data members serves all callers and is reached through
 * getObjectSystem(). Creation passes through requireClass(), which raises an error for an unknown
 * class, and writing goes through setProperty() under the public client. The questions about axes
 * rest on isLiveInstanceOf(), so null and deleted objects are sorted out there before a property
 * is read.
 */
#include "objects/plot/object_system.h"

#include <algorithm>
#include <optional>

#include <corvana/datatypes.h>
#include <corvana/series.h>
#include <corvana/vqutils.h>

#include "bridge/handles.h"
#include "bridge/properties.h"
#include "objects/creation_messages.h"
#include "objects/current_objects.h"

using corvana::concat;
using graphics::datatype::NextPlot;
using zobj::COSClass;
using zobj::COSInterfacePtr;

namespace vqbuiltins {
namespace {

/// Classes never go away, so only a failed lookup is repeated.
template <corvana::Literal Name>
const COSClass* cachedClass() {
    // Each Name has an instantiation, and so a pointer, of its own. It stays null until the lookup
    // succeeds.
    static const COSClass* found = nullptr;
    if (!found) found = COSClass::getClass(internName(Name.view()));
    return found;
}

// The order of the tests matters: a null object has no isDeleted() to call, and the class is asked
// only of an object that still exists.
bool isLiveInstanceOf(const COSInterfacePtr& object, const COSClass* objectClass) {
    return object && !object->isDeleted() && object->getClass().isA(objectClass);
}

// Checking here gives the caller an error that names the class, before construction or array
// creation is tried with it.
zobj::COSInternedBase requireClass(std::string_view package, std::string_view className) {
    const zobj::COSInternedBase name = qualifiedClassName(package, className);
    if (!COSClass::getClass(name)) throwError<ErrorFindingClass>(name.text());
    return name;
}

// Empty both for an object that is not a live axes and for an axes whose property gives no value.
// The callers decide what that means.
std::optional<NextPlot> nextPlotOf(const COSInterfacePtr& axes) {
    const zobj::COSValue value = isAxesObject(axes) ? readProperty(axes, "NextPlot"_name) : zobj::COSValue();
    return value ? std::optional(static_cast<NextPlot>(value.code())) : std::nullopt;
}

class ZOBJObjectSystem final : public ObjectSystem {
public:
    COSInterfacePtr createObject(std::string_view package, std::string_view className) override {
        const zobj::COSInternedBase name = requireClass(package, className);
        const ArrayPtr created = omConstructObjectWithClient(name, {}, COSGetPublicClient());
        // The class exists at this point, so a null result means that construction itself failed.
        if (!created) throwError<ErrorCreatingObject>(name.text());
        // Construction gives an array; the engine works with the one object in it.
        return omGetArrayElement(created.get(), 0);
    }

    void setProperty(const COSInterfacePtr& object, std::string_view name, const mxArray* value) override {
        setObjectProperty(object.get(), name, value, COSGetPublicClient());
    }

    void setParent(const COSInterfacePtr& object, const COSInterfacePtr& parent) override {
        setProperty(object, "Parent", corvana::Value(parent));
    }

    COSInterfacePtr getOrCreateCurrentAxes() override {
        return arrayToGraphicsObject(vqbuiltins::getOrCreateCurrentAxes().get());
    }

    ArrayPtr createObjectArray(std::string_view package, std::string_view className,
                               std::size_t count) override {
        return omCreateZOBJMatrix(count, 1, requireClass(package, className));
    }

    void setArrayElement(mxArray* array, std::size_t index, const COSInterfacePtr& object) override {
        omSetArrayElement(array, index, object);
    }

    bool isValid(const COSInterfacePtr& object) override { return object && !object->isDeleted(); }
    bool isAxes(const COSInterfacePtr& object) override { return isAxesObject(object); }

    bool isNextPlotCodeNonZero(const COSInterfacePtr& axes) override {
        // The default `add` makes an unknown state count as held, so the answer is false without
        // axes.
        return nextPlotOf(axes).value_or(NextPlot::add) != NextPlot::add;
    }

    bool isNextPlotCodeOneOrThree(const COSInterfacePtr& axes) override {
        const std::optional<NextPlot> nextPlot = nextPlotOf(axes);
        // An empty optional equals neither value, so without axes the answer is false here too.
        return nextPlot == NextPlot::replace || nextPlot == NextPlot::replaceAll;
    }

    // The prefix "Color" reads "ColorOrder" and "ColorOrderIndex". The index is at least 1, so a
    // stored 0 comes back as 1 and a caller may subtract one without wrapping round.
    ArrayPtr getOrderAndIndex(const COSInterfacePtr& axes, std::string_view prefix,
                              std::size_t* index) override {
        if (!isAxesObject(axes)) return mxCreateDoubleMatrix(0, 0);
        ArrayPtr order = readProperty(axes, internName(concat(prefix, "Order"))).toArray();
        const graphics::datatype::PositiveInteger position(
            readProperty(axes, internName(concat(prefix, "OrderIndex"))));
        *index = std::max<std::size_t>(position.getValue(), 1);
        return order ? std::move(order) : mxCreateDoubleMatrix(0, 0);
    }

    // The index is read back after the assignment to see whether one was taken: 3 gives false, 0
    // gives true. An object that does not use the orders gives false as well, so it never asks for
    // the axes' indices to be advanced.
    bool assignSeriesIndex(const COSInterfacePtr& object) override {
        const std::optional user = graphics::mixin::ColorOrderUser::of(object);
        if (!user) return false;
        user->assignSeriesIndex();
        return user->getSeriesIndex().getNumericValue() == 0U;
    }

    bool hasBoxProperty(const COSInterfacePtr& object) override {
        return isValid(object) && object->findProperty("Box"_name);
    }
};

}  // namespace

ObjectSystem* getObjectSystem() {
    // Made on the first call and kept until the program ends; callers must not delete the pointer
    // they get.
    static ZOBJObjectSystem instance;
    return &instance;
}

zobj::COSInternedBase qualifiedClassName(std::string_view package, std::string_view className) {
    // "corvana.graphics.primitive" and "Line" give "corvana.graphics.primitive.Line".
    return internName(concat(package, ".", className));
}

const COSClass* getAbstractAxesClass() { return cachedClass<"corvana.graphics.axis.AbstractAxes">(); }
const COSClass* getWorldGroupClass() { return cachedClass<"corvana.graphics.primitive.world.Group">(); }

bool isAxesObject(const COSInterfacePtr& object) { return isLiveInstanceOf(object, getAbstractAxesClass()); }

bool derivesFromCurrentAxesMixin(const COSInterfacePtr& object) {
    return isLiveInstanceOf(object, cachedClass<"corvana.graphics.mixin.CurrentAxes">());
}

COSInterfacePtr enclosingAxes(const COSInterfacePtr& object) {
    // An axes counts as its own enclosing axes, so ancestors are searched only for other objects.
    return isAxesObject(object) ? object : vqutils::getAncestor(object, getAbstractAxesClass(), true);
}

}  // namespace vqbuiltins
