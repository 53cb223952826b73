/*
 * Checks that arrays survive the trip through getByteStreamFromArray and getArrayFromByteStream,
 * that the byte layout stays fixed, and that damaged streams end in a known error. The fixture
 * treats the last four bytes of a stream as a CRC-32: write drops them and sealed works them out
 * anew, so a test can edit the body and still get past the checksum. An allocation policy, in
 * force while the fixture lives, refuses requests of a million bytes or more and records the
 * largest.
 */
#include <cmath>

#include <boost/crc.hpp>

#include <corvana/class_builder.h>
#include <corvana/coded_arrays.h>
#include <corvana/interpreter.h>

#include "support/builtin_test.h"
#include "yorr/classes.h"

namespace corvana::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view badStream = "CORVANA:serialize:BadStream";
constexpr std::string_view cannotWrite = "CORVANA:serialize:CannotWrite";

const Module testClasses([] { zobj::defineClass("test.Unnumbered"); });

class ByteStream : public BuiltinTest {
protected:
    ~ByteStream() override { matrix::setAllocationPolicy(usualPolicy); }

    /// Without the checksum.
    Bytes write(const Value& array) {
        const Value stream = call("getByteStreamFromArray", array);
        const auto bytes = mxElements<std::uint8_t>(stream);
        return {bytes.begin(), bytes.end() - 4};
    }

    /// With a true checksum, as a forger would give it.
    static Value sealed(Bytes bytes) {
        boost::crc_32_type crc;
        crc.process_bytes(bytes.data(), bytes.size());
        // Low byte first, so a checksum of 0x11223344 is appended as 44 33 22 11. The bytes may
        // grow here because the CRC has already been taken over the body.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(crc.checksum() >> shift));
        return matrix::create<std::uint8_t>({1, bytes.size()}, bytes);
    }

    Value read(const Value& stream) { return call("getArrayFromByteStream", stream); }
    Value roundTrip(const Value& array) { return read(call("getByteStreamFromArray", array)); }

    Value oneOfEachKind() {
        // Of the four fields, just "a" of the second element is set, so the array also covers
        // fields that were never given a value.
        ArrayPtr named = mxCreateStructMatrix(2, 1, {"a", "b"});
        mxSetField(named.get(), 1, "a", "x");
        mxSetClassName(named.get(), "legacyThing");
        return cell({empty(),
                     reshaped(row({1, NAN, 3, 4}), {1, 2, 2}),
                     as(mxClassID::int16, row({-1, 2})),
                     withImaginary(1, 2),
                     true,
                     "größe",
                     Value(),
                     cell({}),
                     sparse(rows({{0, 2}, {3, 0}})),
                     sparse(withImaginary(row({0, 1}), row({0, 2}))),
                     sparse(false),
                     structure({{"inner", structure({})}}),
                     std::move(named),
                     strings({"a", std::nullopt, ""}),
                     mxCreateFunctionHandle("plot"),
                     figure,
                     objects({figure, get(figure, "Parent")}),
                     objects({}),
                     yorr::createObject("vq.line"),
                     datetimes(column({1.5, NAN})),
                     durations(Value(60)),
                     categorical(row({2, NAN}), {"unused", "used"})});
    }

    // Counts the innermost scalar as a level: nested(1) is a plain 1, and nested(3) wraps it in
    // two cells.
    static Value nested(int depth) {
        Value array = 1;
        while (--depth > 0) array = cell({array});
        return array;
    }

    static inline std::size_t largestAllocation = 0;
    // Declared before figure, so that the figure is already made under the limit. The size is
    // recorded before it is compared, so refused requests count in largestAllocation too.
    const matrix::AllocationPolicy usualPolicy = matrix::setAllocationPolicy([](std::size_t bytes) {
        largestAllocation = std::max(largestAllocation, bytes);
        return bytes < 1'000'000;
    });
    const Value figure = make("corvana.ui.Figure");
};

TEST_F(ByteStream, GivesBackEveryKindOfArray) {
    const Value all = oneOfEachKind();
    EXPECT_EQ(roundTrip(all), all);
    EXPECT_EQ(roundTrip(nested(256)), nested(256));
}

TEST_F(ByteStream, KeepsItsFormat) {
    // The counts take eight bytes each, low byte first. Both bytes of 257 are 1 and both of -1 are
    // 255, so the elements look the same in either byte order.
    const Bytes stored{'C', 'R', 'V', 'B', 1, 10, 0,     // version 1; int16, no flags
                       2,   0,   0,   0,   0, 0,  0, 0,  // two dimensions
                       1,   0,   0,   0,   0, 0,  0, 0,  // one row
                       2,   0,   0,   0,   0, 0,  0, 0,  // two columns
                       1,   1,   255, 255};
    EXPECT_EQ(write(as(mxClassID::int16, row({257, -1}))), stored);
    EXPECT_EQ(read(sealed(stored)), as(mxClassID::int16, row({257, -1})));
}

TEST_F(ByteStream, ADeletedObjectDoesNotBecomeTheOneThatTookItsNumber) {
    const Value before = call("getByteStreamFromArray", figure);
    run("delete", figure);
    EXPECT_TRUE(isDeleted(read(before)));
    // The new figure has to get number 1, as the deleted one had; otherwise the last check would
    // prove nothing about a reused number.
    ASSERT_EQ(numberOf(make("corvana.ui.Figure")), 1);
    EXPECT_TRUE(isDeleted(roundTrip(figure)));
}

TEST_F(ByteStream, RefusesWhatItCannotWrite) {
    expectErrors("getByteStreamFromArray",
                 {
                     {{}, "CORVANA:scribe:getbytestreamfromarray:invalidinput"},
                     {{1, 2}, "CORVANA:scribe:getbytestreamfromarray:invalidinput"},
                     {{cell({callback([](const Value&) {})})}, cannotWrite},
                     {{structure({{"j", yorr::createJavaObject("demo.Button")}})}, cannotWrite},
                     {{make("test.Unnumbered")}, cannotWrite},
                     {{nested(257)}, cannotWrite},
                 });
}

TEST_F(ByteStream, RefusesWhatIsNoStream) {
    Bytes newer = write(1), longer = write(1), runaway = write(nested(2));
    newer[4] = 2;
    longer.push_back(0);
    // Behind the five bytes of letters and version lie the 26 bytes that open a 1-by-1 cell:
    // class, flags, the count of dimensions and two dimensions (2 + 8 + 16). With 300 more of
    // these in front, the scalar is at level 302, past the 256 that are accepted.
    const Bytes level(runaway.begin() + 5, runaway.begin() + 31);
    for (int k = 0; k < 300; ++k) runaway.insert(runaway.begin() + 5, level.begin(), level.end());
    ArrayPtr damaged = sealed(write(1)).toArray();
    // The double's eight bytes are at 31 to 38, so this flips a bit of the value while the old
    // checksum stays in place.
    mxMutableElements<std::uint8_t>(damaged.get())[35] ^= 1;
    expectErrors("getArrayFromByteStream",
                 {
                     {{}, "CORVANA:scribe:getarrayfrombytestream:invalidinput"},
                     {{1, 2}, "CORVANA:scribe:getarrayfrombytestream:invalidinput"},
                     {{row({67, 82})}, "CORVANA:scribe:getarrayfrombytestream:invalidclass"},
                     {{as(mxClassID::uint8, empty())}, badStream},
                     {{std::move(damaged)}, badStream},
                     {{sealed(newer)}, badStream},
                     {{sealed(longer)}, badStream},
                     {{sealed(runaway)}, badStream},
                 });
}

TEST_F(ByteStream, ForgedStreamsGiveAnErrorOrASoundArrayAndTakeLittleMemory) {
    const Bytes good = write(oneOfEachKind());
    largestAllocation = 0;
    for (std::size_t at = 0; at < good.size(); ++at) {
        // Takes the first bytes of the stream, as many as at says. Even with a true checksum, a
        // stream cut short at any point must be refused.
        EXPECT_EQ(errorOf([&] { read(sealed({good.data(), good.data() + at})); }), badStream) << at;
        for (const int change : {0x01, 0x02, 0x80}) {
            Bytes forged = good;
            forged[at] = static_cast<std::uint8_t>(forged[at] ^ change);
            // Flipping one bit can still leave a valid stream, so no error is fine too. Writing
            // the result again makes the builtin go through the array that was read.
            const std::string error = errorOf([&] { write(read(sealed(forged))); });
            // A product of dimensions that overflows counts as too large.
            EXPECT_TRUE(error.empty() || error == badStream || error == "CORVANA:nomem")
                << at << ": " << error;
        }
    }
    EXPECT_LT(largestAllocation, 2 * good.size());
}

}  // namespace
}  // namespace corvana::testing
