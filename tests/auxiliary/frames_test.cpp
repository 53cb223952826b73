#include <QBuffer>
#include <QImage>
#include <limits>

#include "support/builtin_test.h"

namespace corvana::testing {
namespace {

using Frames = BuiltinTest;
using ImageBytes = BuiltinTest;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

Value bytes(const Value& numbers) { return as(mxClassID::uint8, numbers); }
Value zeros(mxDimensions size, mxClassID id = mxClassID::float64) { return mxCreateNumericArray(size, id); }
Value frame(const Value& image, const Value& colormap) {
    return structure({{"cdata", image}, {"colormap", colormap}});
}

TEST_F(Frames, DoublesBecomeBytesByTruncation) {
    const Value colormap = zeros({256, 3});
    EXPECT_EQ(call("im2frame", rows({{1, 2.9}, {3, 256.9}}), colormap),
              frame(bytes(rows({{0, 1}, {2, 255}})), colormap));
    EXPECT_EQ(call("im2frame", reshaped(row({0, 0.999, 1}), {1, 1, 3})),
              frame(bytes(reshaped(row({0, 254, 255}), {1, 1, 3})), {}));
}

TEST_F(Frames, BytesGoThereAndBackWithoutACopy) {
    const Value image = zeros({40, 30, 3}, mxClassID::uint8);
    const std::vector<Value> back = builtin(2, "frame2im", {call("im2frame", image)});
    EXPECT_EQ(mxBytes(back[0]).data(), mxBytes(image).data());
    EXPECT_EQ(back[1], empty());
    EXPECT_EQ(builtin(2, "frame2im", {frame(image, "not examined"), "ignored"})[1], Value("not examined"));
}

TEST_F(Frames, Im2frameRejectsBadImages) {
    const Value map = zeros({256, 3});
    expectErrors(
        "im2frame",
        {
            {{0.5, map}, "CORVANA:im2frame:CDataValuesMustBeLegalColormapIndices"},
            {{257, map}, "CORVANA:im2frame:CDataValuesMustBeLegalColormapIndices"},
            {{nan, map}, "CORVANA:im2frame:CDataValuesMustBeLegalColormapIndices"},
            {{reshaped(row({0, 0, 1.0001}), {1, 1, 3})}, "CORVANA:im2frame:CDataValuesMustBeBetween0And1"},
            {{true, map}, "CORVANA:im2frame:ExpectedMatrixTypeDoubleOrUint8"},
            {{sparse(row({1, 2})), map}, "CORVANA:im2frame:ExpectedMatrixTypeDoubleOrUint8"},
            {{withImaginary(1, 1), map}, "CORVANA:im2frame:ExpectedMatrixTypeDoubleOrUint8"},
            {{1}, "CORVANA:movie:ColormapMustBeNonEmpty"},
            {{zeros({1, 1, 3, 2})}, "CORVANA:movie:CDataMustHave2Or3Dimensions"},
            {{zeros({1, 1, 2})}, "CORVANA:movie:BadFrameDimensions"},
        });
}

TEST_F(Frames, ValidationNamesTheFirstFault) {
    const Value index = bytes(1);
    expectErrors(
        "frame2im",
        {
            {{cell({1})}, "CORVANA:movie:ExpectedStructure"},
            {{structure({{"cdata", index}})}, "CORVANA:movie:WrongNumberOfFields"},
            {{structure({{"colormap", 1}, {"cdata", index}})}, "CORVANA:movie:WrongFieldNamesOrOrder"},
            {{frame({}, {})}, "CORVANA:movie:UninitializedFrames"},
            {{frame(1, {})}, "CORVANA:movie:CDataTypeMustBeUint8Array"},
            {{frame(index, zeros({0, 3}))}, "CORVANA:movie:ColormapMustBeNonEmpty"},
            {{frame(index, sparse(zeros({2, 3})))}, "CORVANA:movie:ColormapMustBeDoubleArray"},
            {{frame(index, zeros({257, 2}))}, "CORVANA:movie:ColormapCannotHaveMoreThan256Colors"},
            {{frame(index, zeros({2, 4}))}, "CORVANA:movie:ColormapMustHave3Columns"},
            {{frame(index, row({2, 0, nan}))}, "CORVANA:movie:ColormapValuesMustBeFinite"},
            {{frame(index, row({0, 1.5, 0}))}, "CORVANA:movie:ColormapValuesOutOfRange"},
            {{frame(index, row({0, 1, 0}))}, "CORVANA:movie:BadColormapIndices"},
            {{mxCreateStructMatrix(0, 0, {"cdata", "colormap"})}, "CORVANA:frame2im:ExpectedSingleFrame"},
        });
}

Value asBytes(const QByteArray& file) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(file.data());
    const std::span<const std::uint8_t> all(first, file.size());
    return matrix::create<std::uint8_t>({1, all.size()}, all);
}

/// 32 pixels wide and 16 high: the left half red, the right half blue.
QByteArray flagFile(const char* format) {
    QImage image(32, 16, QImage::Format_RGB32);
    for (int k = 0; k < 32 * 16; ++k) image.setPixel(k % 32, k / 32, k % 32 < 16 ? 0xFF0000 : 0x0000FF);
    QBuffer file;
    EXPECT_TRUE(image.save(&file, format, 100));
    return file.data();
}

/// One red pixel.
QByteArray gifFile() {
    return QByteArray::fromHex(
        "474946383961 0100 0100 800000 ff0000 000000 2c 0000 0000 0100 0100 00 02024401 00 3b");
}

TEST_F(ImageBytes, DecodesEachFormatToRowsColumnsAndPlanes) {
    for (const char* format : {"png", "jpeg", "bmp"}) {
        SCOPED_TRACE(format);
        const Value colors = call("convertImageBytesToCData", asBytes(flagFile(format)));
        ASSERT_TRUE(std::ranges::equal(mxGetDimensions(colors), std::array{16U, 32U, 3U}));
        const auto at = [&](int row, int column, int plane) {
            return mxElements<std::uint8_t>(colors)[row + 16 * column + 16 * 32 * plane];
        };
        EXPECT_NEAR(at(15, 2, 0), 255, 2);
        EXPECT_NEAR(at(15, 2, 2), 0, 2);
        EXPECT_NEAR(at(0, 30, 2), 255, 2);
    }
    EXPECT_EQ(call("convertImageBytesToCData", asBytes(gifFile())),
              bytes(reshaped(row({255, 0, 0}), {1, 1, 3})));
}

TEST_F(ImageBytes, RejectsBrokenFilesWithoutPrinting) {
    QByteArray damaged = flagFile("png"), huge = flagFile("bmp");
    damaged[damaged.indexOf("IDAT") + 4] = 0;
    huge.replace(18, 8, QByteArray::fromHex("00200000 00200000"));

    ::testing::internal::CaptureStderr();
    for (const QByteArray& file : {flagFile("png"), flagFile("jpeg"), flagFile("bmp"), gifFile()})
        expectErrors("convertImageBytesToCData",
                     {{{asBytes(file.chopped(5))}, "CORVANA:imagebytes:Damaged", 1}});
    expectErrors("convertImageBytesToCData",
                 {
                     {{asBytes(damaged)}, "CORVANA:imagebytes:Damaged", 1},
                     {{asBytes(huge)}, "CORVANA:imagebytes:TooLarge", 1},
                     {{asBytes("no image")}, "CORVANA:imagebytes:UnknownFormat", 1},
                     {{row({66, 77})}, "CORVANA:wrongArgumentType"},
                 });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(builtin(0, "convertImageBytesToCData", {asBytes("not decoded")}).empty());
}

}  // namespace
}  // namespace corvana::testing
