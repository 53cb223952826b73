/*
 * Builds trees of graphics objects through the builtins and checks how they are listed, moved,
 * deleted and let go of. The tests hang objects below the fixture's figure and axes, or leave a
 * tree without a parent, and many let a callback interfere in the middle of a set or a delete.
 * What remains is read from properties, from isDeleted on a reference that is still held, or from
 * handle2pointer on a plain number, which keeps nothing alive. Several tests rest on which
 * references exist at a given moment, so assigning an empty Value is a step of the test there and
 * not tidying up.
 */
#include <string>
#include <utility>
#include <vector>

#include <corvana/handle_table.h>

#include "support/builtin_test.h"

namespace corvana::testing {
namespace {

// The axes are initialized from the figure, so the two members must stay in this order.
class GraphicsTree : public BuiltinTest {
protected:
    static Value group(const Value& parent) {
        return make("corvana.graphics.primitive.Group", {"Parent", parent});
    }

    /// Each object of the chain holds the one made before it in its "UserData".
    static Value chainHeldByTheNewest(double& oldest) {
        // Only the oldest object's number goes out to the caller, since a reference to it would
        // keep it alive. The chain has deepTree + 1 objects, and each one but the newest is held
        // by its successor alone.
        Value newest = make("corvana.graphics.primitive.Group");
        oldest = numberOf(newest);
        for (std::size_t k = 0; k < deepTree; ++k)
            newest = make("corvana.graphics.primitive.Group", {"UserData", newest});
        return newest;
    }

    const Value figure = make("corvana.ui.Figure");
    const Value axes = make("corvana.graphics.axis.Axes", {"Parent", figure});
};

TEST_F(GraphicsTree, ListsVisibleChildrenNewestFirst) {
    const Value first = group(axes), second = group(axes), third = group(axes);
    set(second, "HandleVisibility", "off");
    // The hidden child is left out of the list but stays a child, as the next reading shows once
    // hidden handles are shown.
    EXPECT_EQ(get(axes, "Children"), objects({third, first}));
    set(0, "ShowHiddenHandles", "on");
    EXPECT_EQ(get(axes, "Children"), objects({third, second, first}));
    set(axes, "Children", objects({first, third, second}));
    // An order assigned by hand replaces the order by age; the list holds the same three children
    // as before.
    EXPECT_EQ(get(axes, "Children"), objects({first, third, second}));
}

TEST_F(GraphicsTree, RefusesBadParentsAndKeepsTheRoot) {
    const Value outer = group(axes), inner = group(outer);
    EXPECT_EQ(errorOf([&] { set(outer, "Parent", inner); }), "CORVANA:vq:ParentCycle");
    // The figure is already above the group, so no cycle could arise here: what is refused is this
    // kind of parent.
    EXPECT_EQ(errorOf([&] { set(outer, "Parent", figure); }), "CORVANA:datatypes:InvalidValue");
    EXPECT_EQ(errorOf([&] { run("delete", get(figure, "Parent")); }), "CORVANA:vq:CannotDeleteRoot");
    const Value doomed = group(axes);
    // The new parent is alive when the set begins and gone when its listener returns, so a check
    // made only before the listeners run would let a deleted parent through.
    run("addlistener", outer, "Parent", "PreSet", callback([&](const Value&) { run("delete", doomed); }));
    EXPECT_EQ(errorOf([&] { set(outer, "Parent", doomed); }), "CORVANA:vq:InvalidParent");
    // None of the refused assignments has taken the group out of its old place.
    EXPECT_EQ(get(outer, "Parent"), axes);
}

TEST_F(GraphicsTree, NeverReusesAHandle) {
    EXPECT_EQ(numberOf(figure), 1);
    const Value old = group(axes);
    const double number = numberOf(old);
    run("delete", old);
    // Right after a deletion is when a freed number would most readily be given out again.
    EXPECT_NE(numberOf(group(axes)), number);
    EXPECT_EQ(handle2pointer(number), nullptr);
}

TEST_F(GraphicsTree, DeletionFinishesWhateverItsCallbacksDo) {
    // Deleting the inner group runs a callback that deletes the axes, an ancestor of the object
    // already being deleted. That second deletion also reaches the sibling, whose callback throws.
    const Value outer = group(axes), inner = group(outer), sibling = group(outer);
    set(inner, "DeleteFcn", callback([&](const Value&) { run("delete", axes); }));
    set(sibling, "DeleteFcn", callback([](const Value&) { fail("test:Boom"); }));
    run("delete", inner);
    for (const Value& object : {axes, outer, inner, sibling}) EXPECT_TRUE(isDeleted(object));
    // The error thrown by the sibling's callback ends as one warning; it neither leaves the delete
    // nor stops the rest of the tree from going.
    EXPECT_EQ(takeWarnings(), std::vector<std::string>{"CORVANA:class:DestructorError"});
    EXPECT_EQ(errorOf([&] { get(inner, "Tag"); }), "CORVANA:class:InvalidHandle");
}

TEST_F(GraphicsTree, DeletionTellsParentsFirstAndFinishesChildrenFirst) {
    const Value outer = group(axes), older = group(outer), newer = group(outer), leaf = group(older);
    const std::vector<std::pair<std::string, Value>> named{
        {"outer", outer}, {"older", older}, {"newer", newer}, {"leaf", leaf}};
    std::vector<std::string> events;
    // Names come in the order of the table, not of the deletions: the last check reads " outer
    // older newer leaf" although the newer group went before the older.
    const auto deletedSoFar = [&] {
        std::string list;
        for (const auto& [name, object] : named) list += isDeleted(object) ? " " + name : "";
        return list;
    };
    for (const auto& [name, object] : named) {
        run("addlistener", object, "ObjectBeingDestroyed",
            callback([&, name](const Value&) { events.push_back("heard " + name); }));
        set(object, "DeleteFcn",
            callback([&, name](const Value&) { events.push_back(name + " after" + deletedSoFar()); }));
    }
    run("delete", outer);
    // The newer child is finished before the older one hears anything, hence "older after newer".
    // The leaf's entry does not name its parent: the older group has told its listeners and run
    // its callback by then, but counts as deleted only after its child.
    EXPECT_EQ(events, (std::vector<std::string>{"heard outer", "outer after", "heard newer", "newer after",
                                                "heard older", "older after newer", "heard leaf",
                                                "leaf after newer"}));
    EXPECT_EQ(deletedSoFar(), " outer older newer leaf");
}

TEST_F(GraphicsTree, DeletionSparesWhatItsCallbacksMoveOutAndTheSparedForgetItsDefaults) {
    // The leaf's callback runs while "going" is already being deleted. The spared group is older
    // than "going", so its turn has not come yet and it can still leave.
    const Value doomed = group(axes), spared = group(doomed), going = group(doomed), leaf = group(going);
    const Value elsewhere = group(axes);
    run("set", figure, "DefaultRectangleTag", "figure");
    run("set", doomed, "DefaultRectangleTag", "doomed");
    EXPECT_EQ(call("get", spared, "DefaultRectangleTag"), Value("doomed"));
    Value seenWhileDeleting;
    set(leaf, "DeleteFcn", callback([&](const Value&) {
            set(spared, "Parent", elsewhere);
            // Read inside the callback, this shows that the inherited default changes with the
            // move itself and not only once the deletion is over.
            seenWhileDeleting = call("get", spared, "DefaultRectangleTag");
            set(going, "Parent", elsewhere);
        }));
    run("delete", doomed);
    EXPECT_EQ(seenWhileDeleting, Value("figure"));
    // Moving "going" out comes too late, because its own deletion had begun before its leaf's
    // callback ran.
    for (const Value& object : {doomed, going, leaf}) EXPECT_TRUE(isDeleted(object));
    EXPECT_FALSE(isDeleted(spared));
    // The list equals the spared group alone, so the late move of "going" has left no entry
    // behind.
    EXPECT_EQ(get(elsewhere, "Children"), spared);
    EXPECT_EQ(call("get", spared, "DefaultRectangleTag"), Value("figure"));
    EXPECT_EQ(get(make("corvana.graphics.primitive.Rectangle", {"Parent", spared}), "Tag"), Value("figure"));
}

TEST_F(GraphicsTree, DeepChainsAreCheapToBuildAndMoveAndEndWithTheMachine) {
    const Chain chain = chainOfGroups(axes, deepTree);
    // The bottom lies deepTree levels below the top, so finding this cycle takes the whole chain
    // into account; the next line is the shortest cycle, an object under itself.
    EXPECT_EQ(errorOf([&] { set(chain.top, "Parent", chain.bottom); }), "CORVANA:vq:ParentCycle");
    EXPECT_EQ(errorOf([&] { set(chain.bottom, "Parent", chain.bottom); }), "CORVANA:vq:ParentCycle");

    // What a new object inherits follows defaults and parents that change below a deep tree.
    const Chain lower = chainOfGroups(chain.bottom, 3);
    // Each call makes another rectangle, because a default is taken when an object is made and an
    // existing one would not show later changes.
    const auto tagOfNewRectangle = [&] {
        return get(make("corvana.graphics.primitive.Rectangle", {"Parent", lower.bottom}), "Tag");
    };
    run("set", figure, "DefaultRectangleTag", "far");
    EXPECT_EQ(tagOfNewRectangle(), Value("far"));
    // Both defaults now apply to the rectangle's place, and the one on the closer ancestor wins
    // over the figure's.
    run("set", lower.top, "DefaultRectangleTag", "near");
    EXPECT_EQ(tagOfNewRectangle(), Value("near"));
    set(lower.top, "Parent", group(axes));
    // The word "remove" takes the default away instead of becoming a tag. With "near" gone and the
    // lower chain under a fresh group, the figure's "far" shows again.
    run("set", lower.top, "DefaultRectangleTag", "remove");
    // The lower chain no longer hangs here, so this default must not reach it until it is moved
    // back below.
    run("set", chain.bottom, "DefaultRectangleTag", "moved away");
    EXPECT_EQ(tagOfNewRectangle(), Value("far"));
    set(lower.top, "Parent", chain.bottom);
    EXPECT_EQ(tagOfNewRectangle(), Value("moved away"));

    // The machine's end deletes the newest objects first: this one holds the whole tree.
    set(chain.top, "Parent", group(axes));
}

TEST_F(GraphicsTree, ChainsOfObjectsThatHoldEachOtherEndWithTheirLastReference) {
    double oldest = 0;
    Value released = chainHeldByTheNewest(oldest);
    // This drops the only outside reference, and every object then loses its last holder in turn.
    // A release that called itself for each link would need stack for the whole chain.
    released = Value();
    EXPECT_EQ(handle2pointer(oldest), nullptr);
}

TEST_F(GraphicsTree, ChainsOfObjectsThatHoldEachOtherEndWithTheMachine) {
    // The machine's end deletes the newest object first, which lets go of the rest of its chain.
    double oldest = 0;
    set(figure, "UserData", chainHeldByTheNewest(oldest));
    // The chain is still held by the figure here. The rest of the test is the fixture's own end,
    // which has to get through the chain without failing.
    EXPECT_NE(handle2pointer(oldest), nullptr);
}

TEST_F(GraphicsTree, NothingFindsAnObjectAgainOnceItsLastReferenceHasGone) {
    // A callback's captured state looks for a tree whose last reference went, as it is let go of: by the
    // tree's number, or as the parent of one of its children.
    enum class Holder { anotherObject, aChildOfTheTree };
    enum class Way { byNumber, asParentOfAChild };
    // Of the two holders, the other object keeps the tree in its "UserData", so the tree outlives
    // its own variable and goes with that object. With the child as holder, clearing the variable
    // drops the last reference at once.
    for (const Holder holder : {Holder::anotherObject, Holder::aChildOfTheTree}) {
        for (const Way way : {Way::byNumber, Way::asParentOfAChild}) {
            SCOPED_TRACE(::testing::Message()
                         << "holder " << static_cast<int>(holder) << ", way " << static_cast<int>(way));
            Value tree = make("corvana.graphics.primitive.Group");
            const double treeNumber = numberOf(tree);
            // Only the number of this child is kept, so the tree alone holds it; the newest child
            // below is held by the test as well.
            const double childNumber = numberOf(group(tree));
            const Value newestChild = group(tree);
            // Starting from true makes the test fail if the farewell never runs.
            bool wasNamed = true;
            Value found;
            const auto lookForTheTree = [&, way] {
                wasNamed = handle2pointer(treeNumber) != nullptr;
                // The older child's number leads to the tree only by way of "Parent", which is
                // read only if the child is found and not deleted, since reading a deleted object
                // raises an error.
                found = call("double2zobj", way == Way::byNumber ? treeNumber : childNumber);
                if (way == Way::asParentOfAChild && !mxIsEmpty(found) && !isDeleted(found))
                    found = get(found, "Parent");
            };

            // The other object is let go of last.
            Value other;
            if (holder == Holder::anotherObject)
                other = make("corvana.graphics.primitive.Group", {"UserData", tree});
            set(holder == Holder::anotherObject ? other : newestChild, "ButtonDownFcn",
                farewell(lookForTheTree));
            tree = Value();
            other = Value();
            EXPECT_FALSE(wasNamed);
            EXPECT_TRUE(mxIsEmpty(found));
            if (!mxIsEmpty(found)) {
                // This runs only when the expectation above has failed, and tells whether the
                // object that was found is at least a deleted one.
                EXPECT_EQ(errorOf([&] { get(found, "Tag"); }), "CORVANA:class:InvalidHandle");
            }
            found = Value();
        }
    }
}

TEST_F(GraphicsTree, ADeletedObjectsDefaultsGoOnceItCountsAsDeleted) {
    // Letting go of a default runs code, which finds the object deleted and cannot put it under a parent.
    const Value other = make("corvana.ui.Figure");
    const Value doomed = make("corvana.graphics.axis.Axes", {"Parent", figure});
    std::vector<std::string> seen;
    // The farewell lives in the default's value, so it runs when the axes let go of their
    // defaults. Two entries in that order prove that it ran once, after the object counted as
    // deleted.
    run("set", doomed, "DefaultLineUserData", farewell([&] {
            seen.push_back(isDeleted(doomed) ? "deleted" : "not deleted");
            seen.push_back(errorOf([&] { set(doomed, "Parent", other); }));
        }));
    run("delete", doomed);
    EXPECT_EQ(seen, (std::vector<std::string>{"deleted", "CORVANA:class:InvalidHandle"}));
    // The refused assignment must not have listed the deleted axes under the other figure.
    EXPECT_TRUE(mxIsEmpty(get(other, "Children")));
}

TEST_F(GraphicsTree, AReleasedTreeLetsGoOfItsPartsValuesThenItsOwnThenTheObjectsThatTheyHeldNewestFirst) {
    std::vector<std::string> order;
    // The name is captured by copy because the farewell runs long after this call has returned.
    const auto told = [&order](std::string name) {
        return farewell([&order, name] { order.push_back(name); });
    };
    Value tree = make("corvana.graphics.primitive.Group");
    set(group(tree), "ButtonDownFcn", told("older child"));
    set(group(tree), "ButtonDownFcn", told("newer child"));
    Value held = make("corvana.graphics.primitive.Group", {"ButtonDownFcn", told("held")});
    set(tree, "UserData", cell({told("in the tree's cell"), held}));
    set(tree, "ButtonDownFcn", told("tree"));
    run("addlistener", tree, "ObjectBeingDestroyed", told("listener"));
    held = Value();
    // Newest means latest let go of, not latest made: the listener is made after the held group,
    // but the tree drops it first, so it ends last.
    tree = Value();
    // The tree lets go of the listener's object with its listeners, before its values and the object in its
    // cell; the objects that it let go of then end newest first.
    EXPECT_EQ(order, (std::vector<std::string>{"newer child", "older child", "in the tree's cell", "tree",
                                               "held", "listener"}));
}

TEST_F(GraphicsTree, ValuesNestedAMillionDeepGoThroughALineAndItsCopy) {
    for (const bool inStructures : {false, true}) {
        SCOPED_TRACE(inStructures ? "structures" : "cells");
        const auto nested = inStructures ? nestedInStructures : nestedInCells;
        const auto inner = [inStructures](const mxArray* outer) {
            return inStructures ? mxGetFieldByNumber(outer, 0, 0) : mxGetCell(outer, 0);
        };
        const Value line = make("corvana.graphics.primitive.Line", {"Parent", axes});
        Value kept = make("corvana.graphics.primitive.Group");
        const double keptNumber = numberOf(kept);
        // The innermost cell holds the line itself and a group that is not part of the line. The
        // first should be redirected by a copy, the second shared.
        Value deep = nested(cell({line, kept}), deepValue);
        // From here on only the nested values keep the group alive.
        kept = Value();
        set(line, "UserData", deep);
        EXPECT_TRUE(get(line, "UserData") == deep);

        // However deep it lies, a reference to a copied object leads to its copy.
        const Value copy = call("copyobj", line, axes);
        Value copied = get(copy, "UserData");
        const mxArray* bottom = copied;
        // Goes down one level per round to the innermost cell; a loop needs no stack for the
        // depth.
        for (std::size_t k = 0; k < deepValue; ++k) bottom = inner(bottom);
        EXPECT_EQ(Value(mxGetCell(bottom, 0)), copy);
        EXPECT_EQ(numberOf(mxGetCell(bottom, 1)), keptNumber);

        // The group goes with the last value that holds it.
        run("delete", line);
        deep = Value();
        run("delete", copy);
        // The line, its copy and the first value are gone, but the value read from the copy still
        // holds the group.
        EXPECT_NE(handle2pointer(keptNumber), nullptr);
        copied = Value();
        EXPECT_EQ(handle2pointer(keptNumber), nullptr);
    }
}

TEST_F(GraphicsTree, NewObjectsTakeTheNearestDefault) {
    // Names of defaults are matched without regard to case, and one call may set several.
    run("set", figure, "DefaultRectangleLineWidth", 3, "defaultrectangletag", "far");
    run("set", axes, "DefaultRectangleTag", "near");
    const Value box = make("corvana.graphics.primitive.Rectangle", {"Parent", axes});
    // The nearest default is sought for each property by itself: the axes give the tag, while the
    // line width comes from the figure because the axes have none.
    EXPECT_EQ(call("get", box, cell({"LineWidth", "Tag"})), cell({3, "near"}));
}

}  // namespace
}  // namespace corvana::testing
