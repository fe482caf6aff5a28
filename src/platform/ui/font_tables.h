#pragma once
/// Structural check of a TrueType file before stb_truetype reads it.
/// stb_truetype trusts every offset and count it finds, so each table it reads
/// when measuring text (directory, head, hhea, maxp, hmtx, cmap, kern, GPOS)
/// is walked here first the way it will walk it, and refused when a read would
/// leave the table or the file.
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/load_error.h"

namespace boxer {

struct FontTables {
  int numGlyphs = 0;  // glyph indexes at or past this are not in hmtx
};

/// True when stb_truetype can measure the font without leaving its bytes.
/// On failure returns false and sets problem to "<table>: <what is wrong>".
bool CheckFontTables(std::span<const unsigned char> bytes, FontTables& tables,
                     std::string& problem);

/// The loaders' one form of a refused font, the file being name: a problem a
/// check places in a table ("cmap: ...") is in that part of the file; any
/// other is "not a TrueType font (<problem>)".
LoadError FontFault(const std::string& name, const std::string& problem);

}  // namespace boxer
