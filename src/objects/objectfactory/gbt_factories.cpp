#include "objects/objectfactory/gbt_factories.h"

#include <corvana/vqutils.h>

#include "bridge/external_call_adapter.h"
#include "bridge/properties.h"
#include "objects/creation_messages.h"
#include "objects/current_objects.h"

namespace vqbuiltins {
namespace {

using objectfactory::ArgumentList;

using InvalidArgs = Message<"CORVANA:vqbuiltins:object_creation", "InvalidArgs">;

}  // namespace

namespace gbtobjectfactory {

GBTObjectFactory::GBTObjectFactory(std::string package, std::string name)
    : VQObjectFactory(std::move(package), std::move(name)) {
    acceptLeadingParent = false;
}

void GBTObjectFactory::doConvertArgumentsToPVPairsList(const ArgumentList& args, std::size_t count) {
    if (count == 0) return;
    if (count > 1) raiseError<InvalidArgs>();
    checkParentArgument<InvalidConvenienceArgHandle>(args, count);
    setPropertyListForCurrentObject({mxCreateString("Parent"), args.front()});
}

Crvprotected_mxArray GBTObjectFactory::doGetDefaultParent() { return getOrCreateCurrentFigure(); }

}  // namespace gbtobjectfactory

}  // namespace vqbuiltins
