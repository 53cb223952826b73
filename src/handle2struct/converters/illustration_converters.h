// Legends and colorbars, which the legacy form holds as axes of their own.
#pragma once

#include <algorithm>
#include <array>

#include "handle2struct/converter.h"

namespace vqbuiltins::handle2struct {

/// The first row whose `name` the text begins with, in any case; else null. Accepts any array, and null.
template <class Row, std::size_t Count>
const Row* findByPrefix(const Row (&table)[Count], const mxArray* text) {
    const std::string given = mxArrayToString(text).value_or("");
    const Row* found = std::ranges::find_if(
        table, [&given](const Row& row) { return utStartsWithIgnoringCase(given, row.name); });
    return found == std::end(table) ? nullptr : found;
}

/// What the two have in common.
class IllustrationStructConverter : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

protected:
    bool isSerializable() override;
    bool shouldIncludeProperty(const COSPropInfo& property) override;
    bool getPropertyValue(const COSPropInfo& property) override;
    /// Runs between the writing of "Location" and that of "Axes".
    virtual void whenLocationWritten(const Value& location) = 0;

    void loadChildren(const mxArray*, std::size_t) override {}
    bool shouldSaveBehaviors() override { return false; }
    bool shouldRestoreBehaviors() override { return false; }

    /// Null also when there is no such property.
    Value valueUnlessDefault(COSInternedBase name);
    void setPostDeserializeFcn(std::string_view function);
    void registerWithPeerAxes(bool inner);

private:
    void writeLocationGroup();

    bool locationWritten = false;
};

class LegendStructConverter final : public IllustrationStructConverter {
public:
    using IllustrationStructConverter::IllustrationStructConverter;

private:
    /// The legend's objects with a text for each.
    struct Entries {
        ObjectList objects;
        std::vector<Value> texts;
    };

    ObjectList getChildren() override { return {}; }
    void updateStandardPVPairs() override;
    bool shouldIncludeProperty(const COSPropInfo& property) override;
    bool getPropertyValue(const COSPropInfo& property) override;
    void whenLocationWritten(const Value& location) override;

    void observeLoadedProperty(const VQPropPair& entry) override;
    void setValueAndManualMode(const COSPropInfo* property, const VQPropPair& entry,
                               const Value& value) override;
    void postLoadFixup() override;
    const mxArray* heldField(std::string_view name) const;
    COSInterfacePtr findPeerAxes(const ObjectList& plotChildren);
    Entries resolvePlotChildren(const std::vector<Value>& texts);
    ObjectList getPlotChildrenFromHandles();
    ObjectList findPlotChildrenByDisplayName(const std::vector<Value>& texts);
    static Entries matchPlotChildrenToStrings(const ObjectList& objects, const std::vector<Value>& texts);
    void restoreEntries(const Entries& entries);

    bool isInside = true;
    Value heldApplicationData;
    Value heldString;
};

class ColorBarStructConverter final : public IllustrationStructConverter {
public:
    using IllustrationStructConverter::IllustrationStructConverter;

    enum class Placement { inside, outside, manual };
    enum Axis : std::size_t { x, y };

private:
    class ColorBarImageStructConverter;

    ObjectList getChildren() override;
    void updateStandardPVPairs() override;
    bool shouldIncludeProperty(const COSPropInfo& property) override;
    ConverterPtr createConverterFor(const COSInterfacePtr& child) override;
    void whenLocationWritten(const Value& location) override;
    void writeColorbarAxisProperties();

    bool keepProperty(std::string_view name, const Value& value) override;
    void setValueAndManualMode(const COSPropInfo* property, const VQPropPair& entry,
                               const Value& value) override;
    void postLoadFixup() override;
    /// Gives the location's legacy name; empty for a manual one.
    std::string_view setColorbarLocation(const mxArray* text);
    /// An inside location with the direction and ruler side of a manual one; empty when nothing tells them.
    std::string_view chooseManualLocation();
    void setLoadedText(std::string_view name, std::string_view text);
    Placement placement() const;

    /// The row of the colorbar's location in the table of locations; a new colorbar is east, outside.
    std::size_t locationIndex = 0;
    /// The axis along the colorbar, once it is known.
    std::optional<Axis> longAxis;
    /// The side to set after loading; empty where the location gives it.
    std::string_view rulerSide;

    /// Loaded values that are held back; the arrays have one for each axis.
    std::array<Value, 2> heldLimits, heldTicks, heldAxisLocations;
    Value heldOrientation;
    Value heldPosition;
    Value heldLocation;
};

}  // namespace vqbuiltins::handle2struct
