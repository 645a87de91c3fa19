/*
 * Holds one fixed row of colours, fog distances and scenery per country and hands rows out by
 * index. The level generator divides the level number by the season length, looks the row up once
 * in its constructor and colours lane, signs, water and props from it.
 */
#include "CountryLook.h"

namespace {

using S = Scenery;

// Row order is the season number, so moving a row gives its look to another season. Values are
// matched to the struct's fields by position: each second line starts at water, and two swapped
// colours would still compile. Only rows 3 and 6 set the last flag, which makes Props add a
// tumbleweed.
const CountryLook kLooks[12] = {
    {"us", "#6fb7ff", "#d8eeff", "#cfe6ff", 110, 160, "#4f9a3a", "#3f8f3a", "#ffffff", "#1f3f8f",
     "#3a8ee0", "#2f7d32", "#6b4a2b", "#b9c2cc", "#8b3a3a", {S::Tree, S::House, S::Tower}, false},
    {"canada", "#8cc8ff", "#eef6ff", "#dfeefa", 100, 150, "#e9f1f5", "#4a8f4f", "#ffffff", "#c0392b",
     "#5aa0d8", "#1f5e3b", "#5b3a22", "#9aa3ab", "#7a2e22", {S::Pine, S::Tree, S::House}, false},
    {"finland", "#a9c9e8", "#f2f5f8", "#e5ecf2", 90, 140, "#f5f8fa", "#5a9a6a", "#f4f8ff", "#1f4f9f",
     "#4f86c6", "#234d3a", "#4a3a2c", "#aab4bd", "#5d2f2f", {S::Pine, S::Birch, S::House}, false},
    {"egypt", "#f2c27a", "#ffe9c2", "#f6dcae", 120, 170, "#e2c17c", "#c9a55c", "#fff4dc", "#b8860b",
     "#2e9bb5", "#3f8a3a", "#7a5a32", "#d9b36b", "#a0743c", {S::Pyramid, S::Palm, S::House}, true},
    {"belarus", "#9fc4e6", "#e9f0f5", "#d6e2ea", 100, 150, "#6f9f4a", "#4d8a3f", "#ffffff", "#c8102e",
     "#4a8cc2", "#7fb24a", "#e8e8e0", "#b5b0a5", "#6a4a3a", {S::Birch, S::House, S::Tree}, false},
    {"florida", "#49b6ff", "#bff0ff", "#a6e4f5", 120, 170, "#f3e0a8", "#3aa655", "#ffffff", "#ff7f50",
     "#3cc6d0", "#2e9a4a", "#8a6a3a", "#f0ece0", "#e07a5f", {S::Palm, S::House, S::Tower}, false},
    {"arizona", "#ff9e5e", "#ffd39a", "#f5b98a", 130, 180, "#c8693c", "#b8733f", "#fff0e0", "#7b2d26",
     "#3aa0b8", "#4f7f3a", "#6a4a2a", "#a64b2a", "#8a3a20", {S::Cactus, S::Mesa, S::House}, true},
    {"iceland", "#7c95b8", "#d7e0ea", "#b9c6d6", 80, 130, "#5f6b5e", "#4e7d56", "#eef4ff", "#02529c",
     "#5fa8d3", "#4f6b4a", "#3a3d42", "#3a3d42", "#dc1e35", {S::Mountain, S::House, S::Pine}, false},
    {"japan", "#ffc1d6", "#fff0f5", "#f7d6e2", 100, 150, "#7fae5a", "#4f9450", "#ffffff", "#bc002d",
     "#4fa0c8", "#f5a3c0", "#5a3a2a", "#d0c8c0", "#c0392b", {S::Cherry, S::Pagoda, S::Pine}, false},
    {"germany", "#88b4e0", "#e6eef6", "#cbd8e6", 100, 150, "#5d9444", "#47873c", "#ffffff", "#dd0000",
     "#4a86b8", "#2f6b35", "#5a3e28", "#f0e6d2", "#a0432c", {S::Pine, S::House, S::Tree}, false},
    {"austria", "#7fb3ff", "#f0f6ff", "#d7e6f7", 110, 160, "#6aa84f", "#4b8f45", "#ffffff", "#ed2939",
     "#5aa8e0", "#2a5e3a", "#5a3e28", "#8e9aa8", "#7a3a2a", {S::Mountain, S::Pine, S::House}, false},
    {"norway", "#3b5b8c", "#9fb6d6", "#7f98bd", 80, 130, "#dde8f0", "#3f7f55", "#f0f8ff", "#ba0c2f",
     "#2f5f8f", "#1f4f3a", "#4a3a2c", "#4a5566", "#8a2a2a", {S::Mountain, S::Pine, S::House}, false},
};

}  // namespace

// An index outside 0 to 11 falls back to row 0: 11 gives norway, while 12 and -1 give us. The 11
// must follow the table's size. The reference points into the static table, so a generator can
// keep it without copying.
const CountryLook& LookOf(int country) { return kLooks[country < 0 || country > 11 ? 0 : country]; }
