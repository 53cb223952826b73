// The converters that differ from the base in a rule or two: root, transform, text, patch and surface.
#pragma once

#include "handle2struct/converter.h"

namespace vqbuiltins::handle2struct {

/// Restores onto the one root that there is.
class RootStructConverter final : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

private:
    COSInterfacePtr createObject(const COSInterfacePtr& parentObject, bool topLevel) override;
};

/// For objects that the legacy form cannot express.
class EmptyStructConverter final : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

private:
    bool isSerializable() override { return false; }
};

class VQTransformStructConverter final : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

private:
    Value skipAutoModeValue(const COSPropInfo& property) override;
};

class TextStructConverter : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

protected:
    bool keepProperty(std::string_view name, const Value& value) override;
    bool isSerializableElement(const mxArray* structure, std::size_t index) override;
};

/// The legacy form has no face normals, and calls the mode of the vertex normals "NormalMode".
class SurfPatchStructConverter : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

    void addProperty(VQPropMap& list, std::string_view name, Value value) override;

protected:
    bool shouldIncludeProperty(const COSPropInfo& property) override;
    void setValueAndManualMode(const COSPropInfo* property, const VQPropPair& entry,
                               const Value& value) override;
};

class PatchStructConverter final : public SurfPatchStructConverter {
public:
    using SurfPatchStructConverter::SurfPatchStructConverter;

private:
    Value skipAutoModeValue(const COSPropInfo& property) override;
};

class SurfaceStructConverter final : public SurfPatchStructConverter {
public:
    using SurfPatchStructConverter::SurfPatchStructConverter;

private:
    Value skipAutoModeValue(const COSPropInfo& property) override;
};

}  // namespace vqbuiltins::handle2struct
