// The rich-text tags of on-screen labels:
//   <sprite=N>               an inline icon: the label's sprite N (Text::sprites)
//   <size=N> ... </size>     absolute size in reference units; nests
//   <color=#RRGGBB[AA]> ... </color>   nests
//   a newline character, or the two characters \ n, break the line.
// Anything else in angle brackets (including a malformed tag) is shown as written.
#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/TextRun.h"

namespace RichText {

inline constexpr int MaxNesting = 8;

// Replaces out with the runs of text; out keeps its capacity, so parsing a label of a known
// size allocates nothing. Adjacent text spans are not merged across tags.
void Parse(std::string_view text, std::vector<TextRun>& out);
// Every character visible as a single text span (rich text switched off); line breaks
// still break.
void ParsePlain(std::string_view text, std::vector<TextRun>& out);

}  // namespace RichText
