/*
 * Stands in for the adapter to the host in tests, so that code which depends on it can run without
 * graphics. Each override ignores its input and returns at once with null, zero or false, except
 * slice, which returns a real array. Nothing is remembered between calls. A derived adapter
 * overrides the calls that its test needs and inherits the rest.
 */
#pragma once

#include "bridge/external_call_adapter.h"

namespace vqbuiltins::test {

/// An adapter that touches nothing and gives empty results; a base for adapters that answer only a few calls.
class NullExternalCallAdapter : public ExternalCallAdapter {
public:
    ArrayPtr getCallbackObject() override { return {}; }
    zobj::COSInterfacePtr prepareAxes(zobj::COSInterface*, bool) override { return {}; }
    ArrayPtr newplot(const mxArray*) override { return {}; }
    ArrayPtr newplotImageWrapper(const mxArray*) override { return {}; }
    int configureAxes(mxInputs) override { return 0; }
    // Returns 0 without filling the output slots, so they keep whatever the caller put there.
    int makeNumeric(int, mxArray**, mxInputs) override { return 0; }
    int getRulersForChild(int, mxArray**, mxInputs) override { return 0; }
    // Writes neither size; a caller that reads them must have set them beforehand.
    void getSize(const mxArray*, std::size_t*, std::size_t*) override {}
    ArrayPtr getcolumn(mxInputs) override { return {}; }
    bool ishold(const mxArray*) override { return false; }
    ArrayPtr isvqhandleWithArgs(mxInputs) override { return {}; }
    ArrayPtr isvqhandleWithoutArgs(mxInputs) override { return {}; }
    ArrayPtr handleListener(mxInputs) override { return {}; }
    ArrayPtr addlistener(mxInputs) override { return {}; }
    ArrayPtr double2zobj(const mxArray*) override { return {}; }
    int addPolarAxesBehaviors(const mxArray*) override { return 0; }
    int setRulerLayerTop(const mxArray*) override { return 0; }
    void vq2gcv(int, mxArray**, int, const mxArray**) override {}
    // With no root, ShowHiddenHandlesGuard returns early from its constructor and changes no
    // property.
    zobj::COSInterfacePtr getRootInstance() override { return {}; }
    zobj::COSInterfacePtr getCurrentFigure() override { return {}; }
    zobj::COSInterfacePtr getCurrentAxes() override { return {}; }
    void requestFocus(const zobj::COSInterfacePtr&) override {}
    void makeCurrentAndRaise(const zobj::COSInterfacePtr&) override {}
    zobj::COSInterfacePtr getParentFigure(const zobj::COSInterfacePtr&) override { return {}; }
    void assignFigureNumber(const zobj::COSInterfacePtr&, int) override {}
    // Agrees with getFigureByNumber, which finds no figure: assignFigureNumber records nothing, so
    // a number stays free even after it was assigned.
    bool isFigureNumberAssigned(int) override { return false; }
    zobj::COSInterfacePtr getFigureByNumber(int) override { return {}; }
    zobj::COSInterfacePtr createDataSource(const mxArray*) override { return {}; }
    zobj::COSInterfacePtr createDataMap(const zobj::COSInterfacePtr&) override { return {}; }
    void addChannel(zobj::COSInterfacePtr&, std::string_view, const mxArray*) override {}
    // An empty 0-by-0 matrix instead of null, so the caller can use the result as an array.
    ArrayPtr slice(const zobj::COSInterfacePtr&, std::size_t) override { return mxCreateDoubleMatrix(0, 0); }
    ArrayPtr getData(const zobj::COSInterfacePtr&, const mxArray*) override { return {}; }
    ArrayPtr getVarNames(const zobj::COSInterfacePtr&, const mxArray*) override { return {}; }
    int tabularArgumentIndex(mxInputs) override { return 0; }
    std::size_t getNumObjects(const zobj::COSInterfacePtr&) override { return 0; }
};

}  // namespace vqbuiltins::test
