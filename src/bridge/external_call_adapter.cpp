/*
 * Forwards the adapter's operations to host functions by name, to methods and properties of host
 * objects, and to the figure services. The small helpers at the top make these calls and unwrap
 * their results, so that an operation mostly picks a target and packs its inputs. The adapter
 * itself lives in the virtual machine's storage under a slot id that the library obtains once.
 * Looking it up creates the default one when the slot is empty, and replacing it erases the old
 * one before the new one is inserted. The storage owns the adapter and gets a deleter together
 * with the pointer.
 */
#include "bridge/external_call_adapter.h"

#include <algorithm>

#include <corvana/datatypes.h>
#include <corvana/figure_interface.h>
#include <corvana/interpreter.h>
#include <corvana/usm.h>
#include <corvana/vqutils.h>

#include "bridge/frame.h"
#include "bridge/properties.h"

using corvana::Value;
using graphics::datatype::HandleOrEmpty;
using zobj::COSInterfacePtr;

namespace vqbuiltins {
namespace {

/// Truncates; what is no count at all gives 0.
std::size_t toCount(const mxArray* array) {
    // An array of another class, such as an int32 5, gives 0 as well, not 5.
    if (!array || !mxIsDouble(array) || mxIsEmpty(array)) return 0;
    const double value = mxGetScalar(array);
    // The range is tested before the cast, because converting a double that does not fit is
    // undefined. So 2.9 gives 2, while -1, infinity and NaN give 0; NaN fails the first
    // comparison.
    return value >= 0 && value < 0x1p63 ? static_cast<std::size_t>(value) : 0;
}

// A null input becomes an empty input list, so the host function sees no argument rather than a
// null one.
ArrayPtr callWithOptionalInput(std::string_view function, const mxArray* input) {
    return inCallForResult(function, mxInputs(&input, input ? 1 : 0));
}

// Returns the host call's status. More inputs than an int can count throw before the call is made.
int callForOutputs(std::string_view function, int nlhs, mxArray** plhs, mxInputs inputs) {
    return inCallFcn(nlhs, plhs, checkedSizeToInt(inputs.size()), inputs.data(), function);
}

// The constructor's result arrives as an array, and its first element is the new object. The
// temporary array lives until that element has been taken out.
COSInterfacePtr construct(zobj::COSInternedBase className, const mxArray* argument) {
    return omGetArrayElement(omConstructObjectWithClient(className, {argument}, COSGetPublicClient()).get(),
                             0);
}

// Asks for exactly one output and hands its ownership to the caller.
ArrayPtr callMethod(zobj::COSInternedBase className, zobj::COSInternedBase method, mxInputs inputs) {
    corvana::Outputs<> output;
    omCallMethod(className, method, COSGetPublicClient(), 1, output.slots(), inputs);
    return output.take();
}

// Calls the method through the name of the object's class, with the object as first input. A null
// object gives null without any call.
ArrayPtr askObject(const COSInterfacePtr& object, zobj::COSInternedBase method, const mxArray* argument) {
    return object ? callMethod(object->getClass().getInternedName(), method, {Value(object), argument})
                  : nullptr;
}

// Null, an array that is no cell array and an empty cell array all give null, so getData can pass
// on what askObject returned without looking at it.
ArrayPtr firstCell(const ArrayPtr& cells) {
    if (!cells || !mxIsCell(cells.get()) || mxIsEmpty(cells.get())) return nullptr;
    return Value(mxGetCell(cells.get(), 0)).toArray();
}

// Asks with isA, so classes derived from "tabular" count too. Null, or an array whose class is not
// found, is not tabular.
bool isTabular(const mxArray* array) {
    const zobj::COSClass* arrayClass = array ? zobj::COSClass::getClass(omGetCOSClassID(array)) : nullptr;
    return arrayClass && arrayClass->isA("tabular"_name);
}

/// A figure that belongs to the editor stays as it is, unless someone has set its visibility.
bool shouldShow(const COSInterfacePtr& figure) {
    using graphics::datatype::Mode;
    // Without EDITOR_APPDATA the answer is yes and VisibleMode is not read. With it, only the
    // manual mode gives yes.
    return !figure->findProperty("EDITOR_APPDATA"_name) ||
           static_cast<Mode>(readProperty(figure, "VisibleMode"_name).code()) == Mode::manual;
}

// Holds no state: the root, the current figure and the current axes are looked up again at each
// call, so user code may change them in between.
class ExternalCallAdapterDefault final : public ExternalCallAdapter {
public:
    ArrayPtr getCallbackObject() override {
        return inCallForResult("get", {Value(0), Value("CallbackObject")});
    }

    COSInterfacePtr prepareAxes(zobj::COSInterface* parent, bool flag) override {
        // The host function takes three inputs in either case. Without a parent the first is false
        // and a 0-by-0 double fills the third place.
        const ArrayPtr target = parent ? zobj::array::create(parent) : mxCreateDoubleMatrix(0, 0);
        const ArrayPtr axes = inCallForResult("corvana.graphics.chart.internal.inputparsingutils.prepareAxes",
                                              {Value(parent != nullptr), Value(flag), target.get()});
        return axes && mxIsScalar(axes.get()) ? omGetArrayElement(axes.get(), 0) : COSInterfacePtr();
    }

    ArrayPtr newplot(const mxArray* axes) override { return callWithOptionalInput("newplot", axes); }

    ArrayPtr newplotImageWrapper(const mxArray* axes) override {
        return callWithOptionalInput("corvana.graphics.internal.newplotimagewrapper", axes);
    }

    int configureAxes(mxInputs inputs) override {
        return inCallForEffect("corvana.graphics.internal.configureAxes", inputs);
    }

    int makeNumeric(int nlhs, mxArray** plhs, mxInputs inputs) override {
        return callForOutputs("corvana.graphics.internal.makeNumeric", nlhs, plhs, inputs);
    }

    int getRulersForChild(int nlhs, mxArray** plhs, mxInputs inputs) override {
        return callForOutputs("corvana.graphics.internal.getRulersForChild", nlhs, plhs, inputs);
    }

    void getSize(const mxArray* array, std::size_t* rows, std::size_t* columns) override {
        if (!omIsZOBJ(array)) {
            *rows = mxGetM(array);
            *columns = mxGetN(array);
            return;
        }
        *rows = *columns = 0;
        // Both counts are already 0 here, so an output that is missing or not scalar leaves its
        // count at 0. The answers come from the host and may have any class, which is why they
        // pass through toCount.
        corvana::Outputs<2> size;
        callForOutputs("size", 2, size.slots(), {Value(array)});
        if (size[0] && mxIsScalar(size[0])) *rows = toCount(size[0]);
        if (size[1] && mxIsScalar(size[1])) *columns = toCount(size[1]);
    }

    ArrayPtr getcolumn(mxInputs inputs) override { return inCallForResult("getcolumn", inputs); }
    bool ishold(const mxArray* axes) override {
        // Anything but a single logical true counts as no, a numeric 1 included.
        return mxIsLogicalScalarTrue(inCallForResult("ishold", {axes}).get());
    }
    ArrayPtr isvqhandleWithArgs(mxInputs inputs) override {
        return inCallForResult("isvqhandlewithargs", inputs);
    }
    ArrayPtr isvqhandleWithoutArgs(mxInputs inputs) override {
        return inCallForResult("isvqhandlewoargs", inputs);
    }
    ArrayPtr handleListener(mxInputs inputs) override { return inCallForResult("handle.listener", inputs); }
    ArrayPtr addlistener(mxInputs inputs) override { return inCallForResult("addlistener", inputs); }
    ArrayPtr double2zobj(const mxArray* handle) override { return inCallForResult("double2zobj", {handle}); }

    int addPolarAxesBehaviors(const mxArray* axes) override {
        return inCallForEffect("corvana.graphics.internal.addPolarAxesBehaviors", {axes});
    }

    int setRulerLayerTop(const mxArray* axes) override {
        return inCallForEffect("corvana.graphics.internal.setRulerLayerTop", {axes});
    }

    void vq2gcv(int nlhs, mxArray** plhs, int nrhs, const mxArray** prhs) override {
        vq2gcvWrapper_internal(nlhs, plhs, nrhs, prhs);
    }

    COSInterfacePtr getRootInstance() override { return vqutils::RootInstance::getRootInstance(); }

    COSInterfacePtr getCurrentFigure() override {
        return HandleOrEmpty(readProperty(getRootInstance(), "CurrentFigure"_name)).getCOSReference();
    }

    // Starts from getCurrentFigure, so the answer follows the root's CurrentFigure at the time of
    // the call.
    COSInterfacePtr getCurrentAxes() override {
        return HandleOrEmpty(readProperty(getCurrentFigure(), "CurrentAxes"_name)).getCOSReference();
    }

    void requestFocus(const COSInterfacePtr& object) override {
        UIClientComponentInterface::requestFocus(object);
    }

    void makeCurrentAndRaise(const COSInterfacePtr& figure) override {
        // The root comes from the installed adapter, which need not be this one. Writing the
        // property may run user code that deletes the figure, hence the test that follows.
        writeProperty(getExternalCallAdapter().getRootInstance(), "CurrentFigure"_name,
                      HandleOrEmpty(figure).value());
        if (figure->isDeleted()) return;
        const bool show = shouldShow(figure);
        if (show) writeProperty(figure, "Visible"_name, graphics::datatype::onOffValue(true));
        // A figure that was just shown is taken as visible without reading the property back. One
        // that was left alone is raised only if it is already visible.
        const bool isVisible = show || readProperty(figure, "Visible"_name).isOn();
        // Setting Visible may have run user code as well, so deletion is tested a second time
        // before the figure is raised.
        if (isVisible && !figure->isDeleted()) UIFigureInterface::toFront(figure);
    }

    COSInterfacePtr getParentFigure(const COSInterfacePtr& object) override {
        return UIFigureInterface::getParentFigure(object);
    }

    void assignFigureNumber(const COSInterfacePtr& figure, int number) override {
        UIFigureInterface::assignNumber(figure, number);
    }

    bool isFigureNumberAssigned(int number) override { return UIFigureInterface::isNumberAssigned(number); }
    COSInterfacePtr getFigureByNumber(int number) override {
        return UIFigureInterface::getFigureByNumber(number);
    }

    COSInterfacePtr createDataSource(const mxArray* data) override {
        return construct("corvana.graphics.data.DataSource"_name, data);
    }

    COSInterfacePtr createDataMap(const COSInterfacePtr& dataSource) override {
        return construct("corvana.graphics.data.DataMap"_name, Value(dataSource));
    }

    // The method answers with a map instead of changing the one it was given, so the caller's
    // reference is replaced. If the call throws, `dataMap` still refers to the old map.
    void addChannel(COSInterfacePtr& dataMap, std::string_view channel, const mxArray* value) override {
        const ArrayPtr extended = callMethod("corvana.graphics.data.DataMap"_name, "addChannel"_name,
                                             {Value(dataMap), Value(channel), value});
        dataMap = omGetArrayElement(extended.get(), 0);
    }

    ArrayPtr slice(const COSInterfacePtr& dataSource, std::size_t index) override {
        // The host counts from 1, so index 0 asks for slice 1.
        return askObject(dataSource, "slice"_name, Value(index + 1));
    }

    ArrayPtr getData(const COSInterfacePtr& dataSource, const mxArray* argument) override {
        // The answer is expected in a cell array, of which only the first cell is used.
        return firstCell(askObject(dataSource, "getData"_name, argument));
    }

    ArrayPtr getVarNames(const COSInterfacePtr& dataSource, const mxArray* argument) override {
        // A null data source throws here, unlike in slice and getData, since getTextView refuses
        // null. The text view borrows from the temporary array, which lives until the new
        // character array has been made.
        return createCharArray(getTextView(askObject(dataSource, "getVarNames"_name, argument).get(), true));
    }

    // The first argument wins when both are tabular. With an axes first and a table second the
    // answer is 2; a table in third place is not found.
    int tabularArgumentIndex(mxInputs args) override {
        if (!args.empty() && isTabular(args[0])) return 1;
        return args.size() >= 2 && isTabular(args[1]) ? 2 : 0;
    }

    std::size_t getNumObjects(const COSInterfacePtr& object) override {
        return toCount(readProperty(object, "NumObjects"_name));
    }
};

using Storage = foundation::usm::Detail<foundation::usm::scope::Crvvm>;

/// The key of the adapter's slot in the virtual machine's storage.
class ExternalCallAdapterInstance {};

/// Takes the adapter out of the host's storage when the library is unloaded, since its code goes with it.
struct AdapterSlot {
    ~AdapterSlot() { Storage::erase(id); }

    // Fixed for the life of the slot, so the destructor erases the same entry that the functions
    // below work on.
    std::size_t id = Storage::getNextID(typeid(ExternalCallAdapterInstance));
};

std::size_t externalCallAdapterSlotId() {
    // Made on the first call and destroyed with the library's other statics; every later call
    // gives the same id.
    static const AdapterSlot slot;
    return slot.id;
}

// Passes ownership to the storage. The pointer is already an ExternalCallAdapter* when it turns
// into void*, so the deleter may cast it back to just that type, and the virtual destructor then
// reaches the derived class.
Storage::Entry toEntry(std::unique_ptr<ExternalCallAdapter> adapter) {
    return {adapter.release(), [](void* entry) { delete static_cast<ExternalCallAdapter*>(entry); }};
}

}  // namespace

ExternalCallAdapter& getExternalCallAdapter() {
    const std::size_t slot = externalCallAdapterSlotId();
    void* entry = Storage::find(slot);
    // The lookup comes first so that a default adapter is built only when the slot is empty.
    if (!entry) entry = Storage::findOrInsert(slot, toEntry(std::make_unique<ExternalCallAdapterDefault>()));
    return *static_cast<ExternalCallAdapter*>(entry);
}

// The slot is emptied first, then filled. A reference obtained before this call must not be used
// after it.
void setExternalCallAdapter(std::unique_ptr<ExternalCallAdapter> adapter) {
    eraseExternalCallAdapter();
    insertExternalCallAdapter(std::move(adapter));
}

bool eraseExternalCallAdapter() { return Storage::erase(externalCallAdapterSlotId()); }

ExternalCallAdapter& insertExternalCallAdapter(std::unique_ptr<ExternalCallAdapter> adapter) {
    return *static_cast<ExternalCallAdapter*>(
        Storage::insert(externalCallAdapterSlotId(), toEntry(std::move(adapter))));
}

}  // namespace vqbuiltins
