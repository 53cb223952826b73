// Which type of figure the host makes next.
#pragma once

namespace GraphicsState {

class FigureState {
public:
    /// A figure keeps the type it was made with in its hidden property "FigureType".
    enum class FigureTypeEnum { none = 0, standard = 1, embedded = 3, liveDocument = 4, ui = 5, div = 6 };

    /// That of the current virtual machine.
    static FigureState& instance();

    /// Whether an embedding program has taken over the choice of the type.
    bool getExternalUseFlag() const { return externalUse_; }
    void setExternalUseFlag(bool inUse) { externalUse_ = inUse; }

    FigureTypeEnum getDefaultFigureType() const { return defaultType_; }
    void setDefaultFigureType(FigureTypeEnum type) { defaultType_ = type; }

    /// Back to standard figures and no external use.
    void reset() { *this = {}; }

private:
    bool externalUse_ = false;
    FigureTypeEnum defaultType_ = FigureTypeEnum::standard;
};

}  // namespace GraphicsState
