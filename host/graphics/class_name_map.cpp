// The one class that each type name stands for.
#include <corvana/vqutils.h>

namespace vqdatatypes::typemap {

const ClassNameMap& getClassNameMap() {
    static const ClassNameMap map = [] {
        // The types that several classes share.
        ClassNameMap classes{{"axes", "corvana.graphics.axis.Axes"},
                             {"line", "corvana.graphics.primitive.Line"},
                             {"surface", "corvana.graphics.primitive.Surface"}};
        const TypeMap& all = getMergedObjectAndUIComponentTypeMap();
        for (const auto& entry : all) {
            if (all.count(entry.first) == 1) classes.insert(entry);
        }
        return classes;
    }();
    return map;
}

}  // namespace vqdatatypes::typemap
