#pragma once
#include <string>

#include "platform/content/asset.h"

namespace boxer {

/// A data asset: a registered type whose fields come from a JSON file
/// `{"type": "<Type>", ...fields}`. OnLoaded runs once the fields are read and
/// may derive state or reject the asset by returning an error text.
class DataAsset : public Asset {
 public:
  virtual std::string OnLoaded() { return {}; }
};

}  // namespace boxer
