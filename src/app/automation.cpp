/*
 * Reads a line-based text script into commands and plays them against a running game, writing a
 * report as it goes. Tables pair each command name with a reader, which checks the arguments while
 * parsing, and a runner, which carries the command out; expectations, ad controls and room
 * controls have tables of their own below their parent command. Runners convert the arguments
 * again without looking at the result, because the reader has already refused malformed ones, so
 * commands have to come from parse_script. A runner that returns false ends the run with exit code
 * 1.
 */
#include "app/automation.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/game.h"
#include "app/room_control.h"
#include "board/roll_rig.h"
#include "platform/ads.h"
#include "platform/local_ads.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/utf8.h"

namespace dicedare {

using nlohmann::json;

namespace {

// The length in seconds of one frame wherever the script gives none: 60 frames make one second of
// game time.
constexpr float default_dt = 1.0f / 60.0f;

std::vector<std::string> split_words(std::string_view s) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    // Blanks at the end of the line leave j equal to i, so no empty word is added; parse_script
    // relies on this when it looks at the first character of the first word.
    if (j > i) words.emplace_back(s.substr(i, j - i));
    i = j;
  }
  return words;
}

// The text after the first `skip` words, trimmed of the blank that separates it.
std::string rest_after(std::string_view s, int skip) {
  std::size_t i = 0;
  // Each turn passes the blanks before a word and then the word, dividing the line as split_words
  // does. With skip 2, "type box  hi" stops just after "box"; one blank is then dropped and " hi"
  // remains.
  for (int w = 0; w < skip; ++w) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
  }
  if (i < s.size()) ++i;  // exactly one separating blank: the rest keeps its own blanks
  // A line that ends with its last skipped word leaves i at the end, which gives an empty text. A
  // start beyond the end would make substr throw.
  return std::string(s.substr(std::min(i, s.size())));
}

// A text argument: a JSON string literal ("..." with escapes) or the raw rest of the line.
bool text_argument(const std::string& raw, std::string& out) {
  if (!raw.empty() && raw.front() == '"') {
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception. The whole text must be one string, so a word after the closing quote is refused.
    json j = json::parse(raw, nullptr, false);
    if (j.is_discarded() || !j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  }
  out = raw;
  return true;
}

// JSON for a message: bytes that are not UTF-8 become U+FFFD instead of an exception.
std::string json_text(const json& j) {
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// No field of a script holds JSON nested this deep; a value nested deeper is a mistake, and
// comparing or printing it would recurse as deep.
constexpr int deepest_value = 100;

// How deep the arrays and objects of a JSON text nest (strings skipped).
int nesting(std::string_view text) {
  // Counts brackets in one pass without recursion, so the check itself costs no stack however deep
  // the text goes. For [{"a":[1]}] the depth climbs to 1, 2 and 3, and 3 is returned.
  int depth = 0, deepest = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (in_string) {
      // A backslash takes the next character with it, so an escaped quote does not end the string
      // and brackets after it are still skipped.
      if (ch == '\\')
        ++i;
      else if (ch == '"')
        in_string = false;
    } else if (ch == '"') {
      in_string = true;
    } else if (ch == '[' || ch == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (ch == ']' || ch == '}') {
      // Text that closes more than it opens takes the depth below zero. Such text is not JSON, so
      // expect_field compares it as a plain string.
      --depth;
    }
  }
  return deepest;
}

// The whole of `s` must be a number: "1.5" is refused as an integer and "3x" as either kind. On
// false, `out` may already hold the part that was read, so callers must not use it then.
template <class T>
bool number(const std::string& s, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // strtod also accepts "inf" and "nan", which isfinite refuses. The limit is checked before the
    // cast because a double beyond the range of T has no defined conversion: "1e39" is a finite
    // double but too large for a float.
    if (s.empty() || *end != '\0' || !std::isfinite(v) ||
        std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
      return false;
    out = static_cast<T>(v);
    return true;
  } else {
    // from_chars takes no leading plus sign, reports overflow through `ec`, and accepts a minus
    // sign only for signed types.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
  }
}

// Every problem parse_script returns gets its line number here; fuzz/script_fuzz.cpp traps on a
// problem that does not start with "line ".
std::string bad(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

// Both bounds are inclusive, and the command's own name is not among the arguments.
bool arguments_between(const Command& c, std::size_t lo, std::size_t hi) {
  return c.args.size() >= lo && c.args.size() <= hi;
}

// Declared early because Verb holds a pointer to a member function of Driver, while Driver's
// tables hold Verbs.
class Driver;

// A command of the script: how its line is read and how it runs. A reader returns the problem
// with the line's arguments, or nothing when they are well formed; it may fill the command's
// `rest`. A runner returns false when the script must stop.
struct Verb {
  // A view, not a copy: the tables fill it from string literals, which live as long as the
  // program.
  std::string_view name;
  std::optional<std::string> (*read)(Command& c, std::string_view line);
  bool (Driver::*run)(const Command& c);
};

// The pointer leads into a table that is never changed after it is built, so it stays valid. An
// unknown name gives nullptr, which the readers turn into a problem.
const Verb* find_verb(const std::vector<Verb>& verbs, std::string_view name) {
  for (const Verb& v : verbs)
    if (v.name == name) return &v;
  return nullptr;
}

// Plays one script. It keeps the game and the output by reference, so both must outlive it, and
// carries the current line number and the expectation count from command to command.
class Driver {
 public:
  // An empty `step` is allowed; frames then advances the ads and the runtime itself.
  Driver(Game& game, std::ostream& out, AdvanceFrame step)
      : game_(game), out_(out), step_(std::move(step)) {}

  // The commands of a script, and the expectations and ad controls below `expect` and `ads`;
  // a new command is one row and its two functions.
  static const std::vector<Verb>& script_verbs();
  // The tables are static because the readers look names up in them while parsing, when there is
  // no Driver yet.
  static const std::vector<Verb>& expectation_verbs();
  static const std::vector<Verb>& ad_verbs();
  static const std::vector<Verb>& room_verbs();

  // Returns 1 when a runner gives up or the game stops with an error, and 0 otherwise. Only a run
  // that ends with 0 prints the closing count.
  int run(const std::vector<Command>& commands) {
    for (const auto& c : commands) {
      line_ = c.line;
      if (!run_verb(script_verbs(), c.verb, c)) return 1;
      // Asked after each command, since the frames a command runs may be where the game asks to
      // quit.
      if (game_.runtime().quit_requested()) {
        if (!game_.runtime().error().empty()) {
          say("the game stopped: " + game_.runtime().error());
          return 1;
        }
        say("the game quit");
        // A quit without an error is a normal end: the remaining commands are not run, and the
        // result is still 0.
        break;
      }
    }
    out_ << "script finished: " << expectations_ << " expectations held\n";
    return 0;
  }

 private:
  Runtime& rt() { return game_.runtime(); }
  // Asked of the game anew on every call, so a runner that has stepped frames, loaded a scene or
  // restarted the game gets the current one. There must be a scene, as the pointer is not checked.
  Scene& scene() { return *rt().scene(); }

  // Stops early once the game asks to quit, so a long wait does not keep a finished game running.
  void frames(int n, float dt) {
    for (int i = 0; i < n && !rt().quit_requested(); ++i) {
      // A caller's step replaces the whole advance: the ad service is not advanced here in that
      // case.
      if (step_) {
        step_(dt);
        continue;
      }
      if (auto* ads = game_.ads()) ads->advance(dt);
      rt().frame(dt);
    }
  }

  // A line of the run's report about the script's line; what it quotes of the script or the
  // game is printed with its control bytes escaped.
  void say(const std::string& message) {
    out_ << "line " << line_ << ": " << printable(message) << "\n";
  }

  // Returns false so that an expectation can report and stop the script in one return statement.
  bool fail(const std::string& expected, const std::string& got) {
    say("expected " + expected + ", got " + got);
    return false;
  }

  // The object a name stands for in expectations: a visible one first, else any.
  ObjectRef named(const std::string& name) {
    ObjectRef r = scene().find_visible(name);
    return r.empty() ? scene().find_any(name) : r;
  }

  // On nullptr the problem has already been reported, so callers just give up.
  Script* script(const std::string& address) {
    Script* s = scene().find_script(address);
    if (!s) say("no script \"" + address + "\" in this scene");
    return s;
  }

  std::optional<json> field_value(const std::string& dotted) {
    // The last dot divides the name, so an address may hold dots itself: "a.b.c" is field "c" of
    // script "a.b". Callers make sure there is at least one dot.
    auto dot = dotted.rfind('.');
    std::string address = dotted.substr(0, dot), name = dotted.substr(dot + 1);
    Script* s = script(address);
    if (!s) return std::nullopt;
    const ScriptClass* c = scene().class_of(s);
    // A script's own fields win over shared ones of the same name. Shared fields are read from the
    // runtime, not from the script object.
    if (const FieldDesc* f = c->field(name)) return f->get(*s);
    for (const auto& [n, get] : c->shared_fields)
      if (n == name) return get(rt());
    say(c->name + " has no field \"" + name + "\"");
    return std::nullopt;
  }

  // Numbers match within one ten-thousandth of the wanted value `b`, and never tighter than
  // 0.0001: for 200 the margin is 0.02, for 0 it is 0.0001. Whole and fractional numbers may be
  // mixed. Numbers inside arrays or objects do not get this margin, because those values go
  // through the plain comparison.
  static bool same(const json& a, const json& b) {
    if (a.is_number() && b.is_number())
      return std::fabs(a.get<double>() - b.get<double>()) <=
             1e-4 * std::max(1.0, std::fabs(b.get<double>()));
    return a == b;
  }

  json object_json(std::uint32_t i) {
    const SceneObject& o = scene().objects()[i];
    json j;
    j["name"] = o.name;
    // "visible" is the scene's answer for the object, while "shown" is only the object's own flag,
    // so the two can differ.
    j["visible"] = scene().visible(i);
    j["shown"] = o.own_shown;
    if (o.label) j["text"] = o.label->text;
    if (o.input) j["input"] = o.input->text;
    if (o.input && !o.input->composition.empty()) j["composing"] = o.input->composition;
    if (o.button) j["interactable"] = o.button->interactable;
    if (o.image != no_sprite) j["image"] = rt().sprites().path(o.image);
    // Only tokens and objects that carry scripts report a position, which keeps the full dump
    // shorter.
    if (o.look.role == "token" || !o.scripts.empty())
      j["pos"] = {o.position.x, o.position.y, o.position.z};
    return j;
  }

  // Without words it prints every object, every script and the store. With words, one that holds a
  // dot is a script field and another is an object.
  bool dump(const std::vector<std::string>& what) {
    json j;
    j["scene"] = scene().number();
    j["frame"] = rt().frame_number();
    if (what.empty()) {
      json objects = json::array();
      for (std::uint32_t i = 0; i < scene().objects().size(); ++i)
        objects.push_back(object_json(i));
      j["objects"] = std::move(objects);
      json scripts = json::array();
      for (std::size_t i = 0; i < scene().scripts().size(); ++i) {
        const Script& s = *scene().scripts()[i];
        // The class list runs parallel to the script list: the same index belongs to the same
        // script.
        const ScriptClass* c = scene().script_classes()[i];
        json sj;
        sj["class"] = c->name;
        sj["object"] = scene().objects()[s.self_ref().index].name;
        for (const auto& f : c->fields) sj["fields"][f.name] = f.get(s);
        for (const auto& [n, get] : c->shared_fields) sj["shared"][n] = get(rt());
        scripts.push_back(std::move(sj));
      }
      j["scripts"] = std::move(scripts);
      // Starts as an object so that an empty store prints as {} and not as null.
      json stored = json::object();
      for (const auto& [k, v] : game_.store().values()) stored[k] = v;
      j["store"] = std::move(stored);
      j["saving"] = game_.store().saving();
    } else {
      for (const auto& w : what) {
        if (w.find('.') != std::string::npos) {
          // An unknown field is reported and left out, while an unknown object appears as null;
          // neither makes the dump fail.
          if (auto v = field_value(w)) j["fields"][w] = *v;
        } else if (ObjectRef r = named(w); !r.empty()) {
          j["objects"][w] = object_json(r.index);
        } else {
          j["objects"][w] = nullptr;
        }
      }
    }
    // Stored keys come from the store file, which another program may have written: bytes
    // that are not UTF-8 are shown as U+FFFD, and the run says so and fails.
    std::string line;
    bool faithful = true;
    try {
      // The plain form of dump throws on bytes that are not UTF-8, and that exception is how the
      // replacement below is known to be needed.
      line = j.dump();
    } catch (const json::type_error&) {
      line = json_text(j);
      faithful = false;
    }
    out_ << line << std::endl;  // flushed: a watcher may read it before the run ends
    if (faithful) return true;
    std::string keys;
    for (const auto& [k, v] : game_.store().values())
      if (!utf8_valid(k)) keys += (keys.empty() ? " \"" : ", \"") + k + "\"";
    say("the dump holds text that is not UTF-8, shown as U+FFFD" +
        (keys.empty() ? std::string() : ": stored key" + keys));
    return false;
  }

  LocalAdService* local_ads() {
    // A dynamic_cast of a null pointer gives null, so a game without ads and one with another kind
    // of ad service both end in the message.
    auto* local = dynamic_cast<LocalAdService*>(game_.ads());
    if (!local) say("the ad service cannot be driven");
    return local;
  }

  // Runs the row of `name`; parse_script lets no other name through.
  bool run_verb(const std::vector<Verb>& verbs, std::string_view name, const Command& c) {
    const Verb* verb = find_verb(verbs, name);
    // The runner is a member pointer taken from the table row and called on this Driver. The whole
    // command is passed on, so in a lower table args[0] is still the name of the row.
    return !verb || (this->*verb->run)(c);
  }

  bool run_frames(const Command& c) {
    int n = 0;
    float dt = default_dt;
    // The results of number are ignored here and in the other runners: the command's reader has
    // already accepted the same text for the same type.
    number(c.args[0], n);
    if (c.args.size() == 2) number(c.args[1], dt);
    frames(n, dt);
    return true;
  }

  bool run_seconds(const Command& c) {
    double s = 0;
    number(c.args[0], s);
    // Rounds up to whole frames, so "seconds 0.02" runs 2. The small margin keeps a rounded
    // decimal from costing an extra frame: "seconds 0.0166667" comes to about 1.000002 frames and
    // runs 1, not 2.
    frames(static_cast<int>(std::ceil(s / default_dt - 1e-4)), default_dt);
    return true;
  }

  // A player looks before tapping: frames run until a tap reaches what the screen shows.
  void settle() {
    // Waits until the settling time is at most one frame away. The cap of 600 frames, 10 seconds
    // of game time, ends the wait if that time keeps moving ahead.
    for (int i = 0; i < 600 && rt().time() + default_dt < rt().settled_at(); ++i)
      frames(1, default_dt);
  }

  bool run_tap(const Command& c) {
    const std::string& name = c.args[0];
    ObjectRef r = scene().find_visible(name);
    if (r.empty()) {
      // A miss is reported but is no failure: the frame below still runs and the script goes on. A
      // script that depends on the object should expect it visible first.
      say("tap " + name + " hit nothing (no visible object of that name)");
    } else {
      const SceneObject& o = scene().objects()[r.index];
      if (game_.ads() && game_.ads()->overlay().showing)
        say("tap " + name + " went to the ad on show");
      settle();
      player_tap(rt(), game_.ads(), o.position.x, o.position.y);
    }
    // One frame after the tap, so that the next command sees a game that has advanced since.
    frames(1, default_dt);
    return true;
  }

  // Taps a point whatever lies there, in the same coordinates as the object positions that run_tap
  // passes on. Nothing is reported when it hits no object.
  bool run_tap_at(const Command& c) {
    float x = 0, y = 0;
    number(c.args[0], x);
    number(c.args[1], y);
    settle();
    player_tap(rt(), game_.ads(), x, y);
    frames(1, default_dt);
    return true;
  }

  bool run_type(const Command& c) {
    const std::string& name = c.args[0];
    // A name that is not visible leads to a null object here, so a hidden field cannot be typed
    // into. Unlike a missed tap, this stops the script.
    SceneObject* o = scene().get(scene().find_visible(name));
    if (!o || !o->input) {
      say("no visible input field \"" + name + "\"");
      return false;
    }
    // A false result means that the field's limit cut the text. The script is told and goes on, so
    // `expect text` is the way to check what was kept.
    if (!Runtime::assign_input(*o->input, c.rest, rt().time()))
      say("type " + name + ": the field's limit refused part of the text");
    return true;
  }

  // Queues the faces in the order written, without running a frame; "roll 3 5" pushes 3 and then
  // 5.
  bool run_roll(const Command& c) {
    for (const auto& f : c.args) {
      int face = 0;
      number(f, face);
      roll_rig(rt()).push(face);
    }
    return true;
  }

  bool run_tick_ms(const Command& c) {
    std::uint32_t ms = 0;
    // "auto" takes the fixed value away again by passing an empty optional. Zero is a value like
    // any other and does not mean "auto".
    if (c.args[0] == "auto")
      game_.tick().fix(std::nullopt);
    else if (number(c.args[0], ms))
      game_.tick().fix(ms);
    return true;
  }

  // Calls a script's operation directly, without a tap and without a frame afterwards; a script
  // that needs time to pass must ask for frames itself.
  bool run_call(const Command& c) {
    const auto& a = c.args;
    auto dot = a[0].rfind('.');
    std::string address = a[0].substr(0, dot), op = a[0].substr(dot + 1);
    Script* s = script(address);
    if (!s) return false;
    const ScriptClass* cls = scene().class_of(s);
    // The number of arguments picks the table, so an operation with a number and one without may
    // share a name.
    if (a.size() == 2) {
      auto it = cls->int_operations.find(op);
      if (it == cls->int_operations.end()) {
        say(cls->name + " has no operation \"" + op + "\" taking a number");
        return false;
      }
      std::int32_t arg = 0;
      number(a[1], arg);
      it->second(*s, arg);
    } else {
      auto it = cls->operations.find(op);
      if (it == cls->operations.end()) {
        say(cls->name + " has no operation \"" + op + "\"");
        return false;
      }
      it->second(*s);
    }
    return true;
  }

  bool run_store(const Command& c) {
    std::int32_t value = 0;
    number(c.args[1], value);
    game_.store().set(c.args[0], value);
    // Flushed at once instead of waiting for a later save. The result is not looked at, so a store
    // that cannot save does not stop the script.
    game_.store().flush();
    return true;
  }

  bool run_expect(const Command& c) {
    // Counted ahead of the check, which is possible because a failed expectation ends the run
    // before the total is printed.
    ++expectations_;
    return run_verb(expectation_verbs(), c.args[0], c);
  }

  bool run_load(const Command& c) {
    // The optional can be opened without a check because read_load accepted the same argument
    // through the same function. The load is only requested here, and a frame follows.
    rt().request_load(*parse_scene(c.args[0]));
    frames(1, default_dt);
    return true;
  }

  bool run_dump(const Command& c) { return dump(c.args); }

  // One JSON line: the layout and its canvas, and every visible object that a tap reaches or
  // that shows a text, with its box (left, top, width, height in logical units), whether a tap
  // at its centre reaches it, and the size its text is drawn at (shrunk to fit, where the
  // window says so).
  bool run_boxes(const Command&) {
    const Scene& s = scene();
    json j;
    j["scene"] = s.number();
    j["layout"] = std::string(layout_name(s.layout()));
    j["canvas"] = {s.width(), s.height()};
    json objects = json::array();
    for (std::uint32_t i = 0; i < s.objects().size(); ++i) {
      const SceneObject& o = s.objects()[i];
      const bool text = o.label && !o.label->text.empty();
      const bool control = o.button || o.input || o.touchable;
      // Leaves out hidden objects and those that neither take a tap nor show text. An input field
      // counts even while it is empty.
      if (!s.visible(i) || !(control || text)) continue;
      json b;
      b["name"] = o.name;
      if (!o.look.role.empty()) b["role"] = o.look.role;
      // An object's position is its centre, so half the size is taken off: x 100 with width 40
      // gives a left edge of 80.
      b["box"] = {o.position.x - o.width / 2, o.position.y - o.height / 2, o.width, o.height};
      // Compares the object hit at the centre with this one, so a control covered there by another
      // object gives false.
      if (control) b["reached"] = s.hit_test(o.position.x, o.position.y) == s.ref(i);
      if (o.input) b["input"] = true;
      if (text || o.input) {
        // The runtime's size function may be unset. Then, or when it answers 0, the label's own
        // font size is used, and 0 stands for an object without a label.
        const float drawn = text && rt().drawn_text_size ? rt().drawn_text_size(o) : 0;
        b["textSize"] = drawn > 0 ? drawn : (o.label ? o.label->font_size : 0);
      }
      objects.push_back(std::move(b));
    }
    j["objects"] = std::move(objects);
    out_ << j.dump(-1, ' ', false, json::error_handler_t::replace) << std::endl;
    return true;
  }

  // The line number and the expectation count live in the Driver, so they carry on across a
  // restart.
  bool run_restart(const Command&) {
    if (game_.restart()) return true;
    say("restart failed: " + game_.error());
    return false;
  }

  // Gives nullptr after reporting it. run_room makes this check once for its whole table, so the
  // room commands use the result directly, while the seat and room expectations come by another
  // way and check for themselves.
  RoomControl* rooms() {
    RoomControl* r = game_.rooms();
    if (!r) say("rooms are off (start the game with --rooms-server)");
    return r;
  }

  bool run_room(const Command& c) {
    if (!rooms()) return false;
    return run_verb(room_verbs(), c.args[0], c);
  }

  bool room_open(const Command&) {
    std::string error;
    if (rooms()->open(rt(), error)) return true;
    say("the room did not open: " + error);
    return false;
  }

  bool room_close(const Command&) {
    rooms()->close();
    return true;
  }

  // Runs frames, game time keeping pace with the wall clock, until `done` or `seconds` have
  // passed: what travels through the server arrives in its own time, and the room's vote
  // counts game time.
  bool frames_until(const std::function<bool()>& done, double seconds = 10) {
    using clock = std::chrono::steady_clock;
    // The steady clock never jumps when the system time is set, so the time limit holds.
    const auto start = clock::now();
    const auto until =
        start + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(seconds));
    // The condition is tested before the first frame, so one that already holds costs no time.
    // Quitting ends the wait as well.
    for (int n = 1; !done() && clock::now() < until && !rt().quit_requested(); ++n) {
      frames(1, default_dt);
      // Frame n waits for the start plus n frame lengths, not for a length after the previous
      // frame. Small delays therefore do not add up, and after a slow frame the next ones run
      // without sleep until they catch up.
      std::this_thread::sleep_until(start + std::chrono::duration_cast<clock::duration>(
                                                std::chrono::duration<double>(n * default_dt)));
    }
    // Asked once more, so that a condition met during the very last frame still counts.
    return done();
  }

  // The message goes through the server as a phone's does, and the command ends once the host
  // has checked it; "$rev" in it stands for the last revision of the state the host wrote,
  // which a phone reads with the state.
  bool room_phone(const Command& c) {
    RoomControl& r = *rooms();
    std::string message = c.rest;
    const std::string rev = std::to_string(r.revision());
    // The search goes on from the start of the inserted number, which cannot contain "$rev", so
    // the loop ends. With revision 12, {"r":$rev} becomes {"r":12}.
    for (auto at = message.find("$rev"); at != std::string::npos; at = message.find("$rev", at))
      message.replace(at, 4, rev);
    // Taken before sending; taken afterwards, it could already include this message and the wait
    // below would run out.
    const std::uint64_t before = r.checked();
    std::string error;
    if (!r.send_as_phone(message, error)) {
      say("the phone's message was not sent: " + error);
      return false;
    }
    // Any rise of the count ends the wait. Being heard is enough: whether the host accepted the
    // message is for later expectations to show.
    if (frames_until([&] { return r.checked() > before; })) return true;
    say("the host did not hear the phone's message (no board on show?)");
    return false;
  }

  // Frames for S seconds of the wall clock, game time keeping pace: phones play meanwhile. With
  // a NAME, it ends as soon as an object of that name is visible.
  bool room_wait(const Command& c) {
    double seconds = 0;
    number(c.args[1], seconds);
    const std::string name = c.args.size() > 2 ? c.args[2] : "";
    // Running out of time is not a failure, even with a name given, so a script that needs the
    // object should follow with `expect visible`. Without a name the condition never holds and the
    // full time passes.
    frames_until([&] { return !name.empty() && !scene().find_visible(name).empty(); }, seconds);
    return true;
  }

  bool expect_seat(const Command& c) {
    RoomControl* r = rooms();
    if (!r) return false;
    const int seat = std::stoi(c.args[1]);
    // Names arrive through the server, so the seat gets up to 10 seconds of frames to show the
    // wanted one. An empty name means a free seat, which a script can wait for by writing "".
    frames_until([&] { return r->seat_name(seat) == c.rest; });
    // Read again after the wait, so the report shows who holds the seat now.
    const std::string name = r->seat_name(seat);
    if (name != c.rest)
      return fail("seat " + c.args[1] + " taken by \"" + c.rest + "\"",
                  name.empty() ? "a free seat" : "\"" + name + "\"");
    ++expectations_;
    return true;
  }

  bool expect_room(const Command& c) {
    RoomControl* r = rooms();
    if (!r) return false;
    // Compared at once, without the wait that expect_seat allows.
    if (r->is_open() != (c.args[1] == "open"))
      return fail("the room " + c.args[1], r->is_open() ? "open" : "closed");
    ++expectations_;
    return true;
  }

  // Checks the ad service once for the whole table; the ad commands below rely on it and use
  // local_ads() without a check of their own.
  bool run_ads(const Command& c) {
    if (!local_ads()) return false;
    return run_verb(ad_verbs(), c.args[0], c);
  }

  bool expect_visibility(const Command& c) {
    const auto& a = c.args;
    const std::string& what = a[0];
    // An unknown name fails for `hidden` too, so a misspelt name cannot pass as a hidden object.
    if (scene().find_any(a[1]).empty()) return fail(what + " " + a[1], "no object of that name");
    // With several objects of one name, one visible object makes the name visible, and `hidden`
    // needs all of them out of sight.
    bool vis = !scene().find_visible(a[1]).empty();
    if (vis != (what == "visible")) return fail(a[1] + " " + what, vis ? "visible" : "hidden");
    return true;
  }

  bool expect_text(const Command& c) {
    const auto& a = c.args;
    const SceneObject* o = scene().get(named(a[1]));
    if (!o) return fail("text of " + a[1], "no object of that name");
    // A field's label only gives its text style; what the field holds is its input's text.
    const std::string* text = o->input ? &o->input->text : o->label ? &o->label->text : nullptr;
    if (!text) return fail("text of " + a[1], "an object without text");
    // Both texts are shown as JSON strings, so blanks at the ends and line breaks can be told
    // apart in the report.
    if (*text != c.rest) return fail(json_text(c.rest), json_text(*text));
    return true;
  }

  bool expect_store(const Command& c) {
    const auto& a = c.args;
    bool has = game_.store().has(a[1]);
    // Compared as text, which lets "absent" stand beside the numbers: a key that was never stored
    // differs from one that holds 0. Numbers must be written plainly, since "05" does not match 5.
    std::string got = has ? std::to_string(game_.store().get(a[1], 0)) : "absent";
    if (got != a[2]) return fail(a[1] + " = " + a[2], got);
    return true;
  }

  bool expect_scene(const Command& c) {
    if (std::to_string(scene().number()) != c.args[1])
      return fail("scene " + c.args[1], "scene " + std::to_string(scene().number()));
    return true;
  }

  bool expect_ad(const Command& c) {
    // A game without an ad service is taken as one with no ad on show, so `expect ad none` holds
    // there.
    const AdOverlay ad = game_.ads() ? game_.ads()->overlay() : AdOverlay{};
    const std::string got = !ad.showing ? "none" : ad.rewarded ? "rewarded" : "interstitial";
    if (got != c.args[1]) return fail("ad " + c.args[1], "ad " + got);
    return true;
  }

  bool expect_field(const Command& c) {
    auto got = field_value(c.args[1]);
    // field_value has already reported why there is no value, so nothing is added here.
    if (!got) return false;
    json want = json::parse(c.rest, nullptr, false);
    // A value that is not JSON is taken as a plain string, so a word needs no quotes. But 3 is a
    // number, and the string "3" does need them.
    if (want.is_discarded()) want = c.rest;
    if (!same(*got, want)) return fail(c.args[1] + " = " + json_text(want), json_text(*got));
    return true;
  }

  bool ads_load_now(const Command&) {
    local_ads()->complete_loads_now();
    return true;
  }
  bool ads_fail_next(const Command& c) {
    int n = 0;
    number(c.args[1], n);
    local_ads()->fail_next_loads(n);
    return true;
  }
  bool ads_fill(const Command& c) {
    double x = 0;
    number(c.args[1], x);
    local_ads()->set_fill_rate(x);
    return true;
  }
  bool ads_delay(const Command& c) {
    double x = 0;
    number(c.args[1], x);
    local_ads()->set_load_delay(x);
    return true;
  }
  bool ads_watch(const Command&) {
    local_ads()->watch_to_end();
    return true;
  }
  bool ads_close(const Command&) {
    local_ads()->close_early();
    return true;
  }

  Game& game_;
  std::ostream& out_;
  // Empty when frames should advance the game itself.
  AdvanceFrame step_;
  // Set by run before each command, so that every message carries the line of the command that
  // caused it.
  int line_ = 0;
  int expectations_ = 0;
};

using Problem = std::optional<std::string>;

Problem read_frames(Command& c, std::string_view) {
  // Left without a value on purpose: the tests below run from left to right and look at it only
  // after number has filled it.
  int n;
  float dt;
  if (!arguments_between(c, 1, 2) || !number(c.args[0], n) || n < 0 ||
      (c.args.size() == 2 && (!number(c.args[1], dt) || dt < 0)))
    return "usage: frames N [DT]";
  return std::nullopt;
}

// A day of game time: more frames than that would not fit the frame count.
constexpr double longest_wait = 86400;

Problem read_seconds(Command& c, std::string_view) {
  double s;
  // The upper limit keeps the frame count of run_seconds well inside an int: 86400 seconds come to
  // 5184000 frames.
  if (!arguments_between(c, 1, 1) || !number(c.args[0], s) || s < 0 || s > longest_wait)
    return "usage: seconds S (0 to 86400)";
  return std::nullopt;
}

Problem read_tap(Command& c, std::string_view) {
  // A name is a single word here, since a blank would split it into two arguments.
  if (!arguments_between(c, 1, 1)) return "usage: tap NAME";
  return std::nullopt;
}

Problem read_tap_at(Command& c, std::string_view) {
  float x, y;
  if (!arguments_between(c, 2, 2) || !number(c.args[0], x) || !number(c.args[1], y))
    return "usage: tap-at X Y";
  return std::nullopt;
}

Problem read_type(Command& c, std::string_view line) {
  if (c.args.empty()) return "usage: type NAME TEXT";
  // Skips the command and the name, and takes the rest of the raw line because the split words
  // have lost their blanks. With nothing after the name the text is empty.
  if (!text_argument(rest_after(line, 2), c.rest)) return "bad quoted text";
  return std::nullopt;
}

Problem read_roll(Command& c, std::string_view) {
  static constexpr const char* usage = "usage: roll V [V ...] with faces 1 to 6";
  if (c.args.empty()) return usage;
  for (const auto& f : c.args) {
    int face;
    if (!number(f, face) || face < 1 || face > 6) return usage;
  }
  return std::nullopt;
}

Problem read_tick_ms(Command& c, std::string_view) {
  std::uint32_t ms;
  // Read as an unsigned number, so a negative value is refused like any other bad text.
  if (!arguments_between(c, 1, 1) || (c.args[0] != "auto" && !number(c.args[0], ms)))
    return "usage: tick-ms N | auto";
  return std::nullopt;
}

Problem read_call(Command& c, std::string_view) {
  std::int32_t arg;
  // Only the form is checked. Whether the script and its operation exist depends on the scene on
  // show when the command runs.
  if (!arguments_between(c, 1, 2) || c.args[0].find('.') == std::string::npos ||
      (c.args.size() == 2 && !number(c.args[1], arg)))
    return "usage: call SCRIPT.OPERATION [INTEGER]";
  return std::nullopt;
}

Problem read_store(Command& c, std::string_view) {
  std::int32_t value;
  if (!arguments_between(c, 2, 2) || !number(c.args[1], value)) return "usage: store KEY VALUE";
  // The dump prints stored keys as JSON, which has to be UTF-8, so a script may not add a key that
  // would make a later dump fail.
  if (!utf8_valid(c.args[0])) return "store: the key must be UTF-8 text";
  return std::nullopt;
}

Problem read_expect(Command& c, std::string_view line) {
  if (c.args.empty()) return "usage: expect visible|hidden|text|store|scene|ad|field|seat|room ...";
  const Verb* what = find_verb(Driver::expectation_verbs(), c.args[0]);
  if (!what) return "unknown expectation \"" + c.args[0] + "\"";
  // The lower reader gets the same command and line, so for it args[0] is the expectation's name
  // and rest_after has to count `expect` as a word too.
  return what->read(c, line);
}

Problem read_load(Command& c, std::string_view) {
  if (!arguments_between(c, 1, 1) || !parse_scene(c.args[0]))
    return "usage: load SCENE (0-" + std::to_string(scene_list().back().number) + " or a name)";
  return std::nullopt;
}

// Serves `dump`, whose names can only be looked up in the scene on show at run time.
Problem read_anything(Command&, std::string_view) {
  return std::nullopt;
}

Problem read_boxes(Command& c, std::string_view) {
  if (!c.args.empty()) return "usage: boxes";
  return std::nullopt;
}

Problem read_restart(Command& c, std::string_view) {
  if (!c.args.empty()) return "usage: restart";
  return std::nullopt;
}

constexpr const char* ads_usage =
    "usage: ads load-now | fail-next N | fill RATE | delay SECONDS | watch | close";

Problem read_ads(Command& c, std::string_view line) {
  // A missing word is treated like an unknown one, so both give the usage text.
  const Verb* what = c.args.empty() ? nullptr : find_verb(Driver::ad_verbs(), c.args[0]);
  if (!what) return ads_usage;
  return what->read(c, line);
}

Problem read_visibility(Command& c, std::string_view) {
  if (c.args.size() != 2) return "usage: expect " + c.args[0] + " NAME";
  return std::nullopt;
}

Problem read_expect_text(Command& c, std::string_view line) {
  // A name without a text is accepted and expects an empty text.
  if (c.args.size() < 2) return "usage: expect text NAME TEXT";
  if (!text_argument(rest_after(line, 3), c.rest)) return "bad quoted text";
  return std::nullopt;
}

Problem read_expect_store(Command& c, std::string_view) {
  std::int32_t value;
  if (c.args.size() != 3 || (c.args[2] != "absent" && !number(c.args[2], value)))
    return "usage: expect store KEY VALUE|absent";
  return std::nullopt;
}

Problem read_expect_scene(Command& c, std::string_view) {
  int n;
  // Only checks that the argument is a number; expect_scene compares the text itself, so "02" does
  // not match scene 2.
  if (c.args.size() != 2 || !number(c.args[1], n)) return "usage: expect scene N";
  return std::nullopt;
}

Problem read_expect_ad(Command& c, std::string_view) {
  const auto& a = c.args;
  if (a.size() != 2 || (a[1] != "none" && a[1] != "rewarded" && a[1] != "interstitial"))
    return "usage: expect ad none|rewarded|interstitial";
  return std::nullopt;
}

Problem read_expect_field(Command& c, std::string_view line) {
  if (c.args.size() < 3 || c.args[1].find('.') == std::string::npos)
    return "usage: expect field SCRIPT.FIELD VALUE";
  c.rest = rest_after(line, 3);
  // Refused while parsing, before the value is turned into JSON and compared: 100 levels pass, 101
  // do not.
  if (nesting(c.rest) > deepest_value)
    return "expect field: the value nests deeper than " + std::to_string(deepest_value) + " levels";
  return std::nullopt;
}

constexpr const char* room_usage = "usage: room open | close | phone MESSAGE | wait SECONDS [NAME]";

Problem read_room(Command& c, std::string_view line) {
  const Verb* what = c.args.empty() ? nullptr : find_verb(Driver::room_verbs(), c.args[0]);
  if (!what) return room_usage;
  return what->read(c, line);
}

Problem read_room_alone(Command& c, std::string_view) {
  if (c.args.size() != 1) return room_usage;
  return std::nullopt;
}

Problem read_room_phone(Command& c, std::string_view line) {
  if (c.args.size() < 2) return room_usage;
  // Kept raw, without the quoted form that text arguments have, so a message that starts with a
  // quote reaches the server with it.
  c.rest = rest_after(line, 2);
  return std::nullopt;
}

Problem read_room_wait(Command& c, std::string_view) {
  double seconds = 0;
  // A wait runs at the pace of the wall clock, so the limit of 600 seconds bounds how long one
  // command can hold up the run.
  if (!arguments_between(c, 2, 3) || !number(c.args[1], seconds) || seconds < 0 || seconds > 600)
    return room_usage;
  return std::nullopt;
}

Problem read_expect_seat(Command& c, std::string_view line) {
  int seat = 0;
  // The name is required even for a free seat, where "" counts as the third argument.
  if (c.args.size() < 3 || !number(c.args[1], seat) || seat < 0 || seat > 3)
    return "usage: expect seat K NAME (K from 0 to 3)";
  if (!text_argument(rest_after(line, 3), c.rest)) return "bad quoted text";
  return std::nullopt;
}

Problem read_expect_room(Command& c, std::string_view) {
  if (c.args.size() != 2 || (c.args[1] != "open" && c.args[1] != "closed"))
    return "usage: expect room open|closed";
  return std::nullopt;
}

Problem read_ads_alone(Command& c, std::string_view) {
  if (c.args.size() != 1) return ads_usage;
  return std::nullopt;
}

Problem read_ads_count(Command& c, std::string_view) {
  int n;
  // The control's own name counts as the first argument, hence 2 for one value.
  if (c.args.size() != 2 || !number(c.args[1], n) || n < 0) return ads_usage;
  return std::nullopt;
}

Problem read_ads_amount(Command& c, std::string_view) {
  double x;
  // Only negative amounts are refused, for the fill rate and the delay alike; no upper bound is
  // checked here.
  if (c.args.size() != 2 || !number(c.args[1], x) || x < 0) return ads_usage;
  return std::nullopt;
}

// A member function, because only the class may take the addresses of its private runners. The
// table is built at the first call and shared from then on.
const std::vector<Verb>& Driver::script_verbs() {
  static const std::vector<Verb> verbs = {
      {"frames", read_frames, &Driver::run_frames},
      {"seconds", read_seconds, &Driver::run_seconds},
      {"tap", read_tap, &Driver::run_tap},
      {"tap-at", read_tap_at, &Driver::run_tap_at},
      {"type", read_type, &Driver::run_type},
      {"roll", read_roll, &Driver::run_roll},
      {"tick-ms", read_tick_ms, &Driver::run_tick_ms},
      {"call", read_call, &Driver::run_call},
      {"store", read_store, &Driver::run_store},
      {"expect", read_expect, &Driver::run_expect},
      {"load", read_load, &Driver::run_load},
      {"dump", read_anything, &Driver::run_dump},
      {"boxes", read_boxes, &Driver::run_boxes},
      {"restart", read_restart, &Driver::run_restart},
      {"ads", read_ads, &Driver::run_ads},
      {"room", read_room, &Driver::run_room},
  };
  return verbs;
}

// `visible` and `hidden` share both functions, which tell them apart by args[0].
const std::vector<Verb>& Driver::expectation_verbs() {
  static const std::vector<Verb> verbs = {
      {"visible", read_visibility, &Driver::expect_visibility},
      {"hidden", read_visibility, &Driver::expect_visibility},
      {"text", read_expect_text, &Driver::expect_text},
      {"store", read_expect_store, &Driver::expect_store},
      {"scene", read_expect_scene, &Driver::expect_scene},
      {"ad", read_expect_ad, &Driver::expect_ad},
      {"field", read_expect_field, &Driver::expect_field},
      {"seat", read_expect_seat, &Driver::expect_seat},
      {"room", read_expect_room, &Driver::expect_room},
  };
  return verbs;
}

const std::vector<Verb>& Driver::ad_verbs() {
  static const std::vector<Verb> verbs = {
      {"load-now", read_ads_alone, &Driver::ads_load_now},
      {"fail-next", read_ads_count, &Driver::ads_fail_next},
      {"fill", read_ads_amount, &Driver::ads_fill},
      {"delay", read_ads_amount, &Driver::ads_delay},
      {"watch", read_ads_alone, &Driver::ads_watch},
      {"close", read_ads_alone, &Driver::ads_close},
  };
  return verbs;
}

}  // namespace

// Driver belongs to the unnamed namespace above, but a member function may also be defined in the
// namespace around it.
const std::vector<Verb>& Driver::room_verbs() {
  static const std::vector<Verb> verbs = {
      {"open", read_room_alone, &Driver::room_open},
      {"close", read_room_alone, &Driver::room_close},
      {"phone", read_room_phone, &Driver::room_phone},
      {"wait", read_room_wait, &Driver::room_wait},
  };
  return verbs;
}

// Turns bytes that could upset a terminal or a log into visible escapes, so a message stays on one
// line. A backslash in the text is left as it is, so the result cannot be turned back for certain.
std::string printable(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The length the first byte announces: 0xe2 announces 3. A stray continuation byte is given 2
    // and fails the check below.
    const std::size_t length = byte < 0x80 ? 1 : byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : 2;
    if (byte >= 0x80 && (i + length > text.size() || !utf8_valid(text.substr(i, length)))) {
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 15];
      // Moves on by a single byte after a bad one, so valid text right behind a broken sequence is
      // still read properly.
      ++i;
      continue;
    }
    std::size_t at = i;
    const char32_t c = utf8_decode(text, at);
    // Covers the control codes below the blank, the delete character and the range from 0x80 to
    // 0x9f.
    const bool control = c < 0x20 || (c >= 0x7f && c <= 0x9f);
    // Unicode's direction marks, which can make a line appear in another order than it is stored.
    const bool reorders = (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
    if (c < 0x80 && control) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else if (control || reorders) {
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out += hex[(c >> shift) & 15];
    } else {
      out.append(text.substr(i, at - i));
    }
    i = at;
  }
  return out;
}

// Stops at the first problem. `out` is not cleared, and the commands before the bad line stay in
// it, so a caller should use it only when nothing is returned.
std::optional<std::string> parse_script(std::string_view text, std::vector<Command>& out) {
  int line_no = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
    // Going one past the end is what stops the loop after a last line that has no line break.
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++line_no;
    // Accepts files with Windows line ends; otherwise the carriage return would become part of the
    // last argument.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto words = split_words(line);
    // A # starts a comment only as the first character of the first word; further along the line
    // it is part of an argument. Skipped lines still count towards the line number.
    if (words.empty() || words[0][0] == '#') continue;
    Command c;
    c.line = line_no;
    c.verb = words[0];
    c.args.assign(words.begin() + 1, words.end());
    const Verb* verb = find_verb(Driver::script_verbs(), c.verb);
    if (!verb) return bad(line_no, "unknown command \"" + c.verb + "\"");
    if (Problem problem = verb->read(c, line)) return bad(line_no, *problem);
    out.push_back(std::move(c));
  }
  return std::nullopt;
}

// Each call makes a new Driver, so the count of expectations starts again at 0.
int run_script(Game& game, const std::vector<Command>& commands, std::ostream& out,
               AdvanceFrame step) {
  return Driver(game, out, std::move(step)).run(commands);
}

}  // namespace dicedare
