// The primitives that are made from property/value input alone.
#include "objects/objectfactory/object_factory.h"

namespace vqbuiltins::noopfactory {
namespace {

using CannotSpecifyConvenienceArg =
    Message<"CORVANA:vqbuiltins:object_creation", "CannotSpecifyConvenienceArg">;

// Adds no state and inherits the constructor, so one class serves several primitives: the name
// given on construction decides what is created.
class VQNOOPObjectFactory final : public objectfactory::VQObjectFactory {
public:
    using VQObjectFactory::VQObjectFactory;

private:
    void doConvertArgumentsToPVPairsList(const objectfactory::ArgumentList&, std::size_t count) override {
        // A single positional argument is an error. With none there is nothing to convert, and the
        // property/value input is left to the base class.
        if (count != 0) raiseError<CannotSpecifyConvenienceArg>();
    }
};

void createPrimitive(const char* className, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    // A new factory for each call, so no properties carry over from one object to the next.
    VQNOOPObjectFactory factory("corvana.graphics.primitive", className);
    objectfactory::runFactoryGateway(factory, nlhs, plhs, nrhs, prhs);
}

}  // namespace
}  // namespace vqbuiltins::noopfactory

using vqbuiltins::noopfactory::createPrimitive;

void createGroup(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    // The class name is all that differs between these entry points; inputs and output slots are
    // passed on unchanged.
    createPrimitive("Group", nlhs, plhs, nrhs, prhs);
}

void createLight(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    createPrimitive("Light", nlhs, plhs, nrhs, prhs);
}

void createRectangle(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    createPrimitive("Rectangle", nlhs, plhs, nrhs, prhs);
}

void createTransform(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    createPrimitive("Transform", nlhs, plhs, nrhs, prhs);
}
