#pragma once
#include "player/mover.h"
