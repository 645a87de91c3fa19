// A short label drawn in the scene: its characters are built as a mesh of thin bars (a
// seven-segment face for digits and '-', a dot, a cross for 'x'), lying flat in the object's
// xz plane and read along +x with the tops of the characters towards +z, centred on the
// object. It is a MeshRenderer, so the scene draws it like any other mesh, headless included.
// Other characters advance the pen and draw nothing.
//
// The mesh is rebuilt only when the text changes: set it when the label changes (a run's
// start), not every frame.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/MeshRenderer.h"

class TextMesh : public MeshRenderer {
 public:
  float characterSize = 1.f;  // height of a digit, units
  float thickness = 0.15f;    // of a bar, as a share of characterSize
  Vec4 color{1.f};            // vertex colour

  const std::string& text() const { return text_; }
  void SetText(std::string_view value);
  // Width of a character's cell, gap included, in units: a dot is narrow.
  float Advance(char c) const;

 private:
  void Rebuild();
  std::string text_;
};
