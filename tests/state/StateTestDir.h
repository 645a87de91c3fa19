// A fresh data folder per test, removed afterwards; and helpers to place files in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/FileIO.h"
#include "state/SaveData.h"
#include "state/SaveFile.h"

class StateTestDir {
 public:
  StateTestDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ez-state-XXXXXX").string();
    // mkdtemp replaces the six X in tmpl itself with a unique ending and creates the folder. On
    // failure path is left empty.
    path = mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~StateTestDir() {
    std::error_code ec;
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(path, ec);
  }
  std::string File(const std::string& name) const { return path + "/" + name; }
  std::string SavePath() const { return File("data.dat"); }
  void PutSave(const SaveData& s) const { FileIO::WriteAtomic(SavePath(), SaveFile::Write(s)); }
  void PutBytes(const std::string& name, const std::string& bytes) const { FileIO::WriteAtomic(File(name), bytes); }
  void PutSettings(const std::string& lines) const { PutBytes("settings.txt", lines); }
  std::string Read(const std::string& name) const { return FileIO::ReadText(File(name)).value_or("<missing>"); }

  std::string path;
};
