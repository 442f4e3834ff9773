#include "app/automation.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>

#include "app/game.h"
#include "platform/ads.h"
#include "platform/local_ads.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/store.h"

namespace dicedare {

using nlohmann::json;

namespace {

constexpr float default_dt = 1.0f / 60.0f;

std::vector<std::string> split_words(std::string_view s) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) words.emplace_back(s.substr(i, j - i));
    i = j;
  }
  return words;
}

// The text after the first `skip` words, trimmed of the blank that separates it.
std::string rest_after(std::string_view s, int skip) {
  std::size_t i = 0;
  for (int w = 0; w < skip; ++w) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
  }
  if (i < s.size()) ++i;  // exactly one separating blank: the rest keeps its own blanks
  return std::string(s.substr(std::min(i, s.size())));
}

// A text argument: a JSON string literal ("..." with escapes) or the raw rest of the line.
bool text_argument(const std::string& raw, std::string& out) {
  if (!raw.empty() && raw.front() == '"') {
    json j = json::parse(raw, nullptr, false);
    if (j.is_discarded() || !j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  }
  out = raw;
  return true;
}

template <class T>
bool number(const std::string& s, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || !std::isfinite(v)) return false;
    out = static_cast<T>(v);
    return true;
  } else {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
  }
}

std::string bad(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

}  // namespace

std::optional<std::string> parse_script(std::string_view text, std::vector<Command>& out) {
  int line_no = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto words = split_words(line);
    if (words.empty() || words[0][0] == '#') continue;
    Command c;
    c.line = line_no;
    c.verb = words[0];
    c.args.assign(words.begin() + 1, words.end());
    const auto& a = c.args;
    auto need = [&](std::size_t lo, std::size_t hi) { return a.size() >= lo && a.size() <= hi; };
    const std::string& v = c.verb;
    if (v == "frames") {
      int n;
      float dt;
      if (!need(1, 2) || !number(a[0], n) || n < 0 || (a.size() == 2 && (!number(a[1], dt) || dt < 0)))
        return bad(line_no, "usage: frames N [DT]");
    } else if (v == "seconds") {
      float s;
      if (!need(1, 1) || !number(a[0], s) || s < 0) return bad(line_no, "usage: seconds S");
    } else if (v == "tap") {
      if (!need(1, 1)) return bad(line_no, "usage: tap NAME");
    } else if (v == "tap-at") {
      float x, y;
      if (!need(2, 2) || !number(a[0], x) || !number(a[1], y)) return bad(line_no, "usage: tap-at X Y");
    } else if (v == "type") {
      if (a.empty()) return bad(line_no, "usage: type NAME TEXT");
      if (!text_argument(rest_after(line, 2), c.rest)) return bad(line_no, "bad quoted text");
    } else if (v == "roll") {
      if (a.empty()) return bad(line_no, "usage: roll V [V ...] with faces 1 to 6");
      for (const auto& f : a) {
        int face;
        if (!number(f, face) || face < 1 || face > 6)
          return bad(line_no, "usage: roll V [V ...] with faces 1 to 6");
      }
    } else if (v == "tick-ms") {
      std::uint32_t ms;
      if (!need(1, 1) || (a[0] != "auto" && !number(a[0], ms)))
        return bad(line_no, "usage: tick-ms N | auto");
    } else if (v == "call") {
      std::int32_t arg;
      if (!need(1, 2) || a[0].find('.') == std::string::npos || (a.size() == 2 && !number(a[1], arg)))
        return bad(line_no, "usage: call SCRIPT.OPERATION [INTEGER]");
    } else if (v == "store") {
      std::int32_t value;
      if (!need(2, 2) || !number(a[1], value)) return bad(line_no, "usage: store KEY VALUE");
    } else if (v == "expect") {
      if (a.empty())
        return bad(line_no, "usage: expect visible|hidden|text|store|scene|ad|field ...");
      const std::string& what = a[0];
      if (what == "visible" || what == "hidden") {
        if (a.size() != 2) return bad(line_no, "usage: expect " + what + " NAME");
      } else if (what == "text") {
        if (a.size() < 2) return bad(line_no, "usage: expect text NAME TEXT");
        if (!text_argument(rest_after(line, 3), c.rest)) return bad(line_no, "bad quoted text");
      } else if (what == "store") {
        std::int32_t value;
        if (a.size() != 3 || (a[2] != "absent" && !number(a[2], value)))
          return bad(line_no, "usage: expect store KEY VALUE|absent");
      } else if (what == "scene") {
        int n;
        if (a.size() != 2 || !number(a[1], n)) return bad(line_no, "usage: expect scene N");
      } else if (what == "ad") {
        if (a.size() != 2 || (a[1] != "none" && a[1] != "rewarded" && a[1] != "interstitial"))
          return bad(line_no, "usage: expect ad none|rewarded|interstitial");
      } else if (what == "field") {
        if (a.size() < 3 || a[1].find('.') == std::string::npos)
          return bad(line_no, "usage: expect field SCRIPT.FIELD VALUE");
        c.rest = rest_after(line, 3);
      } else {
        return bad(line_no, "unknown expectation \"" + what + "\"");
      }
    } else if (v == "load") {
      if (!need(1, 1) || !parse_scene(a[0])) return bad(line_no, "usage: load SCENE (0-3 or a name)");
    } else if (v == "dump") {
    } else if (v == "restart") {
      if (!a.empty()) return bad(line_no, "usage: restart");
    } else if (v == "ads") {
      static const char* usage =
          "usage: ads load-now | fail-next N | fill RATE | delay SECONDS | watch | close";
      if (a.empty()) return bad(line_no, usage);
      const std::string& what = a[0];
      double x;
      int n;
      if (what == "load-now" || what == "watch" || what == "close") {
        if (a.size() != 1) return bad(line_no, usage);
      } else if (what == "fail-next") {
        if (a.size() != 2 || !number(a[1], n) || n < 0) return bad(line_no, usage);
      } else if (what == "fill" || what == "delay") {
        if (a.size() != 2 || !number(a[1], x) || x < 0) return bad(line_no, usage);
      } else {
        return bad(line_no, usage);
      }
    } else {
      return bad(line_no, "unknown command \"" + v + "\"");
    }
    out.push_back(std::move(c));
  }
  return std::nullopt;
}

namespace {

class Driver {
 public:
  Driver(Game& game, std::ostream& out, FrameStep step)
      : game_(game), out_(out), step_(std::move(step)) {}

  int run(const std::vector<Command>& commands) {
    for (const auto& c : commands) {
      line_ = c.line;
      if (!step(c)) return 1;
      if (game_.runtime().quit_requested()) {
        if (!game_.runtime().error().empty()) {
          out_ << "line " << line_ << ": the game stopped: " << game_.runtime().error() << "\n";
          return 1;
        }
        out_ << "line " << line_ << ": the game quit\n";
        break;
      }
    }
    out_ << "script finished: " << expectations_ << " expectations held\n";
    return 0;
  }

 private:
  Runtime& rt() { return game_.runtime(); }
  Scene& scene() { return *rt().scene(); }

  void frames(int n, float dt) {
    for (int i = 0; i < n && !rt().quit_requested(); ++i) {
      if (step_) {
        step_(dt);
        continue;
      }
      if (auto* ads = game_.ads()) ads->advance(dt);
      rt().frame(dt);
    }
  }

  bool fail(const std::string& expected, const std::string& got) {
    out_ << "line " << line_ << ": expected " << expected << ", got " << got << "\n";
    return false;
  }

  // The object a name stands for in expectations: a visible one first, else any.
  ObjectRef named(const std::string& name) {
    ObjectRef r = scene().find_visible(name);
    return r.empty() ? scene().find_any(name) : r;
  }

  Script* script(const std::string& address) {
    Script* s = scene().find_script(address);
    if (!s) out_ << "line " << line_ << ": no script \"" << address << "\" in this scene\n";
    return s;
  }

  std::optional<json> field_value(const std::string& dotted) {
    auto dot = dotted.rfind('.');
    std::string address = dotted.substr(0, dot), name = dotted.substr(dot + 1);
    Script* s = script(address);
    if (!s) return std::nullopt;
    const ScriptClass* c = scene().class_of(s);
    if (const FieldDesc* f = c->field(name)) return f->get(*s);
    for (const auto& [n, get] : c->shared_fields)
      if (n == name) return get(rt());
    out_ << "line " << line_ << ": " << c->name << " has no field \"" << name << "\"\n";
    return std::nullopt;
  }

  static bool same(const json& a, const json& b) {
    if (a.is_number() && b.is_number())
      return std::fabs(a.get<double>() - b.get<double>()) <= 1e-4 * std::max(1.0, std::fabs(b.get<double>()));
    return a == b;
  }

  json object_json(std::uint32_t i) {
    const SceneObject& o = scene().objects()[i];
    json j;
    j["name"] = o.name;
    j["visible"] = scene().visible(i);
    j["shown"] = o.own_shown;
    if (o.label) j["text"] = o.label->text;
    if (o.input) j["input"] = o.input->text;
    if (o.button) j["interactable"] = o.button->interactable;
    if (o.image != no_sprite) j["image"] = rt().sprites().path(o.image);
    if (o.look.role == "token" || !o.scripts.empty())
      j["pos"] = {o.position.x, o.position.y, o.position.z};
    return j;
  }

  void dump(const std::vector<std::string>& what) {
    json j;
    j["scene"] = scene().number();
    j["frame"] = rt().frame_number();
    if (what.empty()) {
      json objects = json::array();
      for (std::uint32_t i = 0; i < scene().objects().size(); ++i) objects.push_back(object_json(i));
      j["objects"] = std::move(objects);
      json scripts = json::array();
      for (std::size_t i = 0; i < scene().scripts().size(); ++i) {
        const Script& s = *scene().scripts()[i];
        const ScriptClass* c = scene().script_classes()[i];
        json sj;
        sj["class"] = c->name;
        sj["object"] = scene().objects()[s.self_ref().index].name;
        for (const auto& f : c->fields) sj["fields"][f.name] = f.get(s);
        for (const auto& [n, get] : c->shared_fields) sj["shared"][n] = get(rt());
        scripts.push_back(std::move(sj));
      }
      j["scripts"] = std::move(scripts);
      json stored = json::object();
      for (const auto& [k, v] : game_.store().values()) stored[k] = v;
      j["store"] = std::move(stored);
      j["saving"] = game_.store().saving();
      j["saving"] = game_.store().saving();
    } else {
      for (const auto& w : what) {
        if (w.find('.') != std::string::npos) {
          if (auto v = field_value(w)) j["fields"][w] = *v;
        } else if (ObjectRef r = named(w); !r.empty()) {
          j["objects"][w] = object_json(r.index);
        } else {
          j["objects"][w] = nullptr;
        }
      }
    }
    out_ << j.dump() << std::endl;  // flushed: a watcher may read it before the run ends
  }

  LocalAdService* local_ads() {
    auto* local = dynamic_cast<LocalAdService*>(game_.ads());
    if (!local) out_ << "line " << line_ << ": the ad service cannot be driven\n";
    return local;
  }

  bool step(const Command& c) {
    const auto& a = c.args;
    const std::string& v = c.verb;
    if (v == "frames") {
      int n = 0;
      float dt = default_dt;
      number(a[0], n);
      if (a.size() == 2) number(a[1], dt);
      frames(n, dt);
    } else if (v == "seconds") {
      float s = 0;
      number(a[0], s);
      frames(static_cast<int>(std::ceil(s / default_dt - 1e-4)), default_dt);
    } else if (v == "tap") {
      ObjectRef r = scene().find_visible(a[0]);
      if (r.empty()) {
        out_ << "line " << line_ << ": tap " << a[0] << " hit nothing (no visible object of that name)\n";
      } else {
        const SceneObject& o = scene().objects()[r.index];
        if (game_.ads() && game_.ads()->overlay().showing)
          out_ << "line " << line_ << ": tap " << a[0] << " went to the ad on show\n";
        player_tap(rt(), game_.ads(), o.position.x, o.position.y);
      }
      frames(1, default_dt);
    } else if (v == "tap-at") {
      float x = 0, y = 0;
      number(a[0], x);
      number(a[1], y);
      player_tap(rt(), game_.ads(), x, y);
      frames(1, default_dt);
    } else if (v == "type") {
      ObjectRef r = scene().find_visible(a[0]);
      SceneObject* o = scene().get(r);
      if (!o || !o->input) {
        out_ << "line " << line_ << ": no visible input field \"" << a[0] << "\"\n";
        return false;
      }
      if (!Runtime::assign_input(*o->input, c.rest, rt().time()))
        out_ << "line " << line_ << ": type " << a[0]
             << ": the field's limit refused part of the text\n";
    } else if (v == "roll") {
      for (const auto& f : a) {
        int face = 0;
        number(f, face);
        rt().rig().push(face);
      }
    } else if (v == "tick-ms") {
      std::uint32_t ms = 0;
      if (a[0] == "auto")
        game_.tick().fix(std::nullopt);
      else if (number(a[0], ms))
        game_.tick().fix(ms);
    } else if (v == "call") {
      auto dot = a[0].rfind('.');
      std::string address = a[0].substr(0, dot), op = a[0].substr(dot + 1);
      Script* s = script(address);
      if (!s) return false;
      const ScriptClass* cls = scene().class_of(s);
      if (a.size() == 2) {
        auto it = cls->int_operations.find(op);
        if (it == cls->int_operations.end()) {
          out_ << "line " << line_ << ": " << cls->name << " has no operation \"" << op << "\" taking a number\n";
          return false;
        }
        std::int32_t arg = 0;
        number(a[1], arg);
        it->second(*s, arg);
      } else {
        auto it = cls->operations.find(op);
        if (it == cls->operations.end()) {
          out_ << "line " << line_ << ": " << cls->name << " has no operation \"" << op << "\"\n";
          return false;
        }
        it->second(*s);
      }
    } else if (v == "store") {
      std::int32_t value = 0;
      number(a[1], value);
      game_.store().set(a[0], value);
      game_.store().flush();
    } else if (v == "expect") {
      ++expectations_;
      return expect(c);
    } else if (v == "load") {
      rt().request_load(*parse_scene(a[0]));
      frames(1, default_dt);
    } else if (v == "dump") {
      dump(a);
    } else if (v == "restart") {
      if (!game_.restart()) {
        out_ << "line " << line_ << ": restart failed: " << game_.error() << "\n";
        return false;
      }
    } else if (v == "ads") {
      LocalAdService* ads = local_ads();
      if (!ads) return false;
      const std::string& what = a[0];
      if (what == "load-now") {
        ads->complete_loads_now();
      } else if (what == "fail-next") {
        int n = 0;
        number(a[1], n);
        ads->fail_next_loads(n);
      } else if (what == "fill") {
        double x = 0;
        number(a[1], x);
        ads->set_fill_rate(x);
      } else if (what == "delay") {
        double x = 0;
        number(a[1], x);
        ads->set_load_delay(x);
      } else if (what == "watch") {
        ads->watch_to_end();
      } else if (what == "close") {
        ads->close_early();
      }
    }
    return true;
  }

  bool expect(const Command& c) {
    const auto& a = c.args;
    const std::string& what = a[0];
    if (what == "visible" || what == "hidden") {
      if (scene().find_any(a[1]).empty()) return fail(what + " " + a[1], "no object of that name");
      bool vis = !scene().find_visible(a[1]).empty();
      if (vis != (what == "visible")) return fail(a[1] + " " + what, vis ? "visible" : "hidden");
    } else if (what == "text") {
      ObjectRef r = named(a[1]);
      const SceneObject* o = scene().get(r);
      if (!o) return fail("text of " + a[1], "no object of that name");
      // A field's label only gives its text style; what the field holds is its input's text.
      const std::string* text = o->input ? &o->input->text : o->label ? &o->label->text : nullptr;
      if (!text) return fail("text of " + a[1], "an object without text");
      if (*text != c.rest) return fail(json(c.rest).dump(), json(*text).dump());
    } else if (what == "store") {
      bool has = game_.store().has(a[1]);
      std::string got = has ? std::to_string(game_.store().get(a[1], 0)) : "absent";
      if (got != a[2]) return fail(a[1] + " = " + a[2], got);
    } else if (what == "scene") {
      if (std::to_string(scene().number()) != a[1])
        return fail("scene " + a[1], "scene " + std::to_string(scene().number()));
    } else if (what == "ad") {
      const AdOverlay ad = game_.ads() ? game_.ads()->overlay() : AdOverlay{};
      const std::string got = !ad.showing ? "none" : ad.rewarded ? "rewarded" : "interstitial";
      if (got != a[1]) return fail("ad " + a[1], "ad " + got);
    } else if (what == "field") {
      auto got = field_value(a[1]);
      if (!got) return false;
      json want = json::parse(c.rest, nullptr, false);
      if (want.is_discarded()) want = c.rest;
      if (!same(*got, want)) return fail(a[1] + " = " + want.dump(), got->dump());
    }
    return true;
  }

  Game& game_;
  std::ostream& out_;
  FrameStep step_;
  int line_ = 0;
  int expectations_ = 0;
};

}  // namespace

int run_script(Game& game, const std::vector<Command>& commands, std::ostream& out,
               FrameStep step) {
  return Driver(game, out, std::move(step)).run(commands);
}

}  // namespace dicedare
