#pragma once
#include "platform/content/data_asset.h"

namespace boxer {

/// Holder for a catalogue of template objects; it declares none yet.
class TemplateCategory : public DataAsset {};

}  // namespace boxer
