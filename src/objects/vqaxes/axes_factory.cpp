// The axes and polaraxes builtins, which create an axes or make one current.
#include <corvana/datatypes.h>

#include "bridge/external_call_adapter.h"
#include "bridge/handles.h"
#include "bridge/properties.h"
#include "objects/creation_messages.h"
#include "objects/current_objects.h"
#include "objects/objectfactory/object_factory.h"

using namespace vqbuiltins::objectfactory;
using zobj::COSInterfacePtr;

namespace vqbuiltins::axesfactory {
namespace {

using IncorrectAxesArgs = Message<"CORVANA:vqbuiltins", "incorrect_axes_args">;
using CannotBeCurrentAxes = Message<"CORVANA:vq:axes", "CannotBeCurrentAxes", Text>;
using BadAxesHandle = Message<"CORVANA:vq:axes", "BadAxesHandle">;

bool isAxesOrChartClass(const zobj::COSClass& objectClass) {
    return objectClass.isA("corvana.graphics.axis.AbstractAxes"_name) ||
           objectClass.isA("corvana.graphics.chart.Chart"_name);
}

bool isAxesOrChart(const COSInterfacePtr& object) {
    return isLiveObject(object) && isAxesOrChartClass(object->getClass());
}

COSInterfacePtr getContainingFigure(const COSInterfacePtr& object) {
    return object->findProperty("Parent"_name) ? getExternalCallAdapter().getParentFigure(object) : nullptr;
}

void setFigureCurrentAxes(const COSInterfacePtr& axes) {
    if (!axes) return;
    writeProperty(getContainingFigure(axes), "CurrentAxes"_name,
                  graphics::datatype::HandleOrEmpty(axes).value());
}

/// This brings the object in front of its siblings.
void reattachToParent(const COSInterfacePtr& object) {
    const zobj::COSValue parent = readProperty(object, "Parent"_name);
    // A parent that is being deleted would not take the object back.
    if (parent.object() && !isLiveObject(parent.object())) return;
    writeProperty(object, "Parent"_name, {});
    writeProperty(object, "Parent"_name, parent);
}

class VQAxesFactory : public VQObjectFactory {
public:
    VQAxesFactory() : VQAxesFactory("Axes") {}

protected:
    explicit VQAxesFactory(std::string name) : VQObjectFactory("corvana.graphics.axis", std::move(name)) {}

private:
    void doConvertArgumentsToPVPairsList(const ArgumentList& args, std::size_t count) override {
        if (count == 0) return;
        if (count == 1) setSelectExisting();
        if (args.size() > 1) raiseError<IncorrectAxesArgs>();
    }

    Crvprotected_mxArray doGetDefaultParent() override { return getOrCreateCurrentFigure(); }

    /// A leading axes or chart is there to be selected.
    bool doIsParentArgument(const Crvprotected_mxArray& candidate) override {
        return VQObjectFactory::doIsParentArgument(candidate) &&
               !isAxesOrChartClass(*zobj::COSClass::getClass(omGetCOSClassID(candidate.get())));
    }
};

class VQPolarAxesFactory final : public VQAxesFactory {
public:
    VQPolarAxesFactory() : VQAxesFactory("PolarAxes") {}
};

void selectAxes(const COSInterfacePtr& object) {
    if (!isLiveObject(object)) raiseError<BadAxesHandle>();
    if (!isAxesOrChart(object)) raiseError<CannotBeCurrentAxes>(object->getClass().getName());

    reattachToParent(object);
    const COSInterfacePtr figure = getExternalCallAdapter().getParentFigure(object);
    if (!figure) raiseError<ObjectIsNotParentedToAFigure>();
    getExternalCallAdapter().makeCurrentAndRaise(figure);
    setFigureCurrentAxes(object);
}

void createOrSelectAxes(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[], VQAxesFactory&& factory,
                        bool polar) {
    checkArgumentCounts(nlhs, 1, nrhs, 0, unlimited);
    ArgumentList args = borrowArguments(nrhs, prhs);
    factory.processArguments(args);
    if (factory.getNumberOfObjects() == 0) {
        checkArgumentCounts(nlhs, 0, nrhs, 1, 1);
        return selectAxes(arrayToGraphicsObject(args.front().get()));
    }

    Crvprotected_mxArray axes = factory.createCurrentObject();
    setFigureCurrentAxes(arrayToGraphicsObject(axes.get()));
    if (polar) getExternalCallAdapter().addPolarAxesBehaviors(axes.get());
    storeIfRequested(nlhs, plhs, std::move(axes));
}

}  // namespace
}  // namespace vqbuiltins::axesfactory

using namespace vqbuiltins::axesfactory;

void createAxes(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    createOrSelectAxes(nlhs, plhs, nrhs, prhs, VQAxesFactory(), false);
}

void createPolarAxes(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    createOrSelectAxes(nlhs, plhs, nrhs, prhs, VQPolarAxesFactory(), true);
}
