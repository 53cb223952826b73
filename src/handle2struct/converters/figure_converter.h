// A figure, with its legacy colours, its annotation overlay and the records of its data tips.
#pragma once

#include "handle2struct/converter.h"

namespace vqbuiltins::handle2struct {

class FigureStructConverter final : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

    /// The overlay's converter, made for the pane above the shape on first use; null without such a pane.
    VQStructConverter* getAnnotationPaneConverter(const COSInterfacePtr& shape);

    void addProperty(VQPropMap& list, std::string_view name, Value value) override;

private:
    friend void addDatatipToFigure(VQStructConverter&, const COSInterfacePtr&, const COSInterfacePtr&);
    friend void disableLegacyDatatipRestore(VQStructConverter&, const COSInterfacePtr&);

    bool shouldIncludeProperty(const COSPropInfo& property) override;
    bool acceptProperty(std::string_view name) override;
    Value skipAutoModeValue(const COSPropInfo& property) override;
    Value buildPropertiesStruct() override;

    bool keepProperty(std::string_view name, const Value& value) override;
    std::vector<std::string_view> getPropertiesToSetFirst() override;
    void observeLoadedProperty(const VQPropPair& entry) override;
    void postLoadFixup() override;

    Value withTargetsResolved(const mxArray* records);

    VQStructConverter* annotationPaneConverter = nullptr;
    Value loadedApplicationData;
    Value datatipUpdateFcn;
    ObjectList datatips;
    bool restoreLegacyDatatips = true;
};

// Both take any converter of the tree, and do nothing when the figure has no figure converter in it.

/// Has the tip written among the figure's records.
void addDatatipToFigure(VQStructConverter& converter, const COSInterfacePtr& figure,
                        const COSInterfacePtr& datatip);
/// Keeps the figure's records from being restored, when its tips come as elements of their own.
void disableLegacyDatatipRestore(VQStructConverter& converter, const COSInterfacePtr& figure);

}  // namespace vqbuiltins::handle2struct
