#include <algorithm>
#include <memory_resource>
#include <unordered_map>

#include <corvana/copying.h>
#include <corvana/errors.h>
#include <corvana/machine.h>

#include "graphics/graphics_object.h"
#include "graphics/types.h"
#include "interpreter/machine_state.h"

using namespace corvana;
using namespace zobj;

namespace {

struct CopyState {
    bool forPrint = false;
};

/// Builds copies apart from the tree. No callback or listener runs until `announce`, so the originals hold
/// still.
class Copier {
public:
    explicit Copier(bool legacy) : legacy_(legacy) {}

    /// The copy has no parent, and gets its values in `fill`.
    COSInterfacePtr copyTree(GraphicsObject& top) {
        // Each original has one copy at a time for references to lead to.
        const std::vector<GraphicsObject*> originals = treeOf(top);
        if (std::ranges::any_of(originals, [&](auto* original) { return copyOf_.contains(original); }))
            fill();

        for (GraphicsObject* original : originals) {
            GraphicsObject& copy = asGraphics(*copies_.emplace_back(original->getClass().allocate()));
            copyOf_.emplace(original, &copy);
            unfilled_.emplace_back(original, &copy);
            copy.forgoDefaults();
            if (original == &top) continue;
            if (original->isComponent()) copy.markAsComponent();
            copy.attachTo(copyOf_.at(original->parent()));
        }
        return copyOf_.at(&top);
    }

    void fill() {
        for (const auto& [original, copy] : std::exchange(unfilled_, {})) copyState(*original, *copy);
        copyOf_.clear();
    }

    void announce() const {
        for (const COSInterfacePtr& copy : copies_) copy->getClass().announceCreation(*copy);
    }

    void discard() const {
        for (const COSInterfacePtr& copy : copies_) copy->destroy(COSInterface::Farewell::silent);
    }

private:
    /// Parents before their children, and older siblings first.
    static std::vector<GraphicsObject*> treeOf(GraphicsObject& top) {
        std::vector<GraphicsObject*> objects{&top};
        for (std::size_t k = 0; k < objects.size(); ++k) {
            const auto firstChild = std::ssize(objects);
            for (GraphicsObject* child = objects[k]->newestChild(); child; child = child->olderSibling()) {
                if (!child->isInvalid() && !isInternalNode(*child)) objects.push_back(child);
            }
            std::reverse(objects.begin() + firstChild, objects.end());
        }
        return objects;
    }

    void copyState(const GraphicsObject& original, GraphicsObject& copy) const {
        for (const COSPropInfo* property : original.dynamicProperties()) copy.addDynamicProperty(*property);
        copy.setDefaults({original.defaults().begin(), original.defaults().end()});
        for (COSInterface::Slot slot : original.slots()) {
            const COSPropInfo* property = original.findProperty(slot.name);
            if (property && !legacy_ && isBehavior(*property)) continue;
            if (Value redirected = redirect(slot.value)) {
                // A transient reference, such as an axes' to its title, is kept too if it leads to a copy.
                slot.value = COSValue(std::move(redirected));
            } else if (property && property->isTransient()) {
                continue;
            }
            copy.store(std::move(slot));
        }
    }

    bool isBehavior(const COSPropInfo& property) const {
        return property.getDataType() == callbackType_ ||
               property.getInternedName() == "ApplicationData"_name;
    }

    /// A cell array or a structure, with its redirected copy once it needs one, at the inner value to come.
    struct Level {
        const mxArray* container;
        ArrayPtr changed;
        std::size_t next = 0;
    };

    /// The value with the copies in place of their originals; null when it refers to none of those. Cells and
    /// structures are walked without recursion, so that no depth of nesting can exhaust the stack.
    Value redirect(const mxArray* value) const {
        if (!isContainer(value)) return redirectObjects(value);
        std::vector<Level> levels;
        levels.push_back({value});
        while (true) {
            Level& level = levels.back();
            if (level.next < innerCount(level.container)) {
                const std::size_t position = level.next++;
                const mxArray* inner = innerAt(level.container, position);
                if (isContainer(inner)) {
                    levels.push_back({inner});
                } else if (Value objects = redirectObjects(inner)) {
                    replaceInner(level, position, std::move(objects));
                }
                continue;
            }
            Value finished(std::move(level.changed));
            levels.pop_back();
            if (levels.empty()) return finished;
            if (finished) replaceInner(levels.back(), levels.back().next - 1, std::move(finished));
        }
    }

    static bool isContainer(const mxArray* value) { return value && (mxIsCell(value) || mxIsStruct(value)); }

    /// A structure's values go field by field.
    static std::size_t innerCount(const mxArray* container) {
        const std::size_t count = mxGetNumberOfElements(container);
        return mxIsCell(container) ? count : count * mxGetNumberOfFields(container);
    }

    static const mxArray* innerAt(const mxArray* container, std::size_t position) {
        if (mxIsCell(container)) return mxGetCell(container, position);
        const std::size_t count = mxGetNumberOfElements(container);
        return mxGetFieldByNumber(container, position % count, position / count);
    }

    static void replaceInner(Level& level, std::size_t position, Value inner) {
        if (!level.changed) level.changed = mxCreateSharedDataCopy(level.container);
        mxArray* changed = level.changed.get();
        if (mxIsCell(changed)) return mxSetCell(changed, position, std::move(inner));
        const std::size_t count = mxGetNumberOfElements(changed);
        mxSetFieldByNumber(changed, position % count, position / count, std::move(inner));
    }

    /// An array of objects with the copies in place of their originals; null for any other value, or when it
    /// holds none of those.
    Value redirectObjects(const mxArray* value) const {
        if (!value || !omIsZOBJ(value)) return {};
        ArrayPtr changed;
        for (std::size_t k = 0; k < mxGetNumberOfElements(value); ++k) {
            const auto found = copyOf_.find(omGetArrayElement(value, k).get());
            if (found == copyOf_.end()) continue;
            if (!changed) changed = mxCreateSharedDataCopy(value);
            omSetArrayElement(changed.get(), k, found->second);
        }
        return changed;
    }

    bool legacy_;
    COSDataTypePtr callbackType_ = types::callback();
    std::vector<COSInterfacePtr> copies_;
    /// Originals with their copies, in the order of creation, which is kinder to the cache than the map's.
    std::vector<std::pair<const GraphicsObject*, GraphicsObject*>> unfilled_;
    std::pmr::monotonic_buffer_resource arena_;
    std::pmr::unordered_map<const COSInterface*, GraphicsObject*> copyOf_{&arena_};
};

GraphicsObject& requireOriginal(const COSInterfacePtr& object) {
    GraphicsObject* original = asGraphics(object);
    if (!original || original == graphicsRoot())
        fail("CORVANA:vqcopy:NotCopyable", "Only graphics objects other than the root can be copied.");
    original->requireNotDeleted();
    return *original;
}

void requireSuitableParent(const GraphicsObject& original, const COSInterfacePtr& parent) {
    const COSPropInfo* property = original.findProperty("Parent"_name);
    if (!property || !asGraphics(parent) || parent->isInvalid())
        fail("CORVANA:copyobj:InvalidParent", "Each new parent must be a live graphics object.");
    property->getDataType()->forward(Value(parent), property);
}

/// Without parents, the copies have none but what their class gives them: a figure's is the root.
ArrayPtr copyUnder(std::span<const COSInterfacePtr> objects, std::span<const COSInterfacePtr> parents,
                   bool legacy) {
    std::vector<COSInterfacePtr> copies(objects.empty() ? 0 : std::max(objects.size(), parents.size()));
    Copier copier(legacy);
    try {
        for (std::size_t k = 0; k < copies.size(); ++k) {
            GraphicsObject& original = requireOriginal(objects[k % objects.size()]);
            if (!parents.empty()) requireSuitableParent(original, parents[k % parents.size()]);
            copies[k] = copier.copyTree(original);
        }
        copier.fill();
        // The last goes in first, so that copies of a list of children are stacked as the originals are.
        for (std::size_t k = copies.size(); !parents.empty() && k-- > 0;) {
            asGraphics(*copies[k]).attachTo(asGraphics(parents[k % parents.size()]));
        }
    } catch (...) {
        copier.discard();
        throw;
    }
    copier.announce();
    return graphicsColumn(copies);
}

void copyMethod(const Call& call) {
    call.expectInputs(1, 1);
    const COSInterfacePtr root = graphicsRoot();
    const COSValue current = root->stored("CurrentFigure"_name);
    ArrayPtr copies = copyUnder(omGetArrayElements(call[0]), {}, false);
    if (GraphicsState::vqIsCopyobjForPrint()) root->store("CurrentFigure"_name, current);
    mxSetDimensions(copies.get(), mxGetDimensions(call[0]));
    call.give(std::move(copies));
}

const Module copying([] { extendClass(classes::graphics).method("copy", copyMethod); });

}  // namespace

ArrayPtr vqutils::CopyContext::doCopyObjects(std::span<const COSInterfacePtr> objects,
                                             std::span<const COSInterfacePtr> parents, bool legacy) {
    if (parents.empty() || (objects.size() != 1 && parents.size() != 1 && objects.size() != parents.size())) {
        fail("CORVANA:copyobj:ParentCountMismatch",
             "Give one parent for all objects, one object for all parents, or a parent for each object.");
    }
    return copyUnder(objects, parents, legacy);
}

bool GraphicsState::vqIsCopyobjForPrint() { return machineState<CopyState>().forPrint; }

void GraphicsState::vqSetCopyobjForPrint(bool forPrint) { machineState<CopyState>().forPrint = forPrint; }
