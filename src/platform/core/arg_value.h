#pragma once
/// One fixed argument of a content-callable method, as stored in a content
/// event. Enums travel as integers, object and component references as ids.
#include <string>
#include <variant>

#include "platform/core/object_id.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace boxer {

using ArgValue =
    std::variant<bool, int, float, std::string, Vector2, Vector3, Vector4, Color, ObjectId>;

}  // namespace boxer
