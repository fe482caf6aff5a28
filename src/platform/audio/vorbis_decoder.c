/* The Ogg Vorbis decoder (stb_vorbis), built here rather than taken from the
 * packaged library so that its allocations go through vorbis_allocations.h,
 * which frees what a failed open leaves behind. The C headers it uses come
 * first, so that only the decoder's own calls are redirected. */
#include <alloca.h>
#include <assert.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "platform/audio/vorbis_allocations.h"

#define malloc(size) boxer_vorbis_malloc(size)
#define free(block) boxer_vorbis_free(block)
#include <stb_vorbis.h>
