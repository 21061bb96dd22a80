#pragma once

#include "storage/Exceptions.h"

// A text that does not read as a number, quantity or date. It carries no message: every
// caller catches it and shows its own.
class EConvertError : public EBrelvaneError {
    using EBrelvaneError::EBrelvaneError;
};
