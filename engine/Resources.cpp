/*
 * Reads JSON documents below a root folder, at once through Load or queued through LoadAsync.
 * Complete takes the due requests off the queue, then loads each and calls its handler. Nothing is
 * cached, so a repeated path is read again.
 */
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/QuotedText.h"

std::string Resources::FileFor(const std::string& path) const {
  return root_ + "/" + (resolver_ ? resolver_(path) : path + ".json");
}

void Resources::LoadAsync(const std::string& path, Handler onDone) {
  pending_.push_back(Pending{path, std::move(onDone), frame_});
}

std::shared_ptr<const nlohmann::json> Resources::Load(const std::string& path) const {
  const std::string file = FileFor(path);
  const auto text = FileIO::ReadText(file);
  return text ? Parse(*text, file) : nullptr;
}

std::shared_ptr<const nlohmann::json> Resources::Parse(const std::string& text, const std::string& file) {
  // The false argument turns off exceptions: bad input gives a discarded value instead.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    Log::Warning("%s is not valid JSON; treated as missing", Quoted(file).c_str());
    return nullptr;
  }
  return std::make_shared<const nlohmann::json>(std::move(doc));
}

void Resources::Complete(int64_t frame) {
  // Stored before any handler runs, so a load requested by a handler carries this frame's number
  // and is not yet due.
  frame_ = frame;
  // Handlers may start new loads; those wait for a later frame.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->frame < frame) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& p : due) p.onDone(Load(p.path));
}
