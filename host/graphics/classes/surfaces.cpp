// Images, surfaces and patches: the objects that have colour data.
#include <algorithm>
#include <cmath>

#include <corvana/errors.h>
#include <corvana/image_data.h>
#include <corvana/machine.h>
#include <corvana/values.h>

#include "graphics/axes.h"
#include "graphics/data_types.h"
#include "graphics/property_access.h"

using namespace corvana;
using namespace zobj;
using graphics::datatype::CompositeColorData::isTruecolor;

namespace {

// The common base of surfaces and patches, which both take their face, edge and lighting
// properties from it.
constexpr std::string_view faceted = "corvana.graphics.primitive.Faceted";

/// Along 0 the rows, along 1 the columns.
std::size_t extentOf(const COSInterface& object, COSInternedBase property, std::size_t along) {
    // For a 3-by-5 array this gives 3 along 0 and 5 along 1. An array has at least two dimensions,
    // so both are valid even when it is empty.
    return mxGetDimensions(object.stored(property))[along];
}

// Shared by images, which default to "direct", and by surfaces and patches, which default to
// "scaled".
COSDataTypePtr colorMapping() { return types::oneOf({"scaled", "direct"}); }

// ---- Surfaces --------------------------------------------------------------------------------------------

/// A grid coordinate is given for every height, or once for each row or column.
bool fitsHeights(const COSInterface& surface, COSInternedBase grid, std::size_t along) {
    // An automatic grid is derived from the size of ZData and so fits by itself.
    if (!isManual(surface, grid)) return true;
    const COSValue data = surface.stored(grid);
    const COSValue heights = surface.stored("ZData"_name);
    // With 3-by-5 heights, X (along 1) may be 3-by-5 or a vector of 5, and Y (along 0) 3-by-5 or a
    // vector of 3. A vector may lie either way. Empty heights accept any grid.
    return mxIsEmpty(heights) || std::ranges::equal(mxGetDimensions(data), mxGetDimensions(heights)) ||
           (mxIsVector(data) && mxGetNumberOfElements(data) == mxGetDimensions(heights)[along]);
}

/// Later the sizes may differ for a while, since the data are set one at a time.
void constructSurface(COSInterface& surface, mxInputs inputs) {
    // All inputs are applied before the sizes are compared, so X, Y and Z may be given in any
    // order.
    applyPropertyInputs(surface, inputs);
    if (!fitsHeights(surface, "XData"_name, 1) || !fitsHeights(surface, "YData"_name, 0)) {
        fail("CORVANA:vq:surface:DataDimensionsMustAgree",
             "X and Y must have the size of Z, or be vectors as long as its rows and its columns.");
    }
}

Value heightsAsColors(COSInterface& surface) {
    // Colours have to be numbers, so opaque heights are converted as Z coordinates of this
    // surface; others are used as they are.
    COSValue heights = surface.stored("ZData"_name);
    return mxIsOpaque(heights) ? toCoordinates(&asGraphics(surface), Dimension::all()[2], heights) : heights;
}

// ---- Patches ---------------------------------------------------------------------------------------------
// A patch's shape and its colours each have two forms: by columns, one for each face, and by vertices. It
// stores the form that was set last, and derives the other when that is read.

bool holdsVertices(const COSInterface& patch) { return patch.findSlot("Vertices"_name) != nullptr; }
// The form is told by which slot exists, so switchForm has to forget the old slots. Shape and
// colours are tested apart: a patch may hold vertices together with CData.
bool holdsVertexColors(const COSInterface& patch) {
    return patch.findSlot("FaceVertexCData"_name) != nullptr;
}

/// A vector is one face, whichever way it lies.
Value storedColumns(const COSInterface& patch, COSInternedBase property) {
    const COSValue data = patch.stored(property);
    // A 1-by-4 row becomes 4-by-1, one face with four corners, instead of four faces with one
    // corner each.
    return mxGetM(data) == 1 ? reshaped(data, {mxGetNumberOfElements(data), 1}) : data;
}

/// For each face a column of its vertices' entries, and a plane of those for each of the given columns of
/// the table. NaN stands where a face names no vertex.
Value gatherByFaces(const mxArray* faces, const mxArray* table, std::size_t firstColumn,
                    std::size_t columns) {
    const std::size_t faceCount = mxGetM(faces);
    const std::size_t corners = mxGetN(faces);
    const std::size_t vertexCount = mxGetM(table);
    ArrayPtr gathered = mxCreateNumericArray({corners, faceCount, columns}, mxClassID::float64);
    const std::span<double> entries = mxMutableElements<double>(gathered.get());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // k runs down the corners, then over the faces, then over the planes, while the faces
        // table has a row for each face. With 2 faces of 3 corners, k = 4 is corner 1 of face 1,
        // counted from 0, and reads entry 1 * 2 + 1 = 3 of the table.
        const double vertex = mxGetNumber(faces, k % corners * faceCount + k / corners % faceCount).real();
        // The plane picks the table's column. In the same example k = 7 lies in plane 1; with 4
        // vertices and firstColumn 0, start is 4, and vertex 3 reads entry 4 + 3 - 1 = 6.
        const std::size_t start = (firstColumn + k / corners / faceCount) * vertexCount;
        // Vertices count from 1. NaN, which fills up the rows of faces with fewer corners, fails
        // both comparisons, as 0 and numbers past the table fail one. The cast to an integer is
        // reached only by a number in range.
        entries[k] = vertex >= 1 && vertex <= static_cast<double>(vertexCount)
                         ? mxGetNumber(table, start + static_cast<std::size_t>(vertex) - 1).real()
                         : std::nan("");
    }
    return gathered;
}

Value columnsOf(COSInterface& patch, const Dimension& dimension) {
    if (!holdsVertices(patch)) return storedColumns(patch, dimension.data);
    const COSValue vertices = patch.stored("Vertices"_name);
    // Vertices with two columns have no Z, so ZData reads as empty.
    if (dimension.index >= mxGetN(vertices)) return empty();
    return gatherByFaces(patch.stored("Faces"_name), vertices, dimension.index, 1);
}

Value facesOf(COSInterface& patch) {
    if (holdsVertices(patch)) return patch.stored("Faces"_name);
    const Value x = storedColumns(patch, "XData"_name);
    const std::size_t corners = mxGetM(x);
    const std::size_t faceCount = mxGetN(x);
    ArrayPtr faces = mxCreateDoubleMatrix(faceCount, corners);
    const std::span<double> entries = mxMutableElements<double>(faces.get());
    // Every corner gets its own vertex, numbered down the columns. With 3 corners and 2 faces, k =
    // 3 writes 4 to entry 3 % 3 * 2 + 3 / 3 = 1, so the rows are 1 2 3 and 4 5 6. verticesOf lists
    // the points in this same order, and the two must stay in step.
    for (std::size_t k = 0; k < entries.size(); ++k)
        entries[k % corners * faceCount + k / corners] = static_cast<double>(k + 1);
    return faces;
}

Value verticesOf(COSInterface& patch) {
    if (holdsVertices(patch)) return patch.stored("Vertices"_name);
    // XData sets the number of vertices, and an empty ZData leaves out the third column.
    const std::size_t count = mxGetNumberOfElements(patch.stored("XData"_name));
    const std::size_t columns = mxIsEmpty(patch.stored("ZData"_name)) ? 2 : 3;
    std::vector<double> entries;
    for (const Dimension& dimension : std::span(Dimension::all()).first(columns)) {
        const Value data = toCoordinates(&asGraphics(patch), dimension, patch.stored(dimension.data));
        std::ranges::copy(mxElements<double>(data), std::back_inserter(entries));
        // The data are set one at a time and may differ in length. Filling up with NaN, or
        // cutting, makes each column start at a multiple of count and gives the matrix exactly the
        // entries it needs. With 3 X values and 2 Y values, the 5 entries become 6.
        entries.resize((dimension.index + 1) * count, std::nan(""));
    }
    return matrix::create<double>({count, columns}, entries);
}

Value columnColorsOf(COSInterface& patch) {
    if (!holdsVertexColors(patch)) return patch.stored("CData"_name);
    const COSValue colors = patch.stored("FaceVertexCData"_name);
    const std::size_t planes = mxGetN(colors);
    // A colour is one number or three; with any other width there is nothing to derive, and CData
    // reads as empty.
    if (planes != 1 && planes != 3) return empty();
    const Value faces = facesOf(patch);
    // One row colours the whole patch, and as many rows as faces give one colour to each. This is
    // tested before the colours by vertex, so with 4 faces and 4 vertices, 4 rows count as face
    // colours.
    if (mxGetM(colors) == 1 || mxGetM(colors) == mxGetM(faces))
        return reshaped(colors, {1, mxGetM(colors), planes});
    return gatherByFaces(faces, colors, 0, planes);
}

Value vertexColorsOf(COSInterface& patch) {
    if (holdsVertexColors(patch)) return patch.stored("FaceVertexCData"_name);
    const COSValue colors = patch.stored("CData"_name);
    if (mxIsEmpty(colors)) return empty();
    // Truecolor data has three planes, which become the three columns. A 3-by-2 CData becomes
    // 6-by-1 and a 1-by-4-by-3 one becomes 4-by-3. The elements keep their order, which is also
    // the order in which facesOf numbers the corners.
    const std::size_t planes = isTruecolor(colors) ? 3 : 1;
    return reshaped(colors, {mxGetNumberOfElements(colors) / planes, planes});
}

/// The properties of one form.
struct FormRow {
    COSInternedBase name;
    COSDataTypePtr type;
    Value factoryDefault;
    // Has to work in both forms: it returns the stored value while its own form is held and
    // derives it from the other form otherwise.
    COSPropInfo::Getter read;
};
using Form = std::vector<FormRow>;

void switchForm(COSInterface& patch, const Form& from, const Form& to) {
    std::vector<Value> derived;
    // Everything is derived before anything is forgotten or stored. The readers need the old slots
    // as their source, and storing Vertices early would already make the patch count as held by
    // vertices.
    for (const FormRow& row : to) derived.push_back(row.read(patch));
    for (const FormRow& row : from) patch.forget(row.name);
    // The whole new form is stored, not just the property being set. Setting Faces on a patch held
    // by columns thus also stores the Vertices derived from them.
    for (std::size_t k = 0; k < to.size(); ++k) patch.store(to[k].name, COSValue(derived[k]));
}

void addForm(ClassBuilder& patchClass, const Form& form, const Form& other, auto isStored) {
    // The setter captures by copy, so it has its own row and forms when the vectors in definePatch
    // are gone.
    for (const FormRow& row : form) {
        patchClass.property(row.name.text(), row.type, row.factoryDefault)
            .getter(row.read)
            .setter([=](COSInterface& patch, const COSValue& value) {
                if (!isStored(patch)) {
                    // Restoring a patch sets both forms; the second must not displace the first.
                    if (row.read(patch) == value) return;
                    // After the switch the patch holds the whole form with derived values, and the
                    // store below replaces the one that was set.
                    switchForm(patch, other, form);
                }
                patch.store(row.name, value);
            });
    }
}

void definePatch() {
    // The same triangle as the default Vertices below: (0, 1), (1, 1), (0, 0). Both must change
    // together, or the default patch would depend on the form in which it is read.
    const Value triangle[] = {column({0, 1, 0}), column({1, 1, 0}), empty()};
    Form columns;
    // The getters keep a reference to the dimension, so it has to be an element of the lasting
    // table and not a copy local to the loop.
    for (const Dimension& dimension : Dimension::all()) {
        columns.push_back({dimension.data, types::dataMatrix(), triangle[dimension.index],
                           [&dimension](COSInterface& patch) { return columnsOf(patch, dimension); }});
    }
    const Form vertices{{"Faces"_name, types::realArray(), row({1, 2, 3}), facesOf},
                        {"Vertices"_name, types::realArray(), rows({{0, 1}, {1, 1}, {0, 0}}), verticesOf}};
    const Form columnColors{{"CData"_name, types::colorData(), empty(), columnColorsOf}};
    const Form vertexColors{{"FaceVertexCData"_name, types::realArray(), empty(), vertexColorsOf}};

    ClassBuilder patch = defineGraphicsClass("corvana.graphics.primitive.Patch", "patch", {faceted});
    patch.changeDefault("FaceColor", "black").property("FaceVertexAlphaData", types::realArray(), empty());
    // Restoring goes in this order. The vertices determine the columns, but not the other way round.
    addForm(patch, vertices, columns, holdsVertices);
    // Columns count as stored whenever there is no Vertices slot, so a patch with neither form set
    // is held by columns. The same goes for CData and FaceVertexCData.
    addForm(patch, columns, vertices, std::not_fn(holdsVertices));
    addForm(patch, columnColors, vertexColors, std::not_fn(holdsVertexColors));
    addForm(patch, vertexColors, columnColors, holdsVertexColors);
}

const Module coloredClasses([] {
    defineGraphicsClass("corvana.graphics.primitive.Image", "image",
                        {classes::drawable, classes::annotatable})
        .property("CData", types::colorData(), empty())
        .property("CDataMapping", colorMapping(), "direct")
        .property("AlphaData", types::realArray(), 1)
        .property("XData", types::dataVector(), row({1, 0}), withMode)
        .getter([](COSInterface& image) {
            // A 3-by-5 CData gives 1 to 5 here and 1 to 3 for YData. An empty 0-by-0 one gives 1
            // and 0, the same as the default.
            return row({1, static_cast<double>(extentOf(image, "CData"_name, 1))});
        })
        .property("YData", types::dataVector(), row({1, 0}), withMode)
        .getter([](COSInterface& image) {
            return row({1, static_cast<double>(extentOf(image, "CData"_name, 0))});
        });

    defineClass(faceted, {classes::drawable, classes::stroked, classes::marked, classes::annotatable})
        .abstract()
        .property("FaceColor", types::color({"none", "flat", "interp", "texturemap"}), "flat", withMode)
        .property("EdgeColor", types::color({"none", "flat", "interp"}), "black", withMode)
        .property("FaceAlpha", types::fraction(), 1)
        .property("EdgeAlpha", types::fraction(), 1)
        .property("CDataMapping", colorMapping(), "scaled")
        .property("VertexNormals", types::realArray(), empty(), withMode)
        .property("FaceNormals", types::realArray(), empty(), withMode);

    defineGraphicsClass("corvana.graphics.primitive.Surface", "surface", {faceted})
        .constructor(constructSurface)
        .property("XData", types::dataMatrix(), row({1, 2}), withMode)
        .getter([](COSInterface& surface) { return countingRow(extentOf(surface, "ZData"_name, 1)); })
        .property("YData", types::dataMatrix(), column({1, 2}), withMode)
        .getter([](COSInterface& surface) {
            // The counting row is turned into a column, so the automatic Y runs down the rows of
            // ZData as X runs along its columns.
            const std::size_t count = extentOf(surface, "ZData"_name, 0);
            return reshaped(countingRow(count), {count, 1});
        })
        .property("ZData", types::dataMatrix(), rows({{0, 0}, {0, 0}}))
        .property("CData", types::colorData(), rows({{0, 0}, {0, 0}}), withMode)
        .getter(heightsAsColors)
        .property("AlphaData", types::realArray(), 1);
    defineGraphicsClass("corvana.graphics.chart.primitive.Surface", "surface",
                        {"corvana.graphics.primitive.Surface"});

    definePatch();
});

}  // namespace
