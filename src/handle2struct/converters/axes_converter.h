// An axes, whose title and labels travel as children, and the layout that legends and colorbars leave in it.
#pragma once

#include <array>

#include "handle2struct/converter.h"
#include "handle2struct/services.h"

namespace vqbuiltins::handle2struct {

class AxesStructConverter final : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

    void addProperty(VQPropMap& list, std::string_view name, Value value) override;
    void fillStructElement(mxArray* structure, std::size_t index, const HandleMap& handleMap) override;
    bool loadStructElement(const mxArray* structure, std::size_t index) override;
    void applyLoadedState(const HandleMap& handleMap) override;

    /// Records a legend or colorbar in the application data to be written, unless the axes was placed by
    /// hand.
    void addToLegendColorbarList(const COSInterfacePtr& illustration, bool inner);

private:
    bool isSerializable() override;
    void collectChildren() override;
    bool shouldIncludeProperty(const COSPropInfo& property) override;
    bool getPropertyValue(const COSPropInfo& property) override;
    Value skipAutoModeValue(const COSPropInfo& property) override;
    Value getPropertyIfMode(const COSPropInfo& mode, const Value& value) override;
    double addLabelChild(COSInternedBase label);

    ConverterPtr createChildConverter(const mxArray* structure, std::size_t index) override;
    bool keepProperty(std::string_view name, const Value& value) override;
    void createChildren() override;
    void postLoadFixup() override;
    bool isLabelChildIndex(std::size_t position) const;
    void resetLabelModes(COSInternedBase label);

    // In axes_layout.cpp
    void applyLoadedProperties(const HandleMap& handleMap) override;
    void writeLegendColorbarLayout();
    void undoOuterLayout();
    Value positionWithoutOuterLayout(const mxArray* originalInset) const;
    Value unitsOfLoadedPosition() const;
    Value convertUnits(const Value& rectangle, const Value& from, const Value& to) const;

    /// Where the title and the X, Y and Z labels are among the children, counted from 1; 0 or less for none.
    std::array<double, 4> labelIndices{};

    /// Loaded values that are held back until the layout is known.
    Value loadedPosition;
    Value loadedOuterPosition;
    Value loadedLooseInset;
    Value loadedApplicationData;
    Value loadedUnits;
    Value postDeserializeFcn;
};

class AxesStructConverterInterface : public ReplaceableService<AxesStructConverterInterface> {
public:
    /// Records a legend or colorbar with the converter of its "Axes", if that is in the tree of `converter`.
    virtual void registerWithAxes(VQStructConverter& converter, const COSInterfacePtr& illustration,
                                  bool inner) = 0;
};

AxesStructConverterInterface& getAxesStructConverterInterface();

}  // namespace vqbuiltins::handle2struct
