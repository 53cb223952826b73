// The entry that the host calls after loading the library.
#include <memory>
#include <utility>

#include <boost/thread/once.hpp>

#include <corvana/class_builder.h>
#include <corvana/datatypes.h>
#include <corvana/vqutils.h>

#include "bridge/frame.h"

namespace vqbuiltins {
namespace {

class GraphicsDataTypeContainer final : public zobj::AbstractClassInfo {
public:
    std::string_view getName() const override { return "GraphicsDataTypeContainer"; }
    void define(zobj::ClassBuilder&) const override {}
    bool isAbstract() const override { return true; }
    bool isHidden() const override { return true; }
    bool isSealed() const override { return false; }
    bool isHandleCompatible() const override { return true; }
};

const char* noDescription(const char*) { return ""; }

void registerGraphicsDataTypeContainer() {
    const zobj::COSInternedBase package = "corvana.graphics.mixin.internal"_name;
    if (!zobj::COSPackage::getNamespace(package)) {
        graphics::datatype::register_namespace(package.text(), noDescription, noDescription);
    }
    zobj::COSPackage::getNamespace(package)->registerClass(std::make_unique<GraphicsDataTypeContainer>());
}

bool moduleInitialized = false;
boost::once_flag registrationOnce;

}  // namespace
}  // namespace vqbuiltins

void CRVInitialize_vqbuiltins() {
    using namespace vqbuiltins;
    CRVInitialize_vq_with_vqrc();
    // The flag is set first: a registration that fails is reported once and not tried again.
    if (std::exchange(moduleInitialized, true)) return;
    boost::call_once(registrationOnce, registerGraphicsDataTypeContainer);
}
