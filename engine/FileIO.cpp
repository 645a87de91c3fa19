/*
 * Reads whole files in binary and replaces files through a temporary neighbour. Both WriteAtomic
 * overloads end in the one taking pieces, whose steps must keep their order: write, flush, close,
 * rename, then flush the folder. The filesystem queries take an error_code, so failures come back
 * as false instead of exceptions.
 */
#include "engine/FileIO.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/QuotedText.h"

namespace FileIO {

std::optional<std::vector<unsigned char>> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Tells a file that cannot be opened from an empty one, which gives an empty vector.
  if (!in) return std::nullopt;
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::string> ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Always returns false, so a failing step can report and return in one statement; error may be
// null.
static bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

bool WriteAtomic(const std::string& path, std::string_view bytes, std::string* error) {
  return WriteAtomic(path, {bytes}, error);
}

bool WriteAtomic(const std::string& path, std::initializer_list<std::string_view> pieces, std::string* error) {
  const std::filesystem::path target(path);
  // A bare name such as "save.dat" has no parent path, so its folder is the current one.
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create " + Quoted(tmp));
  for (const std::string_view bytes : pieces) {
    size_t done = 0;
    // write may take only part: if 4 of 10 bytes go out, the next call sends 6 from offset 4.
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        ::close(fd);
        ::unlink(tmp.c_str());
        return Fail(error, "cannot write " + Quoted(tmp));
      }
      done += size_t(n);
    }
  }
  // The data must reach the disk before the rename, or a power cut could leave the new name on
  // incomplete contents.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return Fail(error, "cannot flush " + Quoted(tmp));
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return Fail(error, "cannot rename " + Quoted(tmp) + " to " + Quoted(path));
  }
  // The new file is already in place here, so failing to open the folder does not turn the result
  // into false.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool MakeDirs(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // create_directories returns false for a folder that already exists, so the result comes from
  // asking whether it is there now.
  return std::filesystem::is_directory(path, ec);
}

}  // namespace FileIO
