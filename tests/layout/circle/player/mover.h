#pragma once
#include "level/controller.h"
#include "platform/core/ref.h"
