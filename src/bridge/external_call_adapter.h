// The one way from the builtins to host-language functions, figure services and data sources.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include <corvana/zobj.h>

namespace vqbuiltins {

/// Host errors pass through. Any operation may run user code, and that may call builtins again.
class ExternalCallAdapter {
public:
    virtual ~ExternalCallAdapter() = default;

    // Host-language functions
    virtual ArrayPtr getCallbackObject() = 0;
    /// Null unless the host gives exactly one object. `parent` may be null.
    virtual zobj::COSInterfacePtr prepareAxes(zobj::COSInterface* parent, bool flag) = 0;
    /// These two accept null.
    virtual ArrayPtr newplot(const mxArray* axes) = 0;
    virtual ArrayPtr newplotImageWrapper(const mxArray* axes) = 0;
    virtual int configureAxes(mxInputs inputs) = 0;
    virtual int makeNumeric(int nlhs, mxArray** plhs, mxInputs inputs) = 0;
    virtual int getRulersForChild(int nlhs, mxArray** plhs, mxInputs inputs) = 0;
    /// An object array is asked through the host's "size".
    virtual void getSize(const mxArray* array, std::size_t* rows, std::size_t* columns) = 0;
    virtual ArrayPtr getcolumn(mxInputs inputs) = 0;
    virtual bool ishold(const mxArray* axes) = 0;
    virtual ArrayPtr isvqhandleWithArgs(mxInputs inputs) = 0;
    virtual ArrayPtr isvqhandleWithoutArgs(mxInputs inputs) = 0;
    virtual ArrayPtr handleListener(mxInputs inputs) = 0;
    virtual ArrayPtr addlistener(mxInputs inputs) = 0;
    virtual ArrayPtr double2zobj(const mxArray* handle) = 0;
    virtual int addPolarAxesBehaviors(const mxArray* axes) = 0;
    virtual int setRulerLayerTop(const mxArray* axes) = 0;
    virtual void vq2gcv(int nlhs, mxArray** plhs, int nrhs, const mxArray** prhs) = 0;

    // The root and figures. Each reference may be null.
    virtual zobj::COSInterfacePtr getRootInstance() = 0;
    virtual zobj::COSInterfacePtr getCurrentFigure() = 0;
    virtual zobj::COSInterfacePtr getCurrentAxes() = 0;
    virtual void requestFocus(const zobj::COSInterfacePtr& object) = 0;
    virtual void makeCurrentAndRaise(const zobj::COSInterfacePtr& figure) = 0;
    virtual zobj::COSInterfacePtr getParentFigure(const zobj::COSInterfacePtr& object) = 0;
    virtual void assignFigureNumber(const zobj::COSInterfacePtr& figure, int number) = 0;
    virtual bool isFigureNumberAssigned(int number) = 0;
    virtual zobj::COSInterfacePtr getFigureByNumber(int number) = 0;

    // Tables
    virtual zobj::COSInterfacePtr createDataSource(const mxArray* data) = 0;
    virtual zobj::COSInterfacePtr createDataMap(const zobj::COSInterfacePtr& dataSource) = 0;
    /// Replaces `dataMap` by one that has the channel.
    virtual void addChannel(zobj::COSInterfacePtr& dataMap, std::string_view channel,
                            const mxArray* value) = 0;
    /// `index` counts from 0.
    virtual ArrayPtr slice(const zobj::COSInterfacePtr& dataSource, std::size_t index) = 0;
    virtual ArrayPtr getData(const zobj::COSInterfacePtr& dataSource, const mxArray* argument) = 0;
    virtual ArrayPtr getVarNames(const zobj::COSInterfacePtr& dataSource, const mxArray* argument) = 0;
    /// 1 or 2 when the first or second argument is a table or timetable, else 0.
    virtual int tabularArgumentIndex(mxInputs args) = 0;
    virtual std::size_t getNumObjects(const zobj::COSInterfacePtr& object) = 0;
};

/// The adapter of the current virtual machine; the default one is made on first use. Ask at each use, since
/// it can be replaced.
ExternalCallAdapter& getExternalCallAdapter();
void setExternalCallAdapter(std::unique_ptr<ExternalCallAdapter> adapter);
/// Whether there was one to erase.
bool eraseExternalCallAdapter();
ExternalCallAdapter& insertExternalCallAdapter(std::unique_ptr<ExternalCallAdapter> adapter);

}  // namespace vqbuiltins
