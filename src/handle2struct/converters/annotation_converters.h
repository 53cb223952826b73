// In the legacy form, annotation shapes live in an overlay element under their figure.
#pragma once

#include "handle2struct/converter.h"

namespace vqbuiltins::handle2struct {

/// Writes an annotation pane, with its children, as the overlay.
class AnnotationPaneStructConverter : public VQStructConverter {
public:
    explicit AnnotationPaneStructConverter(COSInterfacePtr pane)
        : VQStructConverter(std::move(pane), "scribe.scribeaxes") {}
};

/// The overlay for shapes that turn up among a figure's own children. It holds only those.
class ScribeAxesStructConverter final : public AnnotationPaneStructConverter {
public:
    using AnnotationPaneStructConverter::AnnotationPaneStructConverter;

private:
    void collectChildren() override {}
};

class AnnotationStructConverter : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

protected:
    VQStructConverter& resolveParentConverter(VQStructConverter& proposed) override;
};

class TextArrowStructConverter final : public AnnotationStructConverter {
public:
    using AnnotationStructConverter::AnnotationStructConverter;

private:
    Value getPropertyIfMode(const COSPropInfo& mode, const Value& value) override;
};

}  // namespace vqbuiltins::handle2struct
