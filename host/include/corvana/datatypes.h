// Typed views of graphics property values.
#pragma once

#include <string_view>

#include <corvana/zobj.h>

namespace graphics::datatype {

/// The value of a property that holds one graphics object or none.
class HandleOrEmpty {
public:
    explicit HandleOrEmpty(const zobj::COSInterfacePtr& object = {});
    explicit HandleOrEmpty(zobj::COSValue value) : value_(std::move(value)) {}

    /// Null when the value is empty.
    zobj::COSInterfacePtr getCOSReference() const { return value_.object(); }
    ArrayPtr getSharedObjectCopy() const { return value_.toArray(); }
    const zobj::COSValue& value() const { return value_; }

private:
    zobj::COSValue value_;
};

/// The on/off type's value.
zobj::COSValue onOffValue(bool on);

/// The codes of a mode companion.
enum class Mode { automatic = 0, manual = 1 };

/// The codes of an axes' "NextPlot".
enum class NextPlot { add = 0, replace = 1, replaceChildren = 2, replaceAll = 3 };

using DescriptionCallback = const char* (*)(const char* package);

/// Creates a package. The callbacks are called before this returns and are not kept.
void register_namespace(std::string_view package, DescriptionCallback description,
                        DescriptionCallback detailedDescription);

using PondrelObjectTest = bool (*)(const zobj::COSInterface* object);

/// The test for block-diagram objects; null while the block-diagram product has installed none.
PondrelObjectTest getIsCOSIDerivedFromPondrelObjectFcn();
void setIsCOSIDerivedFromPondrelObjectFcn(PondrelObjectTest test);

}  // namespace graphics::datatype

/// The value of a callback property: nothing, a function's name, a function handle, or a cell of a function
/// handle and further inputs.
class CrvCallback {
public:
    explicit CrvCallback(corvana::Value value) : value_(std::move(value)) {}

    bool isExecutable() const;

    /// Calls a function handle with the source and the event data first, and a name with no inputs. Meanwhile
    /// the source is the root's "CallbackObject". Errors pass through.
    void execute(const mxArray* source, const mxArray* eventData) const;

private:
    corvana::Value value_;
};
