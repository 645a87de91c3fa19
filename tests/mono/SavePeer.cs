// The save file's peer on a standard MS-NRBF implementation (Mono's BinaryFormatter).
//   SavePeer.exe dump FILE      prints the SaveData in FILE as JSON, members in file order
//   SavePeer.exe copy IN OUT    reads IN and writes the same record to OUT
//   SavePeer.exe write OUT      writes the peer's own fixture (see PeerFixture)
// Compiled as EndzoneDash.exe, so the records it writes name the same library as ours.
using System;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class SaveData {
  public int difficulty;
  public int difficulty_prev;
  public int coins;
  public int gems;
  public int keys;
  public int fires;
  public int stars;
  public int free_coins;
  public int free_gems;
  public int[] lvls;
  public int cur_rank;
  public int cur_lvl_number;
  public int cur_season_id;
  public int cur_season_lvl_id;
  public int next_season_id;
  public bool[] seasons_done;
  public int[] prev_seasons;
  public int prev_season_index;
  public int[,] skins_unlock;
  public int[] cur_skin;
  public int cur_skin_tab;
  public int[] cur_reward;
  public int cur_reward_progress;
  public int cur_reward_count;
  public float[] results;
  public int days;
  public string last_day;
  public int rate_app;
  public float SkinScrolBody;
  public float SkinScrolBall;
  public float ControlSensetivity;
  public int EndlessBest;
  public int cur_version;
}

// Files name their library; the class is matched by its name alone, as the game does.
sealed class ByClassName : SerializationBinder {
  public override Type BindToType(string assemblyName, string typeName) {
    return typeName == "SaveData" ? typeof(SaveData) : null;
  }
}

static class SavePeer {
  static SaveData Read(string path) {
    var f = new BinaryFormatter();
    f.Binder = new ByClassName();
    using (var s = File.OpenRead(path)) return (SaveData)f.Deserialize(s);
  }

  static void Write(SaveData d, string path) {
    using (var s = File.Create(path)) new BinaryFormatter().Serialize(s, d);
  }

  static string Json(object v) {
    if (v == null) return "null";
    if (v is bool) return (bool)v ? "true" : "false";
    if (v is int) return ((int)v).ToString(CultureInfo.InvariantCulture);
    if (v is float) return ((float)v).ToString("R", CultureInfo.InvariantCulture);
    if (v is string) {
      var sb = new StringBuilder("\"");
      foreach (char c in (string)v) {
        if (c == '"' || c == '\\') sb.Append('\\').Append(c);
        else if (c < ' ') sb.AppendFormat("\\u{0:x4}", (int)c);
        else sb.Append(c);
      }
      return sb.Append('"').ToString();
    }
    if (v is int[,]) {
      var m = (int[,])v;
      var rows = new string[m.GetLength(0)];
      for (int r = 0; r < rows.Length; ++r) {
        var cells = new string[m.GetLength(1)];
        for (int c = 0; c < cells.Length; ++c) cells[c] = Json(m[r, c]);
        rows[r] = "[" + string.Join(",", cells) + "]";
      }
      return "[" + string.Join(",", rows) + "]";
    }
    var a = (Array)v;
    var items = new string[a.Length];
    for (int i = 0; i < a.Length; ++i) items[i] = Json(a.GetValue(i));
    return "[" + string.Join(",", items) + "]";
  }

  static void Dump(SaveData d) {
    var fields = typeof(SaveData).GetFields(BindingFlags.Public | BindingFlags.Instance);
    var lines = new string[fields.Length];
    for (int i = 0; i < fields.Length; ++i) lines[i] = "  \"" + fields[i].Name + "\": " + Json(fields[i].GetValue(d));
    Console.Out.Write("{\n" + string.Join(",\n", lines) + "\n}\n");
  }

  // Differs from every default, leaves lvls absent and fills results, which the game never does.
  static SaveData PeerFixture() {
    var d = new SaveData();
    d.difficulty = 2; d.difficulty_prev = 1; d.coins = 123456; d.gems = -7; d.keys = 3; d.fires = 4;
    d.stars = 250; d.free_coins = 2; d.free_gems = 1; d.lvls = null; d.cur_rank = 5;
    d.cur_lvl_number = 77; d.cur_season_id = 8; d.cur_season_lvl_id = 5; d.next_season_id = 9;
    d.seasons_done = new bool[512]; d.seasons_done[0] = true; d.seasons_done[10] = true; d.seasons_done[511] = true;
    d.prev_seasons = new int[64]; d.prev_seasons[0] = 3; d.prev_seasons[3] = 11;
    d.prev_season_index = 2;
    d.skins_unlock = new int[2, 100]; d.skins_unlock[0, 0] = 1; d.skins_unlock[0, 99] = 1; d.skins_unlock[1, 42] = 1;
    d.cur_skin = new int[] { 99, 42 }; d.cur_skin_tab = 1; d.cur_reward = new int[] { 3, 25 };
    d.cur_reward_progress = 60; d.cur_reward_count = -1; d.results = new float[] { 0.5f, -2.25f, 1e-7f };
    d.days = 41; d.last_day = "-8585477344854775808"; d.rate_app = 1;
    d.SkinScrolBody = 0.1f; d.SkinScrolBall = -0.0f; d.ControlSensetivity = 2.5f;
    d.EndlessBest = 31; d.cur_version = 1;
    return d;
  }

  static int Main(string[] args) {
    try {
      if (args.Length == 2 && args[0] == "dump") Dump(Read(args[1]));
      else if (args.Length == 3 && args[0] == "copy") Write(Read(args[1]), args[2]);
      else if (args.Length == 2 && args[0] == "write") Write(PeerFixture(), args[1]);
      else {
        Console.Error.WriteLine("usage: SavePeer.exe dump FILE | copy IN OUT | write OUT");
        return 2;
      }
      return 0;
    } catch (Exception e) {
      Console.Error.WriteLine("SavePeer: " + e.GetType().Name + ": " + e.Message);
      return 1;
    }
  }
}
