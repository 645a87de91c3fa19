/*
 * Builds the state machine that animators share: FromJson turns a JSON document into named lists,
 * and the Find methods turn names into indexes into them. Order matters. Parameters are read first
 * because conditions look them up; each layer is added, then its states, then its transitions,
 * which refer to states by index. Reading tracks and curves also fills the controller-wide bones
 * and curves lists, and Finalize runs last to build per-state tables against their final sizes.
 * The reading functions append to the controller passed to them, while Reader checks single fields
 * and reports faulty ones.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/QuotedText.h"

using nlohmann::json;

namespace {

// Lookups by name share one shape.
template <class List, class Name>
int IndexOf(const List& list, std::string_view n, Name name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (name(list[i]) == n) return int(i);
  return -1;
}

// Names are only appended, so an index handed out stays valid while reading goes on. If "arm"
// comes first it gets 0, then "leg" gets 1, and "arm" in a later state gets 0 again, which gives
// all states one numbering.
int Intern(std::vector<std::string>& names, const std::string& n) {
  const int i = IndexOf(names, n, [](const std::string& s) -> const std::string& { return s; });
  if (i >= 0) return i;
  names.push_back(n);
  return int(names.size() - 1);
}

// Readers of one field: absent gives the fallback quietly, a wrong type warns.
struct Reader {
  // A reference, so the string must outlive the Reader; FromJson passes the name held by the
  // controller it is building.
  const std::string& controller;

  float Number(const json& j, const char* key, float fallback, const std::string& where) const {
    if (!j.contains(key)) return fallback;
    if (j[key].is_number()) return j[key].get<float>();
    Log::Warning("animator %s: %s: \"%s\" is not a number", Quoted(controller).c_str(), Quoted(where).c_str(),
                 key);
    return fallback;
  }
  bool Flag(const json& j, const char* key, bool fallback, const std::string& where) const {
    if (!j.contains(key)) return fallback;
    if (j[key].is_boolean()) return j[key].get<bool>();
    Log::Warning("animator %s: %s: \"%s\" is not true or false", Quoted(controller).c_str(),
                 Quoted(where).c_str(), key);
    return fallback;
  }
  // A missing field and one of the wrong type both give an empty string, which callers take as not
  // given. Only the second warns.
  std::string Text(const json& j, const char* key, const std::string& where) const {
    if (j.contains(key) && j[key].is_string()) return j[key].get<std::string>();
    if (j.contains(key))
      Log::Warning("animator %s: %s: \"%s\" is not text", Quoted(controller).c_str(), Quoted(where).c_str(),
                   key);
    return {};
  }
  // Writes through out, which must point at the first of size adjacent floats, such as rotation.x.
  // All checks come before the first write, so a false result leaves out as it was.
  bool Vector(const json& j, const char* key, int size, float* out, const std::string& where) const {
    if (!j.contains(key)) return false;
    const json& v = j[key];
    // With size 4, one number fills all four: 2 gives (2, 2, 2, 2). A list may also leave out the
    // last, which then becomes 1: [1, 0.5, 0] gives (1, 0.5, 0, 1). With size 3, exactly three
    // numbers are needed.
    if (v.is_number() && size == 4) {
      std::fill(out, out + 4, v.get<float>());
      return true;
    }
    if (!v.is_array() || int(v.size()) < size - (size == 4 ? 1 : 0) || int(v.size()) > size ||
        !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); })) {
      Log::Warning("animator %s: %s: \"%s\" is not %d numbers", Quoted(controller).c_str(),
                   Quoted(where).c_str(), key, size);
      return false;
    }
    for (size_t i = 0; i < v.size(); ++i) out[i] = v[i].get<float>();
    if (size == 4 && v.size() == 3) out[3] = 1.f;
    return true;
  }
  const json* Array(const json& j, const char* key, const std::string& where) const {
    if (!j.contains(key)) return nullptr;
    if (j[key].is_array()) return &j[key];
    Log::Warning("animator %s: %s: \"%s\" is not a list", Quoted(controller).c_str(), Quoted(where).c_str(),
                 key);
    return nullptr;
  }
  const json* Object(const json& j, const char* key, const std::string& where) const {
    if (!j.contains(key)) return nullptr;
    if (j[key].is_object()) return &j[key];
    Log::Warning("animator %s: %s: \"%s\" is not an object", Quoted(controller).c_str(),
                 Quoted(where).c_str(), key);
    return nullptr;
  }
};

void ReadParameters(const Reader& rd, const json& doc, AnimatorController& c) {
  const json* list = rd.Array(doc, "parameters", "parameters");
  if (!list) return;
  for (const json& p : *list) {
    const std::string n = p.is_object() ? rd.Text(p, "name", "parameter") : std::string();
    if (n.empty()) {
      Log::Warning("animator %s: a parameter has no name", Quoted(c.name).c_str());
      continue;
    }
    const std::string where = "parameter " + n;
    const std::string type = rd.Text(p, "type", where);
    // Trigger is the starting point, so a parameter without a type becomes a trigger; only an
    // unknown type is rejected.
    AnimParameter param{n, AnimParameter::Type::Trigger, 0.f};
    if (type == "bool") {
      param.type = AnimParameter::Type::Bool;
      param.defaultValue = rd.Flag(p, "default", false, where) ? 1.f : 0.f;
    } else if (type == "float") {
      param.type = AnimParameter::Type::Float;
      param.defaultValue = rd.Number(p, "default", 0.f, where);
    } else if (type == "int") {
      param.type = AnimParameter::Type::Int;
      param.defaultValue = float(int(rd.Number(p, "default", 0.f, where)));
    } else if (type != "trigger" && !type.empty()) {
      Log::Warning("animator %s: %s: unknown type \"%s\"", Quoted(c.name).c_str(), Quoted(where).c_str(),
                   Quoted(type).c_str());
      continue;
    }
    if (c.FindParameter(n) >= 0) {
      Log::Warning("animator %s: %s is defined twice", Quoted(c.name).c_str(), Quoted(where).c_str());
      continue;
    }
    c.parameters.push_back(param);
  }
}

void ReadTracks(const Reader& rd, const json& state, AnimState& s, AnimatorController& c,
                const std::string& where) {
  if (const json* tracks = rd.Object(state, "tracks", where))
    for (const auto& [bone, keys] : tracks->items()) {
      const std::string tw = where + " track " + bone;
      if (!keys.is_array() || keys.empty()) {
        Log::Warning("animator %s: %s has no keys", Quoted(c.name).c_str(), Quoted(tw).c_str());
        continue;
      }
      AnimTrack t;
      t.bone = Intern(c.bones, bone);
      for (const json& k : keys) {
        if (!k.is_object()) continue;
        AnimKey key;
        key.t = rd.Number(k, "t", 0.f, tw);
        // The channel bits add up over all keys of the track. A key that leaves out a channel
        // another key sets holds the AnimKey default there: 0 for rotation and position, 1 for
        // scale.
        if (rd.Vector(k, "rot", 3, &key.rotation.x, tw)) t.channels |= AnimTrack::Rotation;
        if (rd.Vector(k, "pos", 3, &key.position.x, tw)) t.channels |= AnimTrack::Position;
        if (rd.Vector(k, "scale", 3, &key.scale.x, tw)) t.channels |= AnimTrack::Scale;
        t.keys.push_back(key);
      }
      // The sort is stable, so keys with equal t keep their listed order, which lets two keys at
      // one time describe a jump from the first value to the second.
      std::stable_sort(t.keys.begin(), t.keys.end(),
                       [](const AnimKey& a, const AnimKey& b) { return a.t < b.t; });
      // The list can have entries but no objects among them, so keys may still be empty here; such
      // a track is not stored.
      if (!t.keys.empty()) s.tracks.push_back(std::move(t));
    }
  if (const json* curves = rd.Object(state, "curves", where))
    for (const auto& [curveName, keys] : curves->items()) {
      const std::string cw = where + " curve " + curveName;
      if (!keys.is_array() || keys.empty()) {
        Log::Warning("animator %s: %s has no keys", Quoted(c.name).c_str(), Quoted(cw).c_str());
        continue;
      }
      AnimCurve curve;
      curve.curve = Intern(c.curves, curveName);
      for (const json& k : keys) {
        AnimCurveKey key;
        if (!k.is_object() || !rd.Vector(k, "value", 4, &key.value.x, cw)) continue;
        key.t = rd.Number(k, "t", 0.f, cw);
        curve.keys.push_back(key);
      }
      std::stable_sort(curve.keys.begin(), curve.keys.end(),
                       [](const AnimCurveKey& a, const AnimCurveKey& b) { return a.t < b.t; });
      if (!curve.keys.empty()) s.curves.push_back(std::move(curve));
    }
}

void ReadStates(const Reader& rd, const json& layer, AnimLayer& l, AnimatorController& c) {
  const json* states = rd.Array(layer, "states", "layer " + l.name);
  if (!states) return;
  for (const json& st : *states) {
    const std::string n = st.is_object() ? rd.Text(st, "name", "layer " + l.name) : std::string();
    // The layer's index comes from its address, so l must already be an element of c.layers.
    // FindState sees the states read so far and also accepts the path form: on layer Base, a state
    // called "Base.Idle" is refused once "Idle" exists.
    if (n.empty() || c.FindState(int(&l - c.layers.data()), n) >= 0) {
      Log::Warning("animator %s: layer %s: a state has no name or a name used before", Quoted(c.name).c_str(),
                   Quoted(l.name).c_str());
      continue;
    }
    const std::string where = "state " + n;
    AnimState s;
    s.name = n;
    s.length = rd.Number(st, "length", 1.f, where);
    // AdvanceLayer divides by length: 0 would make the time infinite or NaN, and a negative length
    // would run the clip backwards.
    if (s.length <= 0.f) {
      Log::Warning("animator %s: %s: length must be above 0; 1 s used", Quoted(c.name).c_str(),
                   Quoted(where).c_str());
      s.length = 1.f;
    }
    s.loop = rd.Flag(st, "loop", false, where);
    s.speed = rd.Number(st, "speed", 1.f, where);
    if (const json* events = rd.Array(st, "events", where))
      for (const json& e : *events) {
        const std::string op = e.is_object() ? rd.Text(e, "op", where) : std::string();
        if (op.empty()) {
          Log::Warning("animator %s: %s: an event has no operation", Quoted(c.name).c_str(),
                       Quoted(where).c_str());
          continue;
        }
        s.events.push_back({rd.Number(e, "time", 0.f, where), op});
      }
    ReadTracks(rd, st, s, c, where);
    l.states.push_back(std::move(s));
  }
}

bool ReadCondition(const Reader& rd, const json& j, const AnimatorController& c, AnimCondition& out,
                   const std::string& where) {
  const std::string param = j.is_object() ? rd.Text(j, "param", where) : std::string();
  out.parameter = c.FindParameter(param);
  if (out.parameter < 0) {
    Log::Warning("animator %s: %s: no parameter \"%s\"", Quoted(c.name).c_str(), Quoted(where).c_str(),
                 Quoted(param).c_str());
    return false;
  }
  static const std::pair<const char*, AnimCondition::Mode> modes[] = {
      {"if", AnimCondition::Mode::If},     {"ifNot", AnimCondition::Mode::IfNot},
      {">", AnimCondition::Mode::Greater}, {"<", AnimCondition::Mode::Less},
      {"==", AnimCondition::Mode::Equals}, {"!=", AnimCondition::Mode::NotEqual}};
  const std::string op = rd.Text(j, "op", where);
  // Without an op the condition only asks for a value other than 0, which suits triggers and
  // bools; an unknown op rejects the condition instead.
  out.mode = AnimCondition::Mode::If;
  if (!op.empty()) {
    const auto* m =
        std::find_if(std::begin(modes), std::end(modes), [&](const auto& e) { return op == e.first; });
    if (m == std::end(modes)) {
      Log::Warning("animator %s: %s: unknown condition \"%s\"", Quoted(c.name).c_str(), Quoted(where).c_str(),
                   Quoted(op).c_str());
      return false;
    }
    out.mode = m->second;
  }
  out.threshold = rd.Number(j, "value", 0.f, where);
  return true;
}

void ReadTransitions(const Reader& rd, const json& layer, int li, AnimatorController& c) {
  AnimLayer& l = c.layers[size_t(li)];
  const json* list = rd.Array(layer, "transitions", "layer " + l.name);
  if (!list) return;
  for (const json& tj : *list) {
    if (!tj.is_object()) continue;
    const std::string from = rd.Text(tj, "from", "transition");
    const std::string to = rd.Text(tj, "to", "transition");
    const std::string where = "transition " + from + " -> " + to;
    AnimTransition t;
    // -1 means any state here but is also FindState's answer for not found, so the check below has
    // to look at the text "*" to tell them apart.
    t.from = from == "*" ? -1 : c.FindState(li, from);
    t.to = c.FindState(li, to);
    if ((from != "*" && t.from < 0) || t.to < 0) {
      Log::Warning("animator %s: %s: no such state on layer %s", Quoted(c.name).c_str(),
                   Quoted(where).c_str(), Quoted(l.name).c_str());
      continue;
    }
    bool ok = true;
    if (const json* conds = rd.Array(tj, "conditions", where))
      for (const json& cj : *conds) {
        AnimCondition cond;
        // After the first bad condition the others are not read, so they add no warnings. The
        // whole transition is then dropped: keeping it with fewer conditions would let it fire
        // more freely than its author asked.
        ok = ok && ReadCondition(rd, cj, c, cond, where);
        t.conditions.push_back(cond);
      }
    if (!ok) continue;
    // The presence of the field switches exit time on, so a value of the wrong type still makes
    // the transition wait, for the fallback of 1.
    t.hasExitTime = tj.contains("exitTime");
    t.exitTime = rd.Number(tj, "exitTime", 1.f, where);
    t.duration = std::max(rd.Number(tj, "duration", 0.f, where), 0.f);
    t.canTransitionToSelf = rd.Flag(tj, "toSelf", false, where);
    l.transitions.push_back(std::move(t));
  }
  // Any-state transitions are tried first; each group keeps its listed order.
  std::stable_partition(l.transitions.begin(), l.transitions.end(),
                        [](const AnimTransition& t) { return t.from < 0; });
}

}  // namespace

int AnimatorController::FindParameter(std::string_view n) const {
  return IndexOf(parameters, n, [](const AnimParameter& p) -> const std::string& { return p.name; });
}

int AnimatorController::FindLayer(std::string_view n) const {
  return IndexOf(layers, n, [](const AnimLayer& l) -> const std::string& { return l.name; });
}

int AnimatorController::FindState(int layer, std::string_view n) const {
  if (layer < 0 || layer >= int(layers.size())) return -1;
  const AnimLayer& l = layers[size_t(layer)];
  const int plain = IndexOf(l.states, n, [](const AnimState& s) -> const std::string& { return s.name; });
  if (plain >= 0) return plain;
  // For "Base.Run" on layer Base, n has 8 characters, more than 4 + 1, and n[4] is the dot, so
  // "Run" is looked up. The size test comes first to keep the index of the dot in range, and it
  // also refuses a path with nothing after the dot.
  if (n.size() > l.name.size() + 1 && n.substr(0, l.name.size()) == l.name && n[l.name.size()] == '.')
    return IndexOf(l.states, n.substr(l.name.size() + 1),
                   [](const AnimState& s) -> const std::string& { return s.name; });
  return -1;
}

int AnimatorController::FindBone(std::string_view n) const {
  return IndexOf(bones, n, [](const std::string& s) -> const std::string& { return s; });
}

int AnimatorController::FindCurve(std::string_view n) const {
  return IndexOf(curves, n, [](const std::string& s) -> const std::string& { return s; });
}

void AnimatorController::Finalize() {
  for (AnimLayer& l : layers) {
    if (l.defaultState < 0 || l.defaultState >= int(l.states.size())) l.defaultState = 0;
    for (AnimState& s : l.states) {
      // Filled afresh, so Finalize can run again after changes. With bones hip and arm and a
      // single track for arm, the table is {-1, 0}. If two tracks name one bone, the later one is
      // used.
      s.trackOfBone.assign(bones.size(), -1);
      for (size_t i = 0; i < s.tracks.size(); ++i)
        if (s.tracks[i].bone >= 0 && s.tracks[i].bone < int(bones.size()))
          s.trackOfBone[size_t(s.tracks[i].bone)] = int(i);
      // GetCurve indexes this table with the result of FindCurve and no range check, so it needs
      // one entry for every name in curves.
      s.curveOfName.assign(curves.size(), -1);
      for (size_t i = 0; i < s.curves.size(); ++i)
        if (s.curves[i].curve >= 0 && s.curves[i].curve < int(curves.size()))
          s.curveOfName[size_t(s.curves[i].curve)] = int(i);
    }
  }
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json& doc,
                                                                       const std::string& name) {
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  const Reader rd{c->name};
  if (!doc.is_object()) {
    Log::Warning("animator %s: not an object; empty controller used", Quoted(name).c_str());
    return c;
  }
  ReadParameters(rd, doc, *c);
  if (const json* layers = rd.Array(doc, "layers", "layers"))
    for (const json& lj : *layers) {
      if (!lj.is_object()) continue;
      AnimLayer l;
      l.name = rd.Text(lj, "name", "layer");
      if (l.name.empty()) l.name = "Layer" + std::to_string(c->layers.size());
      // Layers after the first default to weight 0, so they do not change a curve that a lower
      // layer supplies until SetLayerWeight raises them.
      l.defaultWeight = rd.Number(lj, "weight", c->layers.empty() ? 1.f : 0.f, "layer " + l.name);
      c->layers.push_back(std::move(l));
      // The layer has to be in the vector before its states are read, because ReadStates and
      // FindState reach it by index. The reference holds until the next push_back, which comes
      // only in the next round.
      AnimLayer& added = c->layers.back();
      ReadStates(rd, lj, added, *c);
      const std::string def = rd.Text(lj, "default", "layer " + added.name);
      added.defaultState = def.empty() ? 0 : c->FindState(int(c->layers.size() - 1), def);
      if (added.defaultState < 0) {
        Log::Warning("animator %s: layer %s: no default state \"%s\"", Quoted(name).c_str(),
                     Quoted(added.name).c_str(), Quoted(def).c_str());
        added.defaultState = 0;
      }
      ReadTransitions(rd, lj, int(c->layers.size() - 1), *c);
    }
  c->Finalize();
  return c;
}
