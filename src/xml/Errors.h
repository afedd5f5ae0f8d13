#pragma once

#include <stdexcept>
#include <string>

// Every error the core raises carries a message meant for the user; the run engine and the
// programs show it as it stands.
class EError : public std::runtime_error {
public:
    explicit EError(const std::string& message) : std::runtime_error(message) {}
};

// A text that should have been an integer and was not.
class EConvertError : public EError {
public:
    explicit EConvertError(const std::string& message) : EError(message) {}
};
