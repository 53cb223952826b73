// Operations that block while events are processed, and the hooks of the function "waitfor".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <corvana/zobj.h>

namespace zobj {

class TerminatingCondition {
public:
    virtual ~TerminatingCondition() = default;
    virtual bool shouldTerminate() = 0;
};

class BlockingOperation {
public:
    virtual ~BlockingOperation() = default;

    /// Processes events until the condition holds; see services::svWS_ProcessEventsUntil.
    virtual void executeWaitLoop(TerminatingCondition& condition);
};

/// waitfor(object), waitfor(object, property) and waitfor(object, property, value).
class WaitForOpZobj : public BlockingOperation {
public:
    virtual void execute(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) = 0;

protected:
    /// Null unless the array is one object or the numeric handle of one.
    virtual COSInterfacePtr getObjectFromMatrix(const mxArray* array);
    /// Leaves alone what the inputs do not give. The value is borrowed from them.
    virtual void parseOptionalArguments(mxInputs inputs, std::string& propertyName, const mxArray*& value);
};

/// Holds once the object is being deleted. With a property name, it also holds once the property has the
/// value or, when that is null, once the property has changed.
class WaitforTerminatingConditionZobj : public TerminatingCondition {
public:
    using PropertyLookup = std::function<const COSPropInfo*(const COSInterfacePtr&, const std::string&)>;

    /// Raises when the lookup finds no property, or the property cannot take the value.
    WaitforTerminatingConditionZobj(COSInterfacePtr object, const std::string& propertyName,
                                    const mxArray* value, const PropertyLookup& lookup);

    bool shouldTerminate() override;

private:
    COSInterfacePtr object_;
    const COSPropInfo* property_ = nullptr;
    COSValue comparison_;
    bool waitForEqual_;
};

/// A plain function, so that the host keeps nothing of a library but this address.
using WaitForImpl = void (*)(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

/// "waitfor" gives objects of this system and their numeric handles to the second, all else to the first.
void registerWaitForImpl_Legacy(WaitForImpl implementation);
void registerWaitForImpl_VQ(WaitForImpl implementation);

/// Does nothing. A library leaves it behind in both hooks when it is unloaded.
void ignoreWaitFor(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

}  // namespace zobj

/// Records the presses in a figure for as long as it lives.
class FigureButtonPressedObserver {
public:
    explicit FigureButtonPressedObserver(zobj::COSInterfacePtr figure);
    FigureButtonPressedObserver(const FigureButtonPressedObserver&) = delete;
    FigureButtonPressedObserver& operator=(const FigureButtonPressedObserver&) = delete;
    virtual ~FigureButtonPressedObserver();

    struct Presses {
        bool button = false;
        bool key = false;
        /// These two describe the last key, until one comes that is neither.
        bool keyIsModifier = false;
        bool keyIsMenuShortcut = false;
    };

    const zobj::COSInterfacePtr& figure() const { return figure_; }
    const Presses& presses() const { return presses_; }

private:
    virtual bool observesOnlyKeys() const = 0;

    zobj::COSInterfacePtr figure_;
    Presses presses_;
    std::vector<std::shared_ptr<zobj::COSListener>> listeners_;
};
