// Keeps a label in the current language: the text of a term, looked up again whenever the
// language changes (a comparison per frame, nothing allocated).
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"

class Text;

class LocalizationTerm : public Component {
 public:
  std::string term;
  Text* target = nullptr;  // the Text on this object unless set

  // Puts the term on the label's object and writes its text at once.
  static LocalizationTerm& Bind(Text& label, std::string_view term);

  void Awake() override;
  void Update() override;
  // Writes the term's text now.
  void Refresh();

 private:
  int revision_ = -1;
};
