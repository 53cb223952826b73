#pragma once

#include <string>
#include <utility>

#include <corvana/errors.h>

/// An error that is reported as if host-language code had thrown it.
class CrvExceptionEnvelope final
    : public foundation::core::except::Cloneable<CrvExceptionEnvelope, corvana::Error> {
public:
    CrvExceptionEnvelope(std::string identifier, std::string text)
        : Cloneable(std::move(identifier), std::move(text)) {}
};
