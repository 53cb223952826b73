// Pairs of entries with which an embedding program switches the default figure type, and switches it back.
#include <corvana/figure_state.h>
#include <corvana/services.h>
#include <vqbuiltins/gateways.h>

#include "objects/function_trace.h"

using GraphicsState::FigureState;
using FigureType = FigureState::FigureTypeEnum;
using namespace vqbuiltins;

namespace {

/// Remembers one type only, so entering twice loses the first.
class ModeSwitch {
public:
    /// The type is chosen last, once the present one is saved.
    void enter(std::string_view signature, FigureType (*chooseType)()) {
        const FunctionTraceScope trace(quilletFigureChannel, signature);
        FigureState& state = FigureState::instance();
        state.setExternalUseFlag(true);
        saved = state.getDefaultFigureType();
        state.setDefaultFigureType(chooseType());
    }

    void leave(std::string_view signature) {
        const FunctionTraceScope trace(quilletFigureChannel, signature);
        FigureState& state = FigureState::instance();
        saved == FigureType::none ? state.reset() : state.setDefaultFigureType(saved);
        saved = FigureType::none;
        state.setExternalUseFlag(false);
    }

private:
    FigureType saved = FigureType::none;
};

ModeSwitch divMode;
ModeSwitch embeddedMode;
ModeSwitch liveDocumentMode;
ModeSwitch uiMode;

FigureType liveDocumentType() {
    return foundation::feature::IFeature("webui").get() != 0 ? FigureType::div : FigureType::liveDocument;
}

}  // namespace

void createDivFigure(int, mxArray*[], int, const mxArray*[]) {
    divMode.enter("void __cdecl createDivFigure(int,struct mxArray_tag *[],int,const struct mxArray_tag *[])",
                  [] { return FigureType::div; });
}

void createDivFigureReset(int, mxArray*[], int, const mxArray*[]) {
    divMode.leave(
        "void __cdecl createDivFigureReset(int,struct mxArray_tag *[],int,const struct mxArray_tag *[])");
}

void createEmbeddedFigure(int, mxArray*[], int, const mxArray*[]) {
    embeddedMode.enter(
        "void __cdecl createEmbeddedFigure(int,struct mxArray_tag *[],int,const struct mxArray_tag *[])",
        [] { return FigureType::embedded; });
}

void createEmbeddedReset(int, mxArray*[], int, const mxArray*[]) {
    embeddedMode.leave(
        "void __cdecl createEmbeddedReset(int,struct mxArray_tag *[],int,const struct mxArray_tag *[])");
}

void createQuilletFigure(int, mxArray*[], int, const mxArray*[]) {
    liveDocumentMode.enter(
        "void __cdecl createQuilletFigure(int,struct mxArray_tag *[],int,const struct mxArray_tag *[])",
        liveDocumentType);
}

void createQuilletFigureReset(int, mxArray*[], int, const mxArray*[]) {
    liveDocumentMode.leave(
        "void __cdecl createQuilletFigureReset(int,struct mxArray_tag *[],int,const struct mxArray_tag *[])");
}

void createUIFigure(int, mxArray*[], int, const mxArray*[]) {
    uiMode.enter("void __cdecl createUIFigure(int,struct mxArray_tag *[],int,const struct mxArray_tag *[])",
                 [] { return FigureType::ui; });
}

void createUIFigureReset(int, mxArray*[], int, const mxArray*[]) {
    uiMode.leave(
        "void __cdecl createUIFigureReset(int,struct mxArray_tag *[],int,const struct mxArray_tag *[])");
}
