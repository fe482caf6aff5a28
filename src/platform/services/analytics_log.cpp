/*
 * Writes each call to the debug log, then stores it in a record taken from the spares that the
 * constructor filled.
 */
#include "platform/services/analytics_log.h"

#include "platform/core/debug_log.h"

namespace boxer {

namespace {
// A session makes a few calls at start and two per level won.
constexpr size_t kRecordsAhead = 64;
constexpr size_t kTextAhead = 64;
}  // namespace

AnalyticsLog::AnalyticsLog(std::string_view sdk) : sdk_(sdk) {
  calls_.reserve(kRecordsAhead);
  spare_.resize(kRecordsAhead);
  for (AnalyticsCall& c : spare_) {
    c.sdk.reserve(kTextAhead);
    c.method.reserve(kTextAhead);
    c.detail.reserve(kTextAhead);
  }
  // Room for the name, method and detail at their reserved lengths.
  line_.reserve(3 * kTextAhead);
}

void AnalyticsLog::Record(std::string_view method, std::string_view detail) {
  line_.assign(sdk_).append(": ").append(method);
  if (!detail.empty()) line_.append(" ").append(detail);
  Debug::Log(line_);
  AnalyticsCall call;
  // The 65th call finds no spare and starts from an empty record, whose texts may then allocate.
  if (!spare_.empty()) {
    call = std::move(spare_.back());
    spare_.pop_back();
  }
  call.sdk.assign(sdk_);
  call.method.assign(method);
  call.detail.assign(detail);
  calls_.push_back(std::move(call));
}

}  // namespace boxer
