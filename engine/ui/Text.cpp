/*
 * Parses the label again when its text or rich-text mode changes, and counts each parse.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RichText.h"

Text::Text() { runs_.reserve(8); }

void Text::SetText(std::string_view value) {
  // The revision test lets a first, empty text through to be parsed.
  if (value == text_ && revision_ > 0) return;
  text_.assign(value.data(), value.size());
  Parse();
}

void Text::SetRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
  Parse();
}

void Text::Parse() {
  if (richText_)
    RichText::Parse(text_, runs_);
  else
    RichText::ParsePlain(text_, runs_);
  ++revision_;
}
