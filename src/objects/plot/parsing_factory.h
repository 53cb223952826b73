#pragma once

#include <cstdint>
#include <string>

#include <vqbuiltins/plot_parser.h>

#include "objects/objectfactory/object_factory.h"

namespace vqbuiltins {

/// The base of the line and patch factories, which have a plot parser check and split their data. Unlike the
/// plot family, they add to the axes as these are.
class ParsingFactory : public objectfactory::VQObjectFactory {
public:
    explicit ParsingFactory(std::string name)
        : VQObjectFactory("corvana.graphics.primitive", std::move(name)) {}

    /// Call once the arguments are processed, before the objects are created.
    void configureParentForData() const;

protected:
    /// Raises unless there are `usual` data arguments, or one more for Z. Answers whether there is a Z.
    static bool checkDataCount(std::size_t count, std::size_t usual);

    /// Parses the first `count` arguments and raises the parser's error. False when they make no line, and
    /// the call is therefore to create nothing.
    bool parseData(AbstractPlotParser& parser, const objectfactory::ArgumentList& args, std::size_t count);

    static void appendPair(objectfactory::PropertyList& list, std::string_view name, corvana::Value value) {
        list.insert(list.end(), {mxCreateString(name), std::move(value)});
    }

private:
    std::uint32_t dataKindMask = 0;
    std::uint32_t dataClassMask = 0;
};

}  // namespace vqbuiltins
