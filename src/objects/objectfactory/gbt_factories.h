// The factory bases for what lives outside axes: figures and user-interface components.
#pragma once

#include "bridge/handles.h"
#include "objects/objectfactory/object_factory.h"

namespace vqbuiltins::gbtobjectfactory {

/// The one convenience argument, if any, is the parent; the default is the current figure.
class GBTObjectFactory : public objectfactory::VQObjectFactory {
public:
    GBTObjectFactory(std::string package, std::string name);

protected:
    void doConvertArgumentsToPVPairsList(const objectfactory::ArgumentList& args, std::size_t count) override;
    Crvprotected_mxArray doGetDefaultParent() override;
};

/// For factories that have an error of their own for a parent argument that is no object.
template <class InvalidParent>
void checkParentArgument(const objectfactory::ArgumentList& args, std::size_t count) {
    if (count == 1 && !arrayToGraphicsObject(args.front().get())) raiseError<InvalidParent>();
}

/// Raises the object's figure, and makes the object its current one, with the focus.
void ensureParentedToFigure(const zobj::COSInterfacePtr& object);

}  // namespace vqbuiltins::gbtobjectfactory

namespace vqbuiltins::gbtuitabfactory {

/// The default parent is a tab group of the current figure, made if there is none.
class GBTUITabFactory : public gbtobjectfactory::GBTObjectFactory {
public:
    using GBTObjectFactory::GBTObjectFactory;

protected:
    void doConvertArgumentsToPVPairsList(const objectfactory::ArgumentList& args, std::size_t count) override;
    Crvprotected_mxArray doGetDefaultParent() override;
};

}  // namespace vqbuiltins::gbtuitabfactory

namespace vqbuiltins::gbtuitoolfactory {

/// The default parent is a toolbar of the current figure, made if there is none.
class GBTUIToolFactory : public gbtobjectfactory::GBTObjectFactory {
public:
    using GBTObjectFactory::GBTObjectFactory;

protected:
    Crvprotected_mxArray doGetDefaultParent() override;
};

}  // namespace vqbuiltins::gbtuitoolfactory
