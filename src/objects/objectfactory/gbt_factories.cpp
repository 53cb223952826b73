#include "objects/objectfactory/gbt_factories.h"

#include <corvana/event_queue.h>
#include <corvana/vqutils.h>

#include "bridge/external_call_adapter.h"
#include "bridge/properties.h"
#include "objects/creation_messages.h"
#include "objects/current_objects.h"

namespace vqbuiltins {
namespace {

using objectfactory::ArgumentList;

using InvalidArgs = Message<"CORVANA:vqbuiltins:object_creation", "InvalidArgs">;
using InvalidTabParent = Message<"CORVANA:uitab", "InvalidParent">;

/// The first of the children with visible handles that is of the class; else null.
zobj::COSInterfacePtr findChildOfClass(zobj::COSInternedBase className, const zobj::COSInterfacePtr& object) {
    const ArrayPtr children = vqutils::crxGet(object, "Children"_name);
    for (const zobj::COSInterfacePtr& child : omGetArrayElements(children.get())) {
        if (isInstanceOf(child, className)) return child;
    }
    return {};
}

ArrayPtr containerOfCurrentFigure(zobj::COSInternedBase className, Gateway& creator) {
    const zobj::COSInterfacePtr figure = omGetArrayElement(getOrCreateCurrentFigure().get(), 0);
    const zobj::COSInterfacePtr existing = findChildOfClass(className, figure);
    return existing ? omCreateZOBJScalar(existing) : callGateway(creator, {});
}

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

void ensureParentedToFigure(const zobj::COSInterfacePtr& object) {
    const zobj::COSInterfacePtr figure = getExternalCallAdapter().getParentFigure(object);
    if (!figure) raiseError<ObjectIsNotParentedToAFigure>();
    getExternalCallAdapter().makeCurrentAndRaise(figure);
    svWS_ProcessPendingEvents();
    if (!figure->isDeleted()) setCurrentObjectAndFocus(figure, object);
}

}  // namespace gbtobjectfactory

void gbtuitabfactory::GBTUITabFactory::doConvertArgumentsToPVPairsList(const ArgumentList& args,
                                                                       std::size_t count) {
    gbtobjectfactory::checkParentArgument<InvalidTabParent>(args, count);
    GBTObjectFactory::doConvertArgumentsToPVPairsList(args, count);
}

Crvprotected_mxArray gbtuitabfactory::GBTUITabFactory::doGetDefaultParent() {
    return containerOfCurrentFigure("corvana.ui.container.TabGroup"_name, createUitabgroup);
}

Crvprotected_mxArray gbtuitoolfactory::GBTUIToolFactory::doGetDefaultParent() {
    return containerOfCurrentFigure("corvana.ui.container.Toolbar"_name, createUitoolbar);
}

}  // namespace vqbuiltins
