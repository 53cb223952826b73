// Application data, deleting, closing, resetting and the primitive filters.
#include "actions/appdata/application_data_accessor.h"
#include "tree/tree_test.h"

namespace corvana::testing {
namespace {

using Change = TreeTest;

/// Older nodes, each the parent of the next.
Chain olderChain(const Value& parent, std::size_t depth) {
    // The parent is passed at creation, so a node is never without its place in the tree.
    const auto node = [](const Value& above) {
        return yorr::createObject(yorr::classes::node, {{"Parent", above}});
    };
    // At depth 1 the single node is both top and bottom.
    Chain chain{node(parent), {}};
    chain.bottom = chain.top;
    // Counting starts at 1 because the top is already made: a depth of 3 adds two nodes. Each
    // round hands the old bottom over as the parent before the new node replaces it.
    for (std::size_t level = 1; level < depth; ++level) chain.bottom = node(chain.bottom);
    return chain;
}

// Runs the same steps on an object, a number, an older handle, an older number and a Java object,
// which all have to give the same answers.
TEST_F(Change, KeepsApplicationDataOnEveryKindOfHandle) {
    const Value large = mxCreateDoubleMatrix(1000, 100);
    for (const Value& handle : {first, Value(numberOf(second)), olderLine, olderNumber(olderAxes),
                                yorr::createJavaObject("demo.Button")}) {
        EXPECT_EQ(call("getappdata", handle), structure({}));
        EXPECT_EQ(call("getappdata", handle, "a"), empty());
        run("setappdata", handle, "a", 1);
        run("setappdata", handle, "b", empty());
        // Taken before "a" is overwritten, so the comparison further down shows that a structure
        // already handed out does not change with later writes.
        const Value before = call("getappdata", handle);
        run("setappdata", handle, strings({"a"}), large);
        // Comparing addresses and not numbers shows that the matrix is stored and returned without
        // copying its data.
        EXPECT_EQ(mxBytes(call("getappdata", handle, "a")).data(), mxBytes(large).data());
        EXPECT_EQ(before, structure({{"a", 1}, {"b", empty()}}));
        run("rmappdata", handle, "a");
        EXPECT_EQ(call("isappdata", handle, "a"), Value(false));
        // The entry "b" holds an empty value and still counts as present. getappdata answers empty
        // for a missing name too, so only isappdata tells the two apart.
        EXPECT_EQ(call("isappdata", handle, "b"), Value(true));
        // The name was removed just above, so removing it a second time has to fail.
        expectErrors("rmappdata", {{{handle, "a"}, "CORVANA:Vanquil:Appdata:InvalidPropertyName"}});
    }
}

TEST_F(Change, RejectsBadApplicationDataInputs) {
    constexpr std::string_view badHandle = "CORVANA:vq:dt_conv:Matrix_to_HObject:BadHandle";
    // Deleted up front so that the case with second below passes a handle whose object is gone.
    run("delete", second);
    expectErrors("getappdata",
                 {
                     {{"text"}, badHandle},
                     {{objects({axes, first})}, badHandle},
                     {{second}, badHandle},
                     {{0.5}, "CORVANA:vq:InvalidArray"},
                     {{first, 1}, "CORVANA:Vanquil:Appdata:InvalidSecondArgumentName"},
                     {{make("corvana.graphics.GraphicsPlaceholder")}, "CORVANA:vqbuiltins:NoAppdataProp"},
                 });
}

// The accessor is opened before setappdata writes through another path. Its own write must add to
// that entry and not put back the state it saw when it was opened.
TEST_F(Change, AnOpenAccessorLosesNoEntryAndOutlivesItsObject) {
    vqbuiltins::ApplicationDataAccessor accessor(objectOf(first));
    run("setappdata", first, "outside", 1);
    accessor.set("inside", Value(2));
    EXPECT_EQ(call("getappdata", first), structure({{"outside", 1}, {"inside", 2}}));
    run("delete", first);
    // The object is already deleted here, yet the accessor still changes and reads the entries,
    // leaving only "outside".
    accessor.remove("inside");
    EXPECT_EQ(Value(accessor.getAll()), structure({{"outside", 1}}));
}

TEST_F(Change, DeletesNumericAndOlderHandles) {
    // The sparse input comes after a valid number, and first is still alive afterwards: this check
    // stops the call before anything is deleted.
    expectErrors("delete", {{{numberOf(first), sparse(1)}, "CORVANA:vq:g_object:sparseArgs"}});
    EXPECT_FALSE(isDeleted(first));
    set(first, "DeleteFcn", callback([&](const Value&) { run("delete", numberOf(axes)); }));
    // Deleting first runs its callback, which deletes axes and with it second. The call has to
    // cope with targets that vanish midway, pass over the empty input and still reach olderAxes.
    run("delete", row({numberOf(first), numberOf(second)}), empty(), olderAxes);
    EXPECT_TRUE(isDeleted(axes) && isDeleted(first) && isDeleted(second));
    EXPECT_EQ(call("ishandle", olderLine), Value(false));

    // Unlike the sparse input, a number that names nothing stops the call midway: the figure
    // before it is deleted and olderFigure after it is kept.
    expectErrors("delete",
                 {{{numberOf(figure), 0.5, olderFigure}, "CORVANA:vq:yorr_interface:CannotDelete"}});
    EXPECT_TRUE(isDeleted(figure));
    EXPECT_EQ(call("ishandle", olderFigure), Value(true));
}

TEST_F(Change, ClosesAFigureThroughItsCallback) {
    // An axes number is refused just like a number that names nothing, because only figures can be
    // closed.
    expectErrors("vqclose",
                 {{{numberOf(axes)}, "CORVANA:vq:InvalidArray"}, {{0.5}, "CORVANA:vq:InvalidArray"}});
    set(figure, "CloseRequestFcn", callback([](const Value&) {}));
    // The callback deletes nothing, so the figure stays open and the answer is false.
    EXPECT_EQ(call("vqclose", numberOf(figure)), Value(false));
    set(figure, "CloseRequestFcn", callback([&](const Value& source) { run("vqclose", source); }));
    // This callback closes its own figure again from within the close. The inner call has to
    // finish the job instead of running the callback without end.
    EXPECT_EQ(call("vqclose", numberOf(figure)), Value(true));
    EXPECT_TRUE(isDeleted(first));
    EXPECT_EQ(call("vqclose", numberOf(call("figure"))), Value(true));
}

// Closing figure runs its callback, which closes other, whose callback asks to close figure again.
// The circle has to end with both gone.
TEST_F(Change, ClosesFiguresThatCloseEachOther) {
    const Value other = call("figure");
    const auto closing = [&](const Value& partner) {
        // The partner is captured by value because the callback outlives the call to closing,
        // whose parameter is a reference.
        return callback([&, partner](const Value& source) {
            run("vqclose", partner);
            run("delete", source);
        });
    };
    set(figure, "CloseRequestFcn", closing(other));
    set(other, "CloseRequestFcn", closing(figure));
    EXPECT_EQ(call("vqclose", numberOf(figure)), Value(true));
    EXPECT_TRUE(isDeleted(other));
}

// Deletes one deep chain through delete and another through vqclose, since a walk that recursed
// once a level on either path would overflow the stack.
TEST_F(Change, DeletesAndClosesTreesOfAnyDepth) {
    const Chain deleted = chainOfGroups(axes, deepTree);
    run("delete", numberOf(deleted.top));
    EXPECT_TRUE(isDeleted(deleted.bottom));
    // Only the chain is gone. The two lines remain, the newest first.
    EXPECT_EQ(get(axes, "Children"), objects({second, first}));

    const Chain closed = chainOfGroups(axes, deepTree);
    EXPECT_EQ(call("vqclose", numberOf(figure)), Value(true));
    EXPECT_TRUE(isDeleted(closed.bottom));
}

// Climbs, searches and deletes along the same chain, so each of these walks has to manage without
// one stack frame a level.
TEST_F(Change, SearchesAndDeletesOlderTreesOfAnyDepth) {
    const Chain deleted = olderChain(olderAxes, deepTree);
    // Only the last node carries the tag, so the search has to go through the whole chain to find
    // it.
    run("set", deleted.bottom, "Tag", "bottom");
    EXPECT_EQ(call("ancestor", deleted.bottom, "vq.figure"), olderNumber(olderFigure));
    EXPECT_EQ(call("findobj", olderFigure, "Tag", "bottom"), deleted.bottom);
    run("delete", deleted.top);
    EXPECT_EQ(call("ishandle", deleted.bottom), Value(false));
    EXPECT_EQ(call("get", olderAxes, "Children"), olderLine);
}

// Nothing here deletes the chain. It is let go of when the test and its fixture end, and that
// teardown is the real check: it must not overflow the stack.
TEST_F(Change, EndsTheMachineBelowADeepOlderTree) {
    const Chain chain = olderChain(olderAxes, deepTree);
    EXPECT_EQ(call("get", chain.top, "Parent"), olderAxes);
}

TEST_F(Change, ResetsToTheInheritedDefaultsButKeepsThePlace) {
    run("set", axes, "XLim", row({2, 3}), "LineWidth", 9, "Position", row({0, 0, 0.5, 0.5}));
    // The default sits on the parent figure, so after the reset LineWidth has to be 2, neither the
    // 9 set above nor a built-in value.
    run("set", figure, "DefaultAxesLineWidth", 2);
    run("reset", numberOf(axes));
    // The limits are automatic again, while Position and the two lines are kept.
    EXPECT_EQ(call("get", axes, cell({"XLimMode", "LineWidth", "Position", "Children"})),
              cell({"auto", 2, row({0, 0, 0.5, 0.5}), objects({second, first})}));

    run("set", axes, "Units", "pixels", "NextPlot", "add");
    run("plot", axes, row({1, 2}));
    // Read after Units became "pixels"; the reset has to leave these same numbers in place.
    const Value inset = get(axes, "LooseInset");
    run("reset", numberOf(axes));
    EXPECT_EQ(call("get", axes, cell({"LooseInset", "ColorOrderIndex"})), cell({inset, 1}));

    run("reset", empty());
    // reset takes the number of an object and not the object itself, so axes is refused here
    // although its number was accepted above.
    expectErrors("reset", {
                              {{0.5}, "CORVANA:vq:InvalidArray"},
                              {{axes}, "CORVANA:reset:InvalidInput"},
                              {{row({0, 0})}, "CORVANA:reset:InvalidInput"},
                              {{olderNumber(olderLine)}, "CORVANA:reset:InvalidHandle"},
                          });
}

Value bytes(ListView<double> parts) { return as(mxClassID::uint8, column(parts)); }

TEST_F(Change, FiltersMarkerColorsWhileTheirModesAreAutomatic) {
    const Value marker = make("corvana.graphics.primitive.world.Marker");
    // The opacity of 0.5 does not reach the marker: the last byte is 255 and the type is
    // "truecolor". The mode stays "auto", so a filter's write does not count as one by the user.
    run("vqfilter", "FaceColorToMarkerPrimitive", marker, row({1, 0, 0, 0.5}));
    EXPECT_EQ(call("get", marker,
                   cell({"FaceColorData", "FaceColorType", "FaceColorBinding", "FaceColorDataMode"})),
              cell({bytes({255, 0, 0, 255}), "truecolor", "object", "auto"}));
    // "none" clears the color data but leaves the binding as it was.
    run("vqfilter", "FaceColorToMarkerPrimitive", marker, "none");
    EXPECT_TRUE(mxIsEmpty(get(marker, "FaceColorData")));
    EXPECT_EQ(get(marker, "FaceColorBinding"), Value("object"));

    set(marker, "EdgeColorBindingMode", "manual");
    // One manual mode, here that of the binding, is enough to keep the filter from writing the
    // color.
    run("vqfilter", "EdgeColorToMarkerPrimitive", marker, "blue");
    EXPECT_TRUE(mxIsEmpty(get(marker, "EdgeColorData")));
    // The second case differs from a valid filter name only in its letter case, which matters
    // here.
    expectErrors("vqfilter",
                 {
                     {{"nonsense", 0, 1}, "CORVANA:vqfilter:InvalidSecondInput"},
                     {{"facecolortomarkerprimitive", marker, "r"}, "CORVANA:vqfilter:InvalidFirstInput"},
                     {{"FaceColorToMarkerPrimitive", first, "r"}, "CORVANA:vq:ChildModePropNotFound"},
                 });
}

// Listeners count each read of a mode and destroy the marker on each write, so a filter that took
// the public path would show at once.
TEST_F(Change, FiltersMarkerColorsWithoutRunningListeners) {
    const Value marker = make("corvana.graphics.primitive.world.Marker");
    int modeReads = 0;
    for (const auto* mode : {"FaceColorDataMode", "FaceColorTypeMode", "FaceColorBindingMode"}) {
        objectOf(marker)->addListener(
            "PostGet"_name, [&](const auto&) { ++modeReads; }, zobj::internal::makeInterned(mode));
    }
    for (const auto* target : {"FaceColorType_I", "FaceColorBinding_I", "FaceColorData_I"}) {
        objectOf(marker)->addListener(
            "PostSet"_name, [&](const auto&) { objectOf(marker)->destroy(); },
            zobj::internal::makeInterned(target));
    }
    // One call with a color and one with "none", to cover both ways the filter writes.
    run("vqfilter", "FaceColorToMarkerPrimitive", marker, row({0, 0, 1, 0.5}));
    run("vqfilter", "FaceColorToMarkerPrimitive", marker, "none");
    EXPECT_EQ(modeReads, 0);
    // The reads below need a live marker, so the test stops here if a listener destroyed it.
    ASSERT_FALSE(isDeleted(marker));
    EXPECT_EQ(call("get", marker, cell({"FaceColorType", "FaceColorBinding"})),
              cell({"truecolor", "object"}));
    EXPECT_TRUE(mxIsEmpty(get(marker, "FaceColorData")));

    // The same listeners do run on the public path.
    EXPECT_EQ(get(marker, "FaceColorDataMode"), Value("auto"));
    // Shows that the listeners were attached all along; otherwise the count of zero above would
    // prove nothing.
    EXPECT_EQ(modeReads, 1);
    set(marker, "FaceColorBinding_I", "none");
    EXPECT_TRUE(isDeleted(marker));
}

TEST_F(Change, FiltersLineColorsAndStyles) {
    const Value strip = make("corvana.graphics.primitive.world.LineStrip");
    // Here the opacity is kept, unlike for markers: 0.2 * 255 = 51 becomes the last byte, and the
    // type is "truecoloralpha".
    run("vqfilter", "RGBAColorToGeometryPrimitive", strip, row({0, 1, 0, 0.2}));
    run("vqfilter", strings({"LineStyleToPrimLineStyle"}), strip, "--");
    EXPECT_EQ(call("get", strip, cell({"ColorData", "ColorType", "LineStyle"})),
              cell({bytes({0, 255, 0, 51}), "truecoloralpha", "dashed"}));
    const Value marker = make("corvana.graphics.primitive.world.Marker");
    run("vqfilter", "MarkerStyleToPrimMarkerStyle", marker, "diamond");
    EXPECT_EQ(get(marker, "Style"), Value("diamond"));
}

}  // namespace
}  // namespace corvana::testing
