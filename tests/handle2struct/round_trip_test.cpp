// Figures written, turned into bytes and back, and rebuilt.
#include "graphics/graphics_object.h"
#include "graphics/types.h"
#include "handle2struct/save_test.h"

namespace corvana::testing {
namespace {

// Saves live figures and other objects, sends the structures through a byte stream or straight to
// the loader, and compares the result with the original. The comparison walks properties, labels
// and children side by side, and a screen capture adds the pixels. Other tests look into the saved
// structure itself, to see which values are written, under which names, and which are left out.
// The last ones check that values may nest far deeper than objects, and that saving and loading
// stop at the same depth.
class RoundTrip : public SaveTest {
protected:
    // The detour through bytes leaves the loader nothing but what the stream carries, so no array
    // can be shared with the original.
    Value throughBytes(const Value& object, const Value& parent = "none") {
        return rebuild(call("getArrayFromByteStream", call("getByteStreamFromArray", save(object))), parent);
    }

    // Captures the area of the screen given by the figure's position, so two figures can be
    // compared only if they stand in the same place and nothing else covers it.
    Value capture(const Value& shown) {
        return call("frame2im", call("capturescreen", empty(), get(shown, "Position")));
    }

    /// Compares all that cannot hold objects, modes included, down through hidden children and labels.
    static void expectAlike(const Value& original, const Value& copy) {
        const zobj::COSInterfacePtr left = objectOf(original), right = objectOf(copy);
        ASSERT_EQ(left->getClass().getName(), right->getClass().getName());
        // The properties come from the class of the original. The class names were asserted equal
        // just before, so the same property can be read from both objects.
        for (const zobj::COSPropInfo& property : left->getClass().properties()) {
            const std::string_view name = property.getName();
            // These properties hold label objects, which differ in identity between original and
            // copy. They are compared by descending into them, and only when both sides have one.
            if (name.ends_with("_IS") && name != "Annotation_IS") {
                const Value label = left->getValue(property);
                ASSERT_EQ(mxIsEmpty(label), mxIsEmpty(right->getValue(property))) << name;
                if (!mxIsEmpty(label)) expectAlike(label, right->getValue(property));
            }
            // The legacy form has these colours without their modes.
            if (property.canContainInterfaces() || name == "ColorOrderMode" || name == "ColormapMode")
                continue;
            EXPECT_EQ(left->getValue(property), right->getValue(property))
                << left->getClass().getName() << " " << name;
        }
        // The full listing includes objects that the ordinary one hides, such as the annotation
        // pane and the line with its handle visibility off. The counts must agree before the two
        // lists are walked by one index.
        const auto mine = asGraphics(left)->children(GraphicsObject::Listing::all);
        const auto theirs = asGraphics(right)->children(GraphicsObject::Listing::all);
        ASSERT_EQ(mine.size(), theirs.size());
        for (std::size_t k = 0; k < mine.size(); ++k) expectAlike(mine[k], theirs[k]);
    }

    void fillWithEverything() {
        // The defaults come first so that the lines and texts created afterwards start from them.
        run("set", figure, "DefaultLineLineWidth", 3, "DefaultTextFontSize", 14);
        const Value curves = call("axes", "Position", row({0.1, 0.6, 0.35, 0.3}));
        run("plot", curves, rows({{1, 2}, {4, 1}, {9, 5}}));
        run("set", get(curves, "Title"), "String", "Curves", "FontWeight", "bold");
        set(get(curves, "YLabel"), "String", "height");
        // Width 0.5 differs from the figure's default of 3, so this line has a value of its own to
        // lose. It names no parent and goes into the current axes, as does the text after it.
        run("line", row({1, 3}), row({2, 8}), "LineWidth", 0.5, "HandleVisibility", "off");
        run("text", 2, 5, cell({"two", "lines"}), "Rotation", 30);

        const Value pane = make("corvana.graphics.shape.internal.AnnotationPane", {"Parent", figure});
        make("corvana.graphics.shape.Arrow", {"Parent", pane, "Position", row({0.5, 0.5, -0.2, 0.1})});
        make("corvana.graphics.shape.TextBox", {"Parent", pane, "String", "note"});

        const Value shapes = call("axes", "Units", "pixels", "Position", row({220, 180, 150, 100}));
        // The matrix moves its contents by 2 along x, so a lost transform would show in the
        // capture.
        const Value moved = call("vqtransform", "Parent", shapes, "Matrix",
                                 rows({{1, 0, 0, 2}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}));
        run("patch", "Parent", moved, "XData", row({0, 2, 1}), "YData", row({0, 0, 3}), "FaceColor", "green");
        run("patch", "Parent", shapes, "Faces", row({3, 2, 1}), "Vertices", rows({{0, 1}, {1, 1}, {0, 0}}));
        run("surface", "Parent", shapes, "ZData", rows({{1, 2}, {3, 4}}));

        const Value picture = call("axes", "OuterPosition", row({0, 0, 1, 0.5}), "YDir", "reverse");
        run("image", "Parent", picture, "CData", rows({{1, 2, 3}, {4, 3, 1}}));
        run("axes", "Units", "points", "Visible", "off");
    }

    Value figure = call("figure", "Position", row({10, 10, 400, 300}), "Color", row({1, 1, 0.9}));
};

TEST_F(RoundTrip, KeepsObjectsOrderValuesModesAndPixels) {
    fillWithEverything();
    const Value before = capture(figure);
    const Value copy = throughBytes(figure);
    expectAlike(figure, copy);
    EXPECT_EQ(call("get", copy, "DefaultLineLineWidth"), Value(3));
    // The copy has the same position on the screen, so the original has to go before the copy's
    // pixels can be captured.
    run("delete", figure);
    EXPECT_TRUE(capture(copy) == before);
    // Removing an object has to change the picture; otherwise the equality above could come from a
    // capture that shows nothing of the figure.
    run("delete", childrenOf(copy).back());
    EXPECT_FALSE(capture(copy) == before);
    EXPECT_EQ(takeWarnings(), Names{});
}

TEST_F(RoundTrip, MakesReferencesNameTheNewObjects) {
    const Value line = call("plot", row({1, 2}));
    const Value axes = call("gca");
    set(figure, "UserData", cell({structure({{"curve", line}, {"size", 2.5}}), objects({axes, line})}));
    run("setappdata", line, "Owner", axes);
    addDynamic(axes, "Favourite", line);
    // A transient property is not saved, so the copy must lack it altogether.
    addDynamic(axes, "Scratch", 1, zobj::transient);

    const Value copy = throughBytes(figure);
    const Value newAxes = childrenOf(copy).at(0), newLine = childrenOf(newAxes).at(0);
    // References follow the new objects both inside a structure and in an array of two, while the
    // plain 2.5 beside them stays a number.
    EXPECT_EQ(get(copy, "UserData"),
              cell({structure({{"curve", newLine}, {"size", 2.5}}), objects({newAxes, newLine})}));
    EXPECT_EQ(call("getappdata", newLine, "Owner"), newAxes);
    EXPECT_EQ(get(newAxes, "Favourite"), newLine);
    EXPECT_FALSE(objectOf(newAxes)->findProperty("Scratch"_name));

    const Value unconverted = childrenOf(call("struct2handle", save(figure), "none")).at(0);
    // Without conversion the property holds the number under which the old line was saved.
    EXPECT_EQ(get(unconverted, "Favourite"), Value(numberOf(line)));
}

TEST_F(RoundTrip, IsNotChangedByDefaultsAboveTheSavedObjects) {
    run("set", figure, "DefaultLineLineWidth", 4);
    const Value line = call("plot", row({1, 2}), "LineWidth", 0.5);
    const Value axes = call("gca");
    // The figure's default is 4, so the saved 0.5 must be written and set explicitly, or the copy
    // would pick up the 4 from its new parents.
    EXPECT_EQ(get(throughBytes(line, axes), "LineWidth"), Value(0.5));

    const Value inheriting = call("plot", row({1, 2}));
    // Here the default lies in the saved figure itself, so the line need not carry the width. The
    // next check saves the line alone, without that figure, and still expects 4.
    EXPECT_FALSE(written(field(field(save(figure), "children"), "children"), "LineWidth"));
    EXPECT_EQ(get(throughBytes(inheriting), "LineWidth"), Value(4));
}

TEST_F(RoundTrip, CarriesBehavioursAndTheAnnotationInApplicationData) {
    const Value line = call("line");
    set(line, "Behavior",
        structure({{"Zoom", make("corvana.graphics.internal.ZoomBehavior", {"Enable", false})},
                   {"Pan", make("corvana.graphics.internal.PanBehavior", {"Serialize", false})}}));
    set(get(get(line, "Annotation"), "LegendInformation"), "IconDisplayStyle", "off");

    const Value zoom =
        structure({{"class", "graphics.zoombehavior"}, {"properties", structure({{"Enable", false}})}});
    const Value annotation = structure({{"LegendInformation", structure({{"IconDisplayStyle", "off"}})}});
    // Pan is missing because its Serialize is false. Zoom is written under its legacy class name,
    // with Enable as its only property.
    EXPECT_EQ(written(save(line), "ApplicationData"),
              structure({{"SerializedBehaviorV7", zoom}, {"SerializedAnnotationV7", annotation}}));

    const Value copy = throughBytes(line);
    EXPECT_EQ(namesOf(get(copy, "Behavior")), Names{"Zoom"});
    EXPECT_EQ(get(field(get(copy, "Behavior"), "Zoom"), "Enable"), Value(false));
    EXPECT_EQ(get(get(get(copy, "Annotation"), "LegendInformation"), "IconDisplayStyle"), Value("off"));
}

TEST_F(RoundTrip, UsesTheLegacyAndSerializableVariantsOfProperties) {
    // UserData and SerializableUserData get different values, 2 and 3, so the saved structure
    // shows which one was taken. MarkerIndices and the dependent Derived are set as well but must
    // not be written.
    zobj::defineClass("test.Erasable", {"corvana.graphics.primitive.Light"})
        .property("VQ1Erase", types::text(), "normal")
        .property("MarkerIndices", types::any(), 0)
        .property("UserData", types::any(), 0, zobj::transient)
        .property("SerializableUserData", types::any(), 0)
        .property("Derived", types::any(), 0, zobj::dependent)
        .property("FontUnits", types::text(), "")
        .property("ownunits", types::text(), "");
    const Value object =
        make("test.Erasable", {"VQ1Erase", "xor", "MarkerIndices", 1, "UserData", 2, "SerializableUserData",
                               3, "Derived", 4, "FontUnits", "a", "ownunits", "b"});
    EXPECT_EQ(field(save(object), "properties"),
              structure({{"ownunits", "b"}, {"FontUnits", "a"}, {"UserData", 3}, {"EraseMode", "xor"}}));
    // Loading turns EraseMode back into the property it was taken from.
    EXPECT_EQ(get(throughBytes(object), "VQ1Erase"), Value("xor"));
}

TEST_F(RoundTrip, SharesLineData) {
    const Value line = call("plot", row({1, 2, 3}), row({4, 5, 6}));
    const Value saved = save(line);
    // Equal addresses show that neither saving nor rebuilding copies the numbers of a line.
    const double* data = mxElements<double>(get(line, "YData")).data();
    EXPECT_EQ(mxElements<double>(written(saved, "YData")).data(), data);
    EXPECT_EQ(mxElements<double>(get(rebuild(saved), "YData")).data(), data);
}

TEST_F(RoundTrip, CarriesValuesNestedFarDeeperThanObjectsMayBe) {
    const Value axes = call("axes");
    const Value deep = call("line", "Tag", "deep"), sibling = call("line", "Tag", "sibling");
    set(deep, "UserData", nestedIn(cell({sibling, 2}), deepTree, true));
    addDynamic(deep, "Deep", nestedIn(sibling, deepTree));

    const Value saved = save(axes);
    // The element is looked up by its tag, so the check does not depend on the order in which the
    // children were saved.
    const std::size_t index = elementTagged(field(saved, "children"), "deep");
    EXPECT_EQ(innermostOf(written(field(saved, "children"), "UserData", index), deepTree),
              cell({numberOf(sibling), 2}));

    const std::vector<Value> rebuilt = childrenOf(rebuild(saved, figure));
    ASSERT_EQ(rebuilt.size(), 2U);
    const Value copy = withTag(rebuilt, "deep");
    // After loading, the number has become a reference to the rebuilt sibling, at the bottom of
    // both nested values.
    EXPECT_EQ(innermostOf(get(copy, "UserData"), deepTree), cell({withTag(rebuilt, "sibling"), 2}));
    EXPECT_EQ(innermostOf(get(copy, "Deep"), deepTree), withTag(rebuilt, "sibling"));
}

TEST_F(RoundTrip, WritesNoDeeperThanItReads) {
    const Value top = call("vqgroup");
    Value innermost = top;
    // Adds maxNesting groups below the top one, which makes the deepest tree that can still be
    // saved and read.
    for (std::size_t k = 0; k < vqbuiltins::handle2struct::maxNesting; ++k)
        innermost = call("vqgroup", "Parent", innermost);
    const Value deepest = save(top);
    EXPECT_EQ(childrenOf(rebuild(deepest)).size(), 1U);

    run("vqgroup", "Parent", innermost);
    EXPECT_EQ(errorOf([&] { save(top); }), "CORVANA:handle2struct:NestedTooDeeply");
    // Saving refuses a tree this deep, so the structure for the reading side is put together by
    // hand: one more group wrapped around the deepest one that could be saved.
    ArrayPtr deeper = byHand({{"vqgroup", 1}}).toArray();
    mxSetField(deeper.get(), 0, "children", deepest);
    EXPECT_EQ(errorOf([&] { rebuild(deeper.get()); }), "CORVANA:struct2handle:InvalidSaveStructure");
}

}  // namespace
}  // namespace corvana::testing
