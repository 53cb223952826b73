// A program of its own, linked against the host only: it loads the shared library as the host would.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <corvana/event_queue.h>
#include <corvana/interpreter.h>
#include <corvana/machine.h>
#include <corvana/typography.h>
#include <corvana/zobj.h>

#include "yorr/classes.h"

namespace corvana {
namespace {

void* load() {
    void* library = dlopen(LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!library) throw std::runtime_error(dlerror());
    reinterpret_cast<void (*)()>(dlsym(library, "CRVInitialize_vqbuiltins"))();
    return library;
}

/// Goes through the host-call adapter, which the library keeps in the machine's storage.
Value currentFigure(void* library) {
    using Gateway = void(int, mxArray**, int, const mxArray**);
    auto* gcf = reinterpret_cast<Gateway*>(dlsym(library, "_Z12vqGCFWrapperiPP11mxArray_tagiPPKS_"));
    if (!gcf) throw std::runtime_error(dlerror());
    Outputs<> figure;
    gcf(1, figure.slots(), 0, nullptr);
    return figure.take();
}

/// Whether waitfor processes events.
bool waits(const Value& object) {
    bool processed = false;
    postCallback([&] {
        processed = true;
        inCallForEffect("set", {object, Value("Tag"), Value("done")});
    });
    inCallForEffect("set", {object, Value("Tag"), Value("")});
    inCallForEffect("waitfor", {object, Value("Tag")});
    const bool duringTheWait = processed;
    svWS_ProcessPendingEvents();
    return duringTheWait;
}

TEST(Unload, LeavesNothingOfTheLibraryInTheHost) {
    const VirtualMachine machine;
    const Value older = yorr::createObject("vq.figure");
    for (int round = 0; round < 2; ++round) {
        void* library = load();
        const Value figure = currentFigure(library);
        EXPECT_TRUE(waits(figure));
        EXPECT_TRUE(waits(older));
        // Qt starts while the library is loaded, and is used again after it was gone.
        EXPECT_GT(pf::graphics::getTextExtents(std::array{std::u16string(u"text")}, {u"", 10}).width, 0);

        ASSERT_EQ(dlclose(library), 0);
        ASSERT_EQ(dlopen(LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library is still loaded";
        EXPECT_FALSE(waits(figure));
        EXPECT_FALSE(waits(older));
        const auto* registered =
            zobj::COSClass::getClass("corvana.graphics.mixin.internal.GraphicsDataTypeContainer"_name);
        EXPECT_TRUE(registered && registered->isHidden());
    }
}

}  // namespace
}  // namespace corvana
