// The one RGBA texture every 2D quad samples: the baked font (white with coverage in alpha),
// a white patch for flat colour, and the icons our code paints (the text sprites coin, gem
// and video, a soft dot for blob shadows and particles, a hard disc, the particle shapes
// star, ring and spark, and the screens' pictograms). One texture means a whole UI pass
// batches into as few draw calls as its clipping allows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/gl/Font.h"
#include "app/gl/GLApi.h"
#include "engine/Math.h"

class UIAtlas {
 public:
  enum Icon {
    Coin, Gem, Video, SoftDot, Disc, Star, Ring, Spark,
    Gear, Shirt, Bag, ArrowUp, Play, Key, Heart, Lock, Close, Check, Ball, Chest, ChestOpen,
    Flag0,  // the twelve countries' flags, in country order
    IconCount = Flag0 + 12
  };
  // 2048 wide and at most 2048 tall: the largest texture every GL ES 3.0 device takes.
  static constexpr int Size = 2048;  // width
  static constexpr int FontRows = 1664;
  static constexpr int IconSize = 120;
  static constexpr int IconRowHeight = 128;
  static constexpr int IconsPerRow = 16;
  static constexpr int IconRows = (IconCount + IconsPerRow - 1) / IconsPerRow;
  static constexpr int Height = FontRows + IconRows * IconRowHeight;

  UIAtlas() = default;
  ~UIAtlas();
  UIAtlas(const UIAtlas&) = delete;
  UIAtlas& operator=(const UIAtlas&) = delete;

  // Builds the bitmap and uploads it; a missing font leaves texts undrawn but icons work.
  bool Build(const Font::Sources& fonts);
  void Bind() const;
  const Font& font() const { return font_; }
  bool hasFont() const { return hasFont_; }
  // The icon of a sprite name ("coin", "gem", "video", "dot", "disc", "star", "ring",
  // "spark", "gear", "shirt", "bag", "arrow_up", "play", "key", "heart", "lock", "close",
  // "check", "ball", "chest", "chest_open", and "flag_" with a country's name: "flag_us", ...); false for an unknown or empty
  // name.
  static bool FindIcon(std::string_view name, Icon& icon);
  // uv rectangle (u0, v0, u1, v1).
  Vec4 IconUV(Icon icon) const;
  Vec4 WhiteUV() const;

 private:
  GLuint texture_ = 0;
  Font font_;
  bool hasFont_ = false;
};
