// User-interface components.
#pragma once

#include "handle2struct/converter.h"

namespace vqbuiltins::handle2struct {

/// A toolbar tool's icon is written as bytes or as doubles.
class UIToolStructConverter : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

protected:
    Value skipAutoModeValue(const COSPropInfo& property) override;
};

/// So is a control's. Its style decides what its other properties mean, so that is set first.
class UIControlStructConverter : public UIToolStructConverter {
public:
    using UIToolStructConverter::UIToolStructConverter;

protected:
    std::vector<std::string_view> getPropertiesToSetFirst() override;
};

/// Drops the callback through which a legacy button group managed its buttons.
class UIButtonGroupItemStructConverter final : public UIControlStructConverter {
public:
    using UIControlStructConverter::UIControlStructConverter;

private:
    void setValueAndManualMode(const COSPropInfo* property, const VQPropPair& entry,
                               const Value& value) override;
};

class UIButtonGroupStructConverter final : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

private:
    ConverterPtr createConverterByClassName(std::string_view typeName) override;
};

/// "special" lists the handles of the objects that use the menu.
class UIContextMenuStructConverter final : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

    void fillStructElement(mxArray* structure, std::size_t index, const HandleMap& handleMap) override;
    void applyLoadedState(const HandleMap& handleMap) override;
    bool loadStructElement(const mxArray* structure, std::size_t index) override;

private:
    Value loadedUsers;
};

class UIGridContainerStructConverter final : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

private:
    Value skipAutoModeValue(const COSPropInfo& property) override;
};

/// Legacy tab groups and tabs were drawn by Java components, which are not loaded.
class TabbedStructConverter : public VQStructConverter {
public:
    using VQStructConverter::VQStructConverter;

protected:
    ConverterPtr createConverterByClassName(std::string_view typeName) override;
};

class UITabGroupStructConverter final : public TabbedStructConverter {
public:
    using TabbedStructConverter::TabbedStructConverter;

private:
    /// The tabs are stored last first.
    void appendChild(ConverterList& list, ConverterPtr child) override {
        list.insert(list.begin(), std::move(child));
    }
};

class UITabStructConverter final : public TabbedStructConverter {
public:
    using TabbedStructConverter::TabbedStructConverter;

private:
    bool keepProperty(std::string_view name, const Value& value) override;
};

}  // namespace vqbuiltins::handle2struct
