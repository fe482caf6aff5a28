#pragma once
#include "platform/core/load_error.h"

namespace boxer {

/// One fault in a content file, at a place in it.
using ContentError = LoadError;

}  // namespace boxer
