#pragma once
/// What `sim` and `play` check before the first frame, so that a content fault
/// stops the run at the start instead of leaving a partly loaded game.
#include <string>
#include <vector>

#include "platform/content/content_error.h"

namespace boxer {

/// Every fault of what a run of the scene at path (under the content folder)
/// will load: the scene with its templates and assets, and the resources
/// that code loads by name (resources/*.json). Each fault once, in order.
std::vector<ContentError> CheckBeforeRun(const std::string& scene);

/// faults without repeats, in their first order.
std::vector<ContentError> Unique(const std::vector<ContentError>& faults);

}  // namespace boxer
