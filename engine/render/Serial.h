// A number no other object of the process ever had: a copy or an assignment takes a fresh one,
// because its contents may change from what GPU resources keyed on the old number hold (an
// address may be reused after an object is freed; a serial never is).
#pragma once

#include <atomic>
#include <cstdint>

class Serial {
 public:
  Serial() : value_(Next()) {}
  Serial(const Serial&) : value_(Next()) {}
  Serial& operator=(const Serial&) {
    value_ = Next();
    return *this;
  }
  uint64_t value() const { return value_; }

 private:
  static uint64_t Next() {
    static std::atomic<uint64_t> next{1};
    return next++;
  }
  uint64_t value_;
};
