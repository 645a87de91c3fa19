// What the bot's one --bot-skill number (0 to 1) makes of it as a player, each trait a straight
// line through two players a designer can picture: a novice at 0.2 and an expert at 0.9
// (docs/autoplay.md has the table). Only the skill is given; everything else follows from it.
#pragma once

struct AutoplaySkill {
  // Seconds between seeing something and acting on it; the bot also looks down the lane this
  // often, as a player takes in the lane once per reaction, not every frame.
  float reaction = 0.f;
  // How far down the lane it takes in (units; the runner covers 50 a second).
  float lookAhead = 0.f;
  // Spread of where it steers to, either side of the lane it chose (units), and of the push
  // it gives the finger (a share of the push wanted).
  float laneNoise = 0.f;
  float steerNoise = 0.f;
  // Degrees either side of the timing bar's middle where it stops the needle.
  float aimSpread = 0.f;
  // How much a coin, a key or a jump pad draws it (1: as much as an expert).
  float greed = 0.f;
  // How much it seeks to pass a defender close, for the fire point a near miss earns (0: it
  // keeps well clear, as a novice does).
  float daring = 0.f;
  // How far it judges where a moving thing is going rather than where it stands (0 to 1).
  float foresight = 0.f;

  static AutoplaySkill Of(float skill);
};
