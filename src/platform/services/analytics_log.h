#pragma once
/// The calls an SDK backend received, kept in order, each also written as one
/// debug log line ("<sdk>: <method> <detail>"). Records and the line are made
/// ahead, so a call in play (an event at the end of a level) allocates
/// nothing until far more calls than a session makes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/analytics_call.h"

namespace boxer {

class AnalyticsLog {
 public:
  /// sdk names the backend in records and lines ("social", "attribution").
  explicit AnalyticsLog(std::string_view sdk);
  void Record(std::string_view method, std::string_view detail = {});
  const std::vector<AnalyticsCall>& calls() const { return calls_; }

 private:
  std::string sdk_;
  std::vector<AnalyticsCall> calls_;
  std::vector<AnalyticsCall> spare_;  // records made ahead, their texts reserved
  std::string line_;
};

}  // namespace boxer
