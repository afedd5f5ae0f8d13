#pragma once

#include <stdexcept>
#include <string>

// Every error the core raises carries a message meant for the user; the run engine and the
// programs show it as it stands.
class EError : public std::runtime_error {
public:
    explicit EError(const std::string& message) : std::runtime_error(message) {}
};

// A stored value that cannot be taken, with where it stands ("attribute color of link output",
// growing as the error travels up: "... of item 1 (tinyconst)") apart from what is wrong with it.
class EValueError : public EError {
public:
    explicit EValueError(const std::string& reason) : EError(reason), Reason(reason) {}
    EValueError(const std::string& place, const std::string& reason)
        : EError(place.empty() ? reason : place + ": " + reason), Place(place), Reason(reason) {}
    std::string Place;
    std::string Reason;
};

// A text that should have been an integer and was not.
class EConvertError : public EValueError {
public:
    using EValueError::EValueError;
};

// A text that holds a NUL byte where a structure file cannot keep one; Place names the text
// ("the value", "the attribute readparam").
class ENulInText : public EError {
public:
    ENulInText(const std::string& place, size_t offset)
        : EError(place + " holds a NUL byte at offset " + std::to_string(offset)), Place(place),
          Offset(offset) {}
    std::string Place;
    size_t Offset;
};
