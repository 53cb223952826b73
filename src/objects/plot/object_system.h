// All that the plot engine does to graphics objects, and the class tests that it shares with the parsers.
#pragma once

#include <cstddef>
#include <string_view>

#include <corvana/zobj.h>

namespace vqbuiltins {

/// The tests answer false for a null or deleted object.
class ObjectSystem {
public:
    virtual ~ObjectSystem() = default;

    /// A new object without a parent.
    virtual zobj::COSInterfacePtr createObject(std::string_view package, std::string_view className) = 0;
    virtual void setProperty(const zobj::COSInterfacePtr& object, std::string_view name,
                             const mxArray* value) = 0;
    virtual void setParent(const zobj::COSInterfacePtr& object, const zobj::COSInterfacePtr& parent) = 0;
    virtual zobj::COSInterfacePtr getOrCreateCurrentAxes() = 0;

    /// A column whose elements are still to be set.
    virtual ArrayPtr createObjectArray(std::string_view package, std::string_view className,
                                       std::size_t count) = 0;
    virtual void setArrayElement(mxArray* array, std::size_t index, const zobj::COSInterfacePtr& object) = 0;

    virtual bool isValid(const zobj::COSInterfacePtr& object) = 0;
    virtual bool isAxes(const zobj::COSInterfacePtr& object) = 0;
    /// The axes are not held.
    virtual bool isNextPlotCodeNonZero(const zobj::COSInterfacePtr& axes) = 0;
    /// A new plot resets the axes' own properties too.
    virtual bool isNextPlotCodeOneOrThree(const zobj::COSInterfacePtr& axes) = 0;

    /// The axes' "<prefix>Order", and in `index` their "<prefix>OrderIndex", which counts from 1. Without
    /// axes, an empty array and an unchanged index.
    virtual ArrayPtr getOrderAndIndex(const zobj::COSInterfacePtr& axes, std::string_view prefix,
                                      std::size_t* index) = 0;
    /// Lets the object take its place in the orders. True when it could and yet took none, which leaves it to
    /// the caller to advance the axes' order indices.
    virtual bool assignSeriesIndex(const zobj::COSInterfacePtr& object) = 0;
    virtual bool hasBoxProperty(const zobj::COSInterfacePtr& object) = 0;
};

/// The one that works on the host's class-object system.
ObjectSystem* getObjectSystem();

zobj::COSInternedBase qualifiedClassName(std::string_view package, std::string_view className);

/// These two give null until the host has the class.
const zobj::COSClass* getAbstractAxesClass();
const zobj::COSClass* getWorldGroupClass();

/// Whether the object is an axes that is not deleted.
bool isAxesObject(const zobj::COSInterfacePtr& object);
/// Whether the object is live and can be prepared for a new plot.
bool derivesFromCurrentAxesMixin(const zobj::COSInterfacePtr& object);

/// The axes that the object is, or is in; else null.
zobj::COSInterfacePtr enclosingAxes(const zobj::COSInterfacePtr& object);

}  // namespace vqbuiltins
