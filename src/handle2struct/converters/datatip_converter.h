#pragma once

#include "handle2struct/converter.h"

namespace vqbuiltins::handle2struct {

/// A data tip is written among its figure's records, never as an element. The elements of old files create
/// no object either: their values go to the host's data-cursor manager once all objects exist.
class PointDataTipStructConverter final : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

    void restoreBehaviorsAndAnnotations() override;

private:
    bool keepProperty(std::string_view name, const Value& value) override;
    bool isSerializable() override;
    COSInterfacePtr createObject(const COSInterfacePtr& parentObject, bool topLevel) override;

    COSInterfacePtr figure;
    Value updateFcn;
    Value host;
    Value position;
    Value orientation;
};

}  // namespace vqbuiltins::handle2struct
