#pragma once

#include <vector>

#include <corvana/names.h>

namespace zobj {

/// A map from interned names that finds a key in one step. An absent key reads as a default-constructed T.
template <class T>
class NameMap {
public:
    const T& find(COSInternedBase name) const {
        return name.serial() < entries_.size() ? entries_[name.serial()] : absent_;
    }

    /// May move the other entries.
    T& operator[](COSInternedBase name) {
        if (name.serial() >= entries_.size()) entries_.resize(name.serial() + 1);
        return entries_[name.serial()];
    }

private:
    std::vector<T> entries_;
    T absent_{};
};

}  // namespace zobj
