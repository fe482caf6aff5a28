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

/// Every language table (loc/<Language>.json) holds each term of the English
/// one, which the screens are written against; a missing term is a fault at
/// the table's "terms". Nothing when the content has no English table.
std::vector<ContentError> CheckLanguageTables();

/// faults without repeats, in their first order.
std::vector<ContentError> Unique(const std::vector<ContentError>& faults);

}  // namespace boxer
