// endzone-save: the save-file inspector.
//   endzone-save dump FILE          prints the save as one JSON object (the 33 members)
//   endzone-save write IN.json OUT  writes a save file from such an object
// Bad input gets a one-line message on stderr and exit 1; a wrong command line exits 2.
#include <cstdio>
#include <string>

#include "engine/FileIO.h"
#include "engine/QuotedText.h"
#include "state/SaveDataJson.h"
#include "state/SaveFile.h"

namespace {

int Fail(const std::string& file, const std::string& why) {
  std::fprintf(stderr, "endzone-save: %s: %s\n", Quoted(file).c_str(), why.c_str());
  return 1;
}

int Dump(const std::string& path) {
  const auto bytes = FileIO::ReadBytes(path);
  if (!bytes) return Fail(path, "cannot be read");
  std::string error;
  const auto save = SaveFile::Read(*bytes, error);
  if (!save) return Fail(path, error);
  std::fputs(SaveDataJson::Dump(*save).c_str(), stdout);
  return 0;
}

int Write(const std::string& in, const std::string& out) {
  const auto text = FileIO::ReadText(in);
  if (!text) return Fail(in, "cannot be read");
  std::string error;
  const auto save = SaveDataJson::Parse(*text, error);
  if (!save) return Fail(in, error);
  if (!FileIO::WriteAtomic(out, SaveFile::Write(*save), &error)) return Fail(out, error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "dump" && argc == 3) return Dump(argv[2]);
  if (cmd == "write" && argc == 4) return Write(argv[2], argv[3]);
  std::fprintf(stderr, "usage: endzone-save dump FILE\n       endzone-save write IN.json OUT.dat\n");
  return 2;
}
