// Chart series. The legacy form describes each by primitives, which are written as its children.
#pragma once

#include "handle2struct/converter.h"

namespace vqbuiltins::handle2struct {

/// The primitives that a function of the charting package makes for a chart, in the function's order.
ObjectList makeLegacyChildren(std::string_view function, const COSInterfacePtr& chart);

/// A series that is rebuilt by plotting its data. Its legacy children are never read.
class SeriesStructConverter : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

protected:
    bool keepProperty(std::string_view name, const Value& value) override;
    void loadChildren(const mxArray*, std::size_t) override {}
    COSInterfacePtr createObject(const COSInterfacePtr& parentObject, bool topLevel) override;
    /// Null while the series cannot join a record yet.
    virtual SeriesInfoPtr getSeriesInfoFromParent(VQStructConverter& parentConverter) = 0;

    /// Has the parent write the series' baseline, unless it has written one.
    void addBaselineToParent();

private:
    Value xData;
    Value yData;
    SeriesInfoPtr record;
};

/// A series that is plotted together with its peers, and written with one patch.
class GroupedSeriesStructConverter : public SeriesStructConverter {
protected:
    /// `peersProperty` is the legacy property that has an element for each peer.
    GroupedSeriesStructConverter(COSInterfacePtr series, std::string_view peersProperty)
        : SeriesStructConverter(std::move(series)), peersName(peersProperty) {}

    ObjectList getChildren() override { return {object}; }
    bool getPropertyValue(const COSPropInfo& property) override;
    bool keepProperty(std::string_view name, const Value& value) override;

    double peerCount = 0;

private:
    std::string_view peersName;
};

class AreaStructConverter final : public GroupedSeriesStructConverter {
public:
    explicit AreaStructConverter(COSInterfacePtr area)
        : GroupedSeriesStructConverter(std::move(area), "AreaPeers") {}

private:
    class AreaPatchStructConverter;

    bool keepProperty(std::string_view name, const Value& value) override;
    ConverterPtr createConverterFor(const COSInterfacePtr& child) override;
    SeriesInfoPtr getSeriesInfoFromParent(VQStructConverter& parentConverter) override;
};

class BarStructConverter final : public GroupedSeriesStructConverter {
public:
    explicit BarStructConverter(COSInterfacePtr bar)
        : GroupedSeriesStructConverter(std::move(bar), "BarPeers") {}

private:
    class BarPatchStructConverter;

    bool getPropertyValue(const COSPropInfo& property) override;
    bool keepProperty(std::string_view name, const Value& value) override;
    ConverterPtr createConverterFor(const COSInterfacePtr& child) override;
    void addPeers() override { addBaselineToParent(); }
    SeriesInfoPtr getSeriesInfoFromParent(VQStructConverter& parentConverter) override;
};

class StairStructConverter final : public SeriesStructConverter {
public:
    using SeriesStructConverter::SeriesStructConverter;

private:
    ObjectList getChildren() override;
    SeriesInfoPtr getSeriesInfoFromParent(VQStructConverter& parentConverter) override {
        return parentConverter.createStairsSeriesInfo();
    }
};

class StemStructConverter final : public SeriesStructConverter {
public:
    using SeriesStructConverter::SeriesStructConverter;

private:
    void postLoadFixup() override;
    ObjectList getChildren() override;
    bool keepProperty(std::string_view name, const Value& value) override;
    void addPeers() override { addBaselineToParent(); }
    SeriesInfoPtr getSeriesInfoFromParent(VQStructConverter& parentConverter) override {
        return parentConverter.createStemSeriesInfo();
    }

    /// Held back until the baseline has its own properties.
    Value baseValue;
    Value showBaseLine;
};

class ErrorBarStructConverter final : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

private:
    ObjectList getChildren() override;
    bool shouldIncludeProperty(const COSPropInfo& property) override;
    bool getPropertyValue(const COSPropInfo& property) override;
    void setValueAndManualMode(const COSPropInfo* property, const VQPropPair& entry,
                               const Value& value) override;
};

/// The legacy form names a baseline by the direction it runs in, so "X" is the axes' "YBaseline".
class BaseLineStructConverter final : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

private:
    void updateStandardPVPairs() override;
    bool keepProperty(std::string_view name, const Value& value) override;
    COSInterfacePtr createObject(const COSInterfacePtr& parentObject, bool topLevel) override;

    bool isX = false;
};

class ConstantLineStructConverter final : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

private:
    bool getPropertyValue(const COSPropInfo& property) override;
    void setValueAndManualMode(const COSPropInfo* property, const VQPropPair& entry,
                               const Value& value) override;
};

}  // namespace vqbuiltins::handle2struct
