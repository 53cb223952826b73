/*
 * Keeps integer preferences by number in machineState, and recognises a ui figure by its class and
 * its stored type.
 */
#include <map>

#include <corvana/figure_state.h>
#include <corvana/graphics_prefs.h>

#include "interpreter/machine_state.h"

namespace {

struct Preferences {
    std::map<int, int> values;
};

}  // namespace

int vqutils::GraphicsPrefs::getPref(int number) {
    // Indexing inserts a missing number with 0, so a preference that was never set reads as 0.
    return corvana::machineState<Preferences>().values[number];
}

void vqutils::GraphicsPrefs::setPref(int number, int value) {
    corvana::machineState<Preferences>().values[number] = value;
}

bool vqutils::VQHandle::isUIFigure(const zobj::COSInterface& object) {
    constexpr auto uiType = static_cast<int>(GraphicsState::FigureState::FigureTypeEnum::ui);
    return object.isA("corvana.ui.Figure"_name) && object.stored("FigureType"_name).number() == uiType;
}
