/*
 * Writes events as JSON, one object per line. Begin starts the object in a buffer inside the Line,
 * the chained calls append members to it, and End closes it and writes it to the file in one
 * piece.
 */
#include "engine/Trace.h"

#include <cstdarg>

#include "engine/QuotedText.h"

bool Trace::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void Trace::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

Trace::Line Trace::Begin(const char* event, double gameTime) {
  // With no file open the line gets no trace and Append returns at once, so callers need not
  // check.
  Line l(file_ ? this : nullptr);
  l.Append("{\"event\":\"%s\",\"t\":%.3f", event, gameTime);
  return l;
}

void Trace::Line::Append(const char* fmt, ...) {
  if (!trace_ || len_ >= int(sizeof buf_)) return;
  va_list a;
  va_start(a, fmt);
  const int n = vsnprintf(buf_ + len_, sizeof buf_ - size_t(len_), fmt, a);
  va_end(a);
  if (n > 0) len_ += n;
}

Trace::Line& Trace::Line::Num(const char* key, double v) {
  // Four significant digits: 12345.6 is written as 1.235e+04.
  Append(",\"%s\":%.4g", key, v);
  return *this;
}
Trace::Line& Trace::Line::Int(const char* key, long long v) {
  Append(",\"%s\":%lld", key, v);
  return *this;
}
Trace::Line& Trace::Line::Bool(const char* key, bool v) {
  Append(",\"%s\":%s", key, v ? "true" : "false");
  return *this;
}
Trace::Line& Trace::Line::Str(const char* key, const char* v) {
  // Values may be names read from content files: quoted first, so a line stays one line of
  // bounded length, then escaped for JSON.
  char quoted[QuotedText::MaxLength + 1];
  QuotedText::Write(v, quoted);
  Append(",\"%s\":\"", key);
  // A newline is already a backslash and an n by now; doubling the backslash keeps the JSON valid,
  // and a reader gets those two characters back.
  for (const char* p = quoted; *p; ++p) {
    if (*p == '"' || *p == '\\') Append("\\%c", *p);
    else Append("%c", *p);
  }
  Append("\"");
  return *this;
}
void Trace::Line::End() {
  if (!trace_ || !trace_->file_) return;
  Append("}\n");
  std::fwrite(buf_, 1, size_t(len_), trace_->file_);
  std::fflush(trace_->file_);
  // A second End on the same line writes nothing.
  trace_ = nullptr;
}
