// Sound on OpenAL. (Being built.)
#pragma once

struct WorldOptions;

class Audio {
 public:
  explicit Audio(const WorldOptions&) {}
};
