// Features, and what the host's display can do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <corvana/array.h>

/// A switch, hook or counter of the host. Users reach it as feature(name) and feature(name, value).
struct svFeatureEntry {
    /// The entry as a gateway: gives the value as its output, then replaces it by the input if there is one.
    void function(int nlhs, mxArray** plhs, int nrhs, const mxArray* const* prhs);

    /// Null for a counter, which gives its count instead.
    corvana::Value value;
    std::uint32_t count = 0;
};

/// Valid while the virtual machine runs; null when the host has no such feature.
svFeatureEntry* svFindFeatureEntry(std::string_view name);

/// Whether the feature exists and its value is a number other than 0.
bool svIsFeatureEnabled(std::string_view name);

namespace foundation::feature {

class IFeature {
public:
    explicit IFeature(std::string_view name) : name_(name) {}

    /// 0 while the switch is off.
    int get() const { return svIsFeatureEnabled(name_); }

private:
    std::string name_;
};

}  // namespace foundation::feature

/// These follow the features "NoFigureWindows" (off at first) and "HasDisplay" (on at first).
inline bool svGraphicsGetNoFigures() { return svIsFeatureEnabled("NoFigureWindows"); }
inline bool svGraphicsHasDisplay() { return svIsFeatureEnabled("HasDisplay"); }
