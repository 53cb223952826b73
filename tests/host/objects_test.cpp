// The two object systems.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <corvana/class_builder.h>
#include <corvana/vqutils.h>

#include "support/builtin_test.h"
#include "yorr/classes.h"

namespace corvana::testing {
namespace {

using namespace zobj;

// The pen names its base before that base is defined, so bases have to be looked up by name later
// than the definition. The pen declares no "Ink" of its own and only changes the default of the
// inherited one.
const Module testClasses([] {
    defineClass("test.Pen", {"handle", "test.Inked"})
        .changeDefault("Ink", "blue")
        .property("Mark", types::text(), "")
        .property("MarkSize", types::number(), 1)
        .property("Margin", types::number(), 0, withMode)
        .getter([](COSInterface& self) { return 2 * self.get("MarkSize"_name).number(); })
        .property("Secret", types::any(), empty(), hidden);
    defineClass("test.Inked").abstract().property("Ink", types::oneOf({"black", "blue"}), "black");
});

class Objects : public BuiltinTest {
protected:
    // An empty result means that no property matches; a name that could mean several raises an
    // error instead.
    std::string_view match(std::string_view name) {
        const COSPropInfo* property = vqutils::getAmbiguousMatchingPropInfo(&objectOf(pen)->getClass(), name);
        return property ? property->getName() : "";
    }

    const Value pen = make("test.Pen");
};

TEST_F(Objects, InheritFromBasesThatAreDefinedLater) {
    EXPECT_TRUE(mxIsA(pen, "test.Inked"));
    EXPECT_EQ(get(pen, "Ink"), Value("blue"));
    set(pen, "Ink", "BLA");
    // A value may be shortened and in any case, and is stored in full. The next line's "bl" begins
    // both "black" and "blue" and is refused.
    EXPECT_EQ(get(pen, "Ink"), Value("black"));
    EXPECT_EQ(errorOf([&] { set(pen, "Ink", "bl"); }), "CORVANA:datatypes:InvalidValue");
}

TEST_F(Objects, MatchNamesByTheirShortestCompletion) {
    // A full name wins although "MarkSize" begins with it too. In the next line "Margin" wins over
    // "MarginMode", which only continues it.
    EXPECT_EQ(match("MARK"), "Mark");
    EXPECT_EQ(match("marg"), "Margin");
    EXPECT_EQ(match("secret"), "Secret");
    // A hidden property is found by its full name, as above, but not by a part of it.
    EXPECT_EQ(match("sec"), "");
    // "Mark" is shorter than "Margin" but is not the beginning of it, so neither wins.
    EXPECT_EQ(errorOf([&] { match("mar"); }), "CORVANA:class:AmbiguousProperty");
}

TEST_F(Objects, ComputeAValueOnlyWhileItsModeIsAutomatic) {
    const auto state = [&] { return cell({get(pen, "Margin"), get(pen, "MarginMode")}); };
    set(pen, "MarkSize", 3);
    // The getter doubles the mark size: 2 * 3 = 6.
    EXPECT_EQ(state(), cell({6, "auto"}));
    set(pen, "MarginMode", "manual");
    set(pen, "MarkSize", 4);
    // Switching to manual keeps the last computed value, so a mark size of 4 does not turn the 6
    // into 8. Back in automatic mode it does.
    EXPECT_EQ(state(), cell({6, "manual"}));
    set(pen, "MarginMode", "auto");
    EXPECT_EQ(state(), cell({8, "auto"}));
    set(pen, "Margin", 1);
    // Assigning the value itself switches the mode to manual.
    EXPECT_EQ(state(), cell({1, "manual"}));
}

TEST_F(Objects, ListenersAreNotReenteredAndMayDeleteTheirSource) {
    const COSInterfacePtr object = objectOf(pen);
    // The listener sets the very property that it listens to. Entered again by its own change it
    // would count up without end; it runs once and leaves 5 + 1 = 6.
    const auto listener = object->addListener(
        "PostSet"_name,
        [&](const COSEvent&) { set(pen, "MarkSize", object->get("MarkSize"_name).number() + 1); },
        "MarkSize"_name);
    set(pen, "MarkSize", 5);
    EXPECT_EQ(get(pen, "MarkSize"), Value(6));
    listener->disconnect();
    set(pen, "MarkSize", 5);
    EXPECT_EQ(get(pen, "MarkSize"), Value(5));

    // The object goes between the start of the assignment and the storing of the value, so the set
    // must look again after its listeners and report the missing object.
    object->addListener(
        "PreSet"_name, [](const COSEvent& event) { event.source.destroy(); }, "Secret"_name);
    EXPECT_EQ(errorOf([&] { set(pen, "Secret", pen); }), "CORVANA:class:InvalidHandle");
}

class OlderObjects : public BuiltinTest {
protected:
    static YRInterfaceRef older(const Value& handle) { return YRInterfaceType::fromArray(handle); }
    static Value node(const Value& parent) {
        return yorr::createObject(yorr::classes::node, {{"Parent", parent}});
    }
    // Puts the objects into one array in the given order, so that a whole list of children can be
    // compared at once; no objects give an empty array of handles.
    static Value handles(std::vector<Value> objects) {
        std::vector<YRInterfaceRef> elements;
        for (const Value& object : objects) elements.push_back(older(object));
        return YRInterfaceVectorType::toArray(std::move(elements));
    }

    /// Each named object tells, as it hears "ObjectBeingDestroyed", its name and which of them are gone.
    struct Farewells {
        // The listeners capture this object's address, so it must stay where it is and outlive
        // every deletion that they hear.
        explicit Farewells(std::vector<std::pair<std::string, Value>> objects) : named(std::move(objects)) {
            for (const auto& [name, object] : named) {
                older(object)->addListener(
                    {.event = "ObjectBeingDestroyed", .handler = [this, name](YRInterface&, const mxArray*) {
                         // The entry is written before the action runs, so it shows what was gone
                         // when the object heard the event and not what its own action destroys.
                         heard.push_back(name + destroyedSoFar());
                         // Actions are looked up when the event comes, which lets a test fill them
                         // in after construction.
                         if (const auto found = then.find(name); found != then.end()) found->second();
                     }});
            }
        }
        std::string destroyedSoFar() const {
            std::string list;
            // Names follow the order of the table, whatever the order of destruction.
            for (const auto& [name, object] : named) list += older(object)->isDestroyed() ? " " + name : "";
            return list;
        }

        std::vector<std::pair<std::string, Value>> named;
        std::map<std::string, std::function<void()>> then;
        std::vector<std::string> heard;
    };

    const Value figure = yorr::createObject("vq.figure");
    const Value axes = yorr::createObject("vq.axes", {{"Parent", figure}});
};

TEST_F(OlderObjects, ReadAClearedPropertyAsAnEmptyArray) {
    run("setappdata", figure, "key", 1);
    run("set", figure, "ApplicationData", empty());
    // Clearing the property drops the stored key, and reading it then gives an empty array rather
    // than an error.
    EXPECT_EQ(call("get", figure, "ApplicationData"), empty());
    EXPECT_EQ(call("isappdata", figure, "key"), Value(false));
}

TEST_F(OlderObjects, FormATreeThatIsDestroyedFromTheTop) {
    EXPECT_EQ(call("get", figure, "Children"), axes);
    EXPECT_EQ(errorOf([&] { run("set", figure, "Parent", axes); }), "CORVANA:vq:ParentCycle");
    // Taken while the axes exist, so that the number can be looked up after they have gone with
    // their figure.
    const double number = older(axes)->getHandleNumber();
    older(figure)->addListener({.event = "ObjectBeingDestroyed",
                                .handler = [](YRInterface&, const mxArray*) { fail("test:Boom"); }});
    older(figure)->destroy();
    // The failing listener costs a warning only, and the destruction goes on to the child.
    EXPECT_EQ(takeWarnings(), std::vector<std::string>{"CORVANA:class:DestructorError"});
    EXPECT_EQ(yriConvertHandleToYRInterface(number), nullptr);
    EXPECT_THROW(call("get", axes, "Tag"), yorr::ErrorIdException);
}

TEST_F(OlderObjects, DestructionTellsParentsFirstAndEndsEachSubtreeBeforeItsOlderSibling) {
    const Value outer = node(axes), first = node(outer), second = node(outer), leaf = node(first);
    // Children are listed by their creation, however late they were placed.
    run("set", first, "Parent", axes);
    // The first node is placed last now, yet it is still listed after the second: a list by
    // placement would begin with it.
    run("set", first, "Parent", outer);
    EXPECT_EQ(call("get", outer, "Children"), handles({second, first}));
    Farewells farewells({{"outer", outer}, {"first", first}, {"second", second}, {"leaf", leaf}});
    std::vector<Value> childrenSeen;
    const auto seeChildren = [&] { childrenSeen.push_back(call("get", outer, "Children")); };
    farewells.then = {{"outer", seeChildren}, {"first", seeChildren}};
    run("delete", outer);
    // The second node is finished before the first hears the event. The leaf's entry lacks its
    // parent, because the first node counts as destroyed only after its own child.
    EXPECT_EQ(farewells.heard, (std::vector<std::string>{"outer", "second", "first second", "leaf second"}));
    // While the outer node tells its listeners both children are still listed; by the first node's
    // turn, the second has left the list.
    EXPECT_EQ(childrenSeen, (std::vector<Value>{handles({second, first}), handles({first})}));
    EXPECT_EQ(farewells.destroyedSoFar(), " outer first second leaf");
    // The outer node has left its own parent's list too.
    EXPECT_EQ(call("get", axes, "Children"), handles({}));
}

TEST_F(OlderObjects, DestructionFollowsWhatItsListenersMoveAndDestroy) {
    const Value outer = node(axes), first = node(outer), second = node(outer), third = node(outer),
                fourth = node(outer), leaf = node(second);
    Farewells farewells({{"outer", outer},
                         {"first", first},
                         {"second", second},
                         {"third", third},
                         {"fourth", fourth},
                         {"leaf", leaf}});
    farewells.then = {
        // Before the children are listed, a child may still leave.
        {"outer", [&] { run("set", first, "Parent", figure); }},
        // Once they are listed, every one of them goes, wherever it is moved, and one that a listener
        // destroys goes at once.
        {"fourth",
         [&] {
             run("set", third, "Parent", figure);
             run("delete", second);
         }},
    };
    run("delete", outer);
    // The fourth node, the newest, is heard first and destroys the second, which takes its leaf
    // along at once. The third is still destroyed although it now lies under the figure, and by
    // then the second, fourth and leaf are gone. The second is not heard again when its turn in
    // the list comes.
    EXPECT_EQ(farewells.heard,
              (std::vector<std::string>{"outer", "fourth", "second", "leaf", "third second fourth leaf"}));
    EXPECT_EQ(farewells.destroyedSoFar(), " outer second third fourth leaf");
    // The first node left before the list was made and survives. It stands before the axes because
    // it was created later.
    EXPECT_EQ(call("get", figure, "Children"), handles({first, axes}));
}

TEST_F(OlderObjects, KeepTheirParentWhenTheListenersSpoilTheNewOne) {
    struct Spoiler {
        std::function<void(const Value& line, const Value& target)> spoil;
        std::string_view identifier;
    };
    // The new parent is spoiled in three ways: it is deleted itself, it goes with its own figure,
    // or it is put under the very line that is about to move into it.
    const Spoiler spoilers[] = {
        {[&](const Value&, const Value& target) { run("delete", target); }, "CORVANA:vq:InvalidParent"},
        {[&](const Value&, const Value& target) { run("delete", call("get", target, "Parent")); },
         "CORVANA:vq:InvalidParent"},
        {[&](const Value& line, const Value& target) { run("set", target, "Parent", line); },
         "CORVANA:vq:ParentCycle"},
    };
    for (const auto& [spoil, identifier] : spoilers) {
        const Value line = yorr::createObject("vq.line", {{"Parent", axes}});
        // The target gets a figure of its own, so that deleting that figure leaves the line and
        // its axes alone.
        const Value target = yorr::createObject("vq.axes", {{"Parent", yorr::createObject("vq.figure")}});
        // The listener runs when the set has begun but the parent has not changed, so a target
        // that was valid at the call is no longer valid afterwards.
        run("addlistener", line, "Parent", "PreSet", callback([&](const Value&) { spoil(line, target); }));
        EXPECT_EQ(errorOf([&] { run("set", line, "Parent", target); }), identifier);
        EXPECT_EQ(older(line)->getParent(), older(axes));
        // Counting shows that the failed move has neither dropped the line from its old parent nor
        // listed it twice.
        EXPECT_EQ(std::ranges::count(older(axes)->getChildren(), older(line)), 1);
        EXPECT_EQ(older(target)->getChildren(), std::vector<YRInterfaceRef>{});
    }
}

TEST_F(OlderObjects, AListenerHearsNothingOnceItsLastReferenceHasGone) {
    // An older source does not hold its listeners: their users do.
    std::vector<std::string> heard;
    // The note is added after the event is sent, so anything that a listener hears stands before
    // it.
    const auto sendResize = [&](const std::string& by) {
        older(figure)->send("ResizeEvent");
        heard.push_back("sent by " + by);
    };
    Value listener = call("handle.listener", figure, "ResizeEvent",
                          callback([&](const Value&) { heard.emplace_back("heard"); }));
    sendResize("the test");
    // The holder lets go of the listener before the callback's captured state, which sends once more.
    Value holder = make("corvana.graphics.primitive.Group", {"UserData", listener});
    set(holder, "ButtonDownFcn", farewell([&] { sendResize("a farewell"); }));
    // The holder's "UserData" still keeps the listener, which ends only when the holder goes in
    // the next line.
    listener = Value();
    holder = Value();
    // No second "heard" stands before the farewell's note: the listener was already silent when
    // the farewell sent the event.
    EXPECT_EQ(heard, (std::vector<std::string>{"heard", "sent by the test", "sent by a farewell"}));
}

TEST_F(OlderObjects, CheckNamesAndValuesAndTellTheirListeners) {
    std::vector<Value> seen;
    // A shortened name finds the property here as well: "vis" stands for "Visible".
    older(figure)->addListener({"PropertyPostSet", older(figure)->getProperty("vis"),
                                [&](YRInterface&, const mxArray* value) { seen.emplace_back(value); }});
    run("set", figure, "Tag", "t", "Visible", false);
    EXPECT_THROW(run("set", figure, "Visible", "maybe"), yorr::ErrorIdException);
    EXPECT_THROW(run("set", figure, "Type", "line"), yorr::ErrorIdException);
    // "T" begins both "Tag" and "Type", and this ambiguity has an exception type of its own.
    EXPECT_THROW(run("set", figure, "T", "t"), yorr::AmbiguousPropertyException);
    // The listener hears the change of its own property alone, with false already turned into
    // "off". Neither the tag nor the refused value reaches it.
    EXPECT_EQ(seen, std::vector<Value>{"off"});
}

TEST_F(OlderObjects, ArraysBearTheClassThatTheirObjectsShare) {
    EXPECT_EQ(mxGetClassName(figure), "figure");
    // A figure, an axes and an empty place share no narrower class, so the array falls back to the
    // general one.
    EXPECT_EQ(mxGetClassName(YRInterfaceVectorType::toArray({older(figure), nullptr, older(axes)}).get()),
              "GObject");
}

}  // namespace
}  // namespace corvana::testing
