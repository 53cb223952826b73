// Contours, quivers and scatters, which the legacy form holds as groups of primitives. Reading has no quirks.
#pragma once

#include "handle2struct/converter.h"

namespace vqbuiltins::handle2struct {

class ContourStructConverter final : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

private:
    class ContourTextStructConverter;

    ObjectList getChildren() override;
    void updateStandardPVPairs() override;
    bool shouldIncludeProperty(const COSPropInfo& property) override;
    ConverterPtr createConverterFor(const COSInterfacePtr& child) override;
};

class QuiverStructConverter final : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

private:
    ObjectList getChildren() override;
};

/// The host gives the children as finished elements, which lack only their handles.
class ScatterStructConverter final : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

private:
    ObjectList getChildren() override { return {}; }
    void fillChildren(mxArray* structure, std::size_t index, const HandleMap& handleMap) override;
};

}  // namespace vqbuiltins::handle2struct
