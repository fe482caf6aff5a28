#pragma once
#include "platform/content/data_asset.h"

namespace boxer {

/// Holder for the game's global settings; it declares none yet.
class GlobalData : public DataAsset {};

}  // namespace boxer
