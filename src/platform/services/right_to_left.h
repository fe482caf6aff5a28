#pragma once
/// Display order for text written right to left, for a renderer that draws
/// every line left to right. Each line is one right-to-left paragraph: its
/// right-to-left runs are reversed, runs of left-to-right words (Latin names,
/// brand words) and numbers (digits with single . , : / between them) keep
/// their own order and take their place as whole runs, spaces and punctuation
/// between them go with the text around them (inside a left-to-right phrase
/// when both sides are left to right, else with the right-to-left text), and
/// brackets in right-to-left text are mirrored so they still enclose.
///
/// Left out: letter joining (Arabic letters keep their isolated forms; joined
/// forms need a shaper the renderer does not have), explicit direction marks
/// and embeddings, and left-to-right paragraphs (a right-to-left table sets
/// every line right to left).
#include <string>
#include <string_view>

namespace boxer {

/// The display order of utf8 (logical order) on a right-to-left line.
std::string FixRightToLeft(std::string_view utf8);

}  // namespace boxer
