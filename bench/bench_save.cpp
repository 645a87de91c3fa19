// Save and load times of a full game record: the message alone (encode, decode) and the
// game's own Save() (atomic replace with its fsyncs, plus the settings flush) and Load()
// from a data folder. Prints the median and p99 of each in microseconds and as a fraction
// of the 16.67 ms frame budget: a save happens while the menu opens, so one must fit a frame.
//   bench_save [ITERATIONS] [DATA_DIR]   (defaults: 200, a fresh folder under /tmp)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "state/GameData.h"
#include "state/SaveFile.h"

namespace {

constexpr double FrameBudgetUs = 1e6 / 60.0;

void Report(const char* name, std::vector<double>& us) {
  std::sort(us.begin(), us.end());
  const double median = us[us.size() / 2];
  const double p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  std::printf("%-14s median %9.1f us (%.4f of a frame)   p99 %9.1f us (%.4f of a frame)\n", name, median,
              median / FrameBudgetUs, p99, p99 / FrameBudgetUs);
}

std::vector<double> Time(int n, const std::function<void()>& f) {
  std::vector<double> us;
  us.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  return us;
}

// A record as a long-time player would have it: progress everywhere, a full skin table.
void FillRecord(GameData& d) {
  d.coins = 123456;
  d.cur_lvl_number = 250;
  d.cur_season_id = 10;
  d.cur_season_lvl_id = 4;
  for (int i = 0; i < 10; ++i) d.seasons_done[size_t(i)] = true;
  for (auto& row : d.skins_unlock) std::fill(row.begin(), row.end(), 1);
  d.last_day = "-8584915780854775808";
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  std::string dir = argc > 2 ? argv[2] : (std::filesystem::temp_directory_path() / "ez-bench-save").string();
  FileIO::MakeDirs(dir);
  Log::SetQuiet(true);

  std::vector<double> encode, decode, save, load;
  {
    World world(WorldOptions{.dataDir = dir});
    GameData& d = world.CreateObject("Game").AddComponent<GameData>();
    FillRecord(d);
    const SaveData record = d.ToSaveData();
    std::string bytes;
    encode = Time(n, [&] { bytes = SaveFile::Write(record); });
    const std::vector<uint8_t> raw(bytes.begin(), bytes.end());
    std::string error;
    decode = Time(n, [&] {
      if (!SaveFile::Read(raw, error)) std::abort();
    });
    save = Time(n, [&] {
      if (!d.Save()) std::abort();
    });
    std::printf("save file: %zu bytes\n", bytes.size());
    // Load() reads the file just saved into the live record, as initialisation does.
    load = Time(n, [&] {
      d.coins = 0;
      d.Load();
      if (d.coins != 123456) std::abort();
    });
  }
  Report("encode", encode);
  Report("decode", decode);
  Report("Save()", save);
  Report("Load()", load);
  return 0;
}
