// Packaged resources, loaded asynchronously by path ("Levels/lvl5"): a request completes on a
// later frame, on the main thread, between frames. A resource is a JSON document under the
// content root; a missing file, or one that is not valid JSON (warned, naming the file),
// completes with nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class Resources {
 public:
  using Handler = std::function<void(std::shared_ptr<const nlohmann::json>)>;
  using Resolver = std::function<std::string(const std::string& path)>;

  void SetRoot(std::string root) { root_ = std::move(root); }
  const std::string& root() const { return root_; }
  // Maps a resource path to a file below the root; the default appends ".json".
  void SetResolver(Resolver r) { resolver_ = std::move(r); }
  std::string FileFor(const std::string& path) const;

  void LoadAsync(const std::string& path, Handler onDone);
  // Synchronous read of the same files (content tables read at start-up).
  std::shared_ptr<const nlohmann::json> Load(const std::string& path) const;
  // The document in one file's text; file names it in the warning when it is not valid JSON.
  static std::shared_ptr<const nlohmann::json> Parse(const std::string& text, const std::string& file);
  size_t inFlight() const { return pending_.size(); }

 private:
  friend class World;
  void Complete(int64_t frame);  // runs handlers of requests made before this frame
  struct Pending {
    std::string path;
    Handler onDone;
    int64_t frame;
  };
  std::string root_;
  Resolver resolver_;
  std::vector<Pending> pending_;
  int64_t frame_ = 0;
};
