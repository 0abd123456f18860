// Failures of the program: each carries a message for the user, in Russian (UTF-8).
#pragma once

#include <stdexcept>

namespace trinor {

struct TrinorError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A text that is not a number, or a number too large for its type.
struct ConversionError : TrinorError {
    using TrinorError::TrinorError;
};

// A number too large for the type that must hold it.
struct NumberTooLargeError : ConversionError {
    using ConversionError::ConversionError;
};

// Division by zero, overflow or an invalid operation in a formula.
struct ArithmeticError : TrinorError {
    using TrinorError::TrinorError;
};

// A file that cannot be read, created, written or closed.
struct IoError : TrinorError {
    using TrinorError::TrinorError;
};

}  // namespace trinor
