// JSON lines of the game's events and periodic samples, for tests, the balance report and
// replays. A line is composed in a fixed buffer: tracing during a run allocates nothing.
#pragma once

#include <cstdio>
#include <string>

class Trace {
 public:
  ~Trace() { Close(); }
  bool Open(const std::string& path);
  void Close();
  bool enabled() const { return file_ != nullptr; }

  // Trace::Line l = trace.Begin("checkpoint", time); l.Num("z", 12.5f); l.End();
  class Line {
   public:
    Line& Num(const char* key, double value);
    Line& Int(const char* key, long long value);
    Line& Bool(const char* key, bool value);
    Line& Str(const char* key, const char* value);
    void End();

   private:
    friend class Trace;
    explicit Line(Trace* t) : trace_(t) {}
    void Append(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    Trace* trace_;
    char buf_[1024];
    int len_ = 0;
  };
  Line Begin(const char* event, double gameTime);

 private:
  FILE* file_ = nullptr;
};
