/*
 * Turns the JSON text of a scene into a Scene, or into a list of errors that name the object and
 * field at fault. SceneBuilder::build hands the text to a SceneFileBuilder, which works in stages:
 * objects with their components and placements, then scripts and their fields, then button
 * bindings, then checks across the finished scene. Errors found in one of the first three stages
 * end the run before the next, so a later stage can rely on what the earlier ones made. While
 * scripts are set up, the builder is also the FieldContext through which field setters look up
 * objects and images. The Scene reaches the result only when no error was recorded; warnings do
 * not hold it back.
 */
#include "platform/scene_loader.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/runtime.h"
#include "platform/utf8.h"

namespace dicedare {

using nlohmann::json;

// Accepts "#rgb", "#rrggbb" and "#rrggbbaa". `out` is written only on success, so a caller's
// default colour survives a bad text.
bool parse_color(const std::string& text, Color& out) {
  if (text.empty() || text[0] != '#') return false;
  std::string hex = text.substr(1);
  // The short form doubles each digit: "#f80" becomes "ff8800", which gives 255, 136, 0.
  if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
  if (hex.size() != 6 && hex.size() != 8) return false;
  // std::stoi below throws on text it cannot read and would accept a sign or leading space, so all
  // characters are checked to be hex digits first.
  if (!std::all_of(hex.begin(), hex.end(),
                   [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
    return false;
  auto byte = [&](int i) {
    return static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16));
  };
  // Six digits carry no alpha, so the colour is made fully opaque.
  out = {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : std::uint8_t{255}};
  return true;
}

namespace {
// An object whose scripts and buttons are still to be made. `node` points into the parsed
// document, which must stay alive and unchanged until the last stage that reads it; `path` is the
// slash-joined name used in messages.
struct Pending {
  std::uint32_t index;
  const json* node;
  std::string path;
};

// What the numbers of a scene file can mean. A canvas, an object or a corner larger than this
// is a mistake in the file, and drawing it would take memory beyond any screen.
constexpr double max_extent = 4096;
// Wider than max_extent because an object may wait far off the canvas; check_canvas only warns
// about such places.
constexpr double max_coordinate = 100000;  // a place, on the canvas or well off it
constexpr double max_text_size = 512;
constexpr int max_nesting = 64;  // objects inside objects

// Both ends are included. Comparing as double happens before any narrowing to float, so a number
// too large for the field is refused rather than converted.
bool in_range(const json& v, double lo, double hi) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  return d >= lo && d <= hi;
}

// Writes a limit as a person would: json prints 4096.0 for the double, and the trailing ".0" is
// cut to give "4096", while 0.05 stays as it is.
std::string number_text(double v) {
  std::string t = json(v).dump();
  if (t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0) t.resize(t.size() - 2);
  return t;
}

std::string range_text(double lo, double hi) {
  return "from " + number_text(lo) + " to " + number_text(hi);
}

// Follows a parse of a text that is not valid JSON to name the field where it breaks
// ("objects[2].size"), without building anything.
class BreakLocator {
 public:
  // Scalars matter here only as finished values: each one moves the index on when it stands
  // directly in an array.
  bool null() { return value(); }
  bool boolean(bool) { return value(); }
  bool number_integer(json::number_integer_t) { return value(); }
  bool number_unsigned(json::number_unsigned_t) { return value(); }
  bool number_float(json::number_float_t, const std::string&) { return value(); }
  bool string(std::string&) { return value(); }
  bool binary(json::binary_t&) { return value(); }
  bool start_object(std::size_t) {
    // The new level has no key yet, so a break before the first key is reported at the enclosing
    // place.
    stack_.push_back({false, 0, {}});
    return true;
  }
  bool key(std::string& k) {
    stack_.back().key = k;
    stack_.back().has_key = true;
    return true;
  }
  bool end_object() {
    // The level is popped before value() runs, so the finished object counts as one element of the
    // array around it, not as part of itself. end_array follows the same order.
    stack_.pop_back();
    return value();
  }
  bool start_array(std::size_t) {
    stack_.push_back({true, 0, {}});
    return true;
  }
  bool end_array() {
    stack_.pop_back();
    return value();
  }
  // Returning false stops the parse, which leaves stack_ as it was at the break for field() to
  // read.
  bool parse_error(std::size_t, const std::string&, const json::exception& e) {
    message_ = e.what();
    return false;
  }

  // The field being read when the text broke, empty at the top.
  std::string field() const {
    // Joins the open levels from the outside in. With "objects" as the key, two elements finished
    // and "size" as the key inside the third, the levels give "objects", "[2]" and ".size".
    std::string f;
    for (const Level& l : stack_) {
      if (l.array) {
        f += "[" + std::to_string(l.index) + "]";
      } else if (l.has_key) {
        if (!f.empty()) f += ".";
        f += l.key;
      }
    }
    return f;
  }
  const std::string& message() const { return message_; }

 private:
  struct Level {
    bool array;
    std::size_t index;
    std::string key;
    // Tells a level whose first key has not been read from one whose key is an empty text.
    bool has_key = false;
  };
  // The index counts finished elements, so it is also the zero-based position of the element being
  // read. Values inside an object need no count, as the key already names them.
  bool value() {
    if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
    return true;
  }
  std::vector<Level> stack_;
  std::string message_;
};

}  // namespace

// Holds the state of one load. A builder is good for a single run: pending_ is not cleared between
// runs, and scene_ is moved away on success. The lists objects_, pending_ and the placements of
// each layout run in parallel, and an object's index is valid in all of them.
class SceneFileBuilder final : public FieldContext {
 public:
  SceneFileBuilder(Runtime& rt, BuildResult& result, std::string file)
      : rt_(rt), result_(result), file_(std::move(file)) {}

  void run(int number, const std::string& name, const std::string& text, std::uint64_t serial) {
    // With exceptions turned off, a text that does not parse yields a discarded value instead of a
    // throw.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
      // Parse again, only to learn where and why the text breaks: a syntax error, or a number
      // no double holds.
      BreakLocator locate;
      json::sax_parse(text, &locate);
      return fail_at(
          "", locate.field(),
          "not valid JSON" + (locate.message().empty() ? std::string() : ": " + locate.message()));
    }
    if (!doc.is_object()) return fail_at("", "", "the file must hold a JSON object");
    scene_ = std::make_unique<Scene>(number, name, serial);
    check_keys(
        doc,
        {"name", "size", "portraitSize", "phoneSize", "phoneWideSize", "background", "objects"},
        "");
    // The result is not needed: a scene without "size" keeps the Scene's default landscape canvas,
    // and a bad size has been reported. Landscape counts as present either way.
    read_canvas(doc, "size", Layout::Landscape);
    // These flags must be set before any object is read, because read_place and add_placements ask
    // has_layout whether a placement is allowed or required.
    for (Layout l : {Layout::Portrait, Layout::Phone, Layout::PhoneWide})
      scene_->has_layout_[static_cast<int>(l)] = read_canvas(doc, canvas_key(l).c_str(), l);
    scene_->width_ = scene_->canvas_w_[0];
    scene_->height_ = scene_->canvas_h_[0];
    if (doc.contains("background")) {
      if (!doc["background"].is_string() ||
          !parse_color(doc["background"].get<std::string>(), scene_->background_))
        fail_at("", "background", "expected a colour \"#rrggbb\"");
    }
    if (!doc.contains("objects") || !doc["objects"].is_array())
      return fail_at("", "objects", "expected a list of objects");
    // UINT32_MAX as the parent marks a top-level object, and depth starts at 1.
    for (const auto& o : doc["objects"]) add_object(o, UINT32_MAX, "", 1);
    if (!result_.errors.empty()) return;
    // Scripts wait until all objects exist, since a field may name an object that comes later in
    // the file. Buttons wait in turn for all scripts, since a button may call a script on a later
    // object.
    for (const auto& p : pending_) create_scripts(p);
    if (!result_.errors.empty()) return;
    for (const auto& p : pending_) bind_buttons(p);
    if (!result_.errors.empty()) return;
    // Both checks run even when the first has something to say, since it gives warnings only.
    // check_scripts can still add errors, hence the last test before the scene is handed over.
    check_canvas();
    check_scripts();
    if (result_.errors.empty()) result_.scene = std::move(scene_);
  }

  // FieldContext
  ObjectRef object(const std::string& name, std::string_view component) override {
    // Matches hidden objects too, so a script field can refer to something that is shown later.
    ObjectRef r = scene_->find_any(name);
    if (r.empty()) {
      error("no object named \"" + name + "\"");
      return {};
    }
    const SceneObject& o = scene_->objects_[r.index];
    bool ok = component.empty() || (component == "label" && o.label) ||
              (component == "button" && o.button) || (component == "input" && o.input) ||
              (component == "audio" && o.audio) || (component == "video" && o.video) ||
              (component == "rawImage" && o.raw_image);
    // The reference is returned even when the component is missing; the recorded error already
    // keeps the scene from being handed over. An unknown component name ends here as well, since
    // no case above matches it.
    if (!ok) error("object \"" + name + "\" has no " + std::string(component));
    return r;
  }
  // Gives the direct children in file order. A missing object is reported by object() and gives an
  // empty list. The child lists are complete because scripts are made after the whole tree has
  // been read.
  std::vector<ObjectRef> children_of(const std::string& name) override {
    std::vector<ObjectRef> out;
    ObjectRef r = object(name, {});
    if (r.empty()) return out;
    for (auto c : scene_->objects_[r.index].children) out.push_back(scene_->ref(c));
    return out;
  }
  // Reports through where_ and field_, so the caller must set both first, as read_image and
  // create_scripts do. A missing file is reported but its path is still interned, which lets the
  // run go on and collect further errors.
  SpriteId sprite(const std::string& path) override {
    if (!safe_relative(path)) {
      error("image path \"" + path + "\" must stay inside the assets folder");
      return no_sprite;
    }
    if (!std::filesystem::is_regular_file(rt_.services().assets_dir + "/" + path))
      error("no image file \"" + path + "\" in the assets folder");
    return rt_.sprites().intern(path);
  }
  std::vector<SpriteId> sprite_folder(const std::string& folder) override {
    std::vector<SpriteId> out;
    if (!safe_relative(folder)) {
      error("folder \"" + folder + "\" must stay inside the assets folder");
      return out;
    }
    out = rt_.sprite_folder(folder);
    if (out.empty()) error("no PNG images in folder \"" + folder + "\"");
    return out;
  }
  void error(const std::string& message) override { fail_at(where_, field_, message); }

 private:
  // Refuses an empty path, a leading slash and any part that is exactly "..". The comparison is by
  // whole part, so "a/../b" is refused while a file named "a..b" passes. It looks at the text
  // alone and does not touch the disk.
  static bool safe_relative(const std::string& p) {
    if (p.empty() || p[0] == '/') return false;
    std::filesystem::path path(p);
    for (const auto& part : path)
      if (part == "..") return false;
    return true;
  }

  // Builds the message as file, object path, field, then text, leaving out an empty object or
  // field. Recording an error does not stop anything by itself; callers return or carry on, and
  // run() looks at the list between stages.
  void fail_at(const std::string& object, const std::string& field, const std::string& message) {
    std::string m = file_;
    if (!object.empty()) m += ": object \"" + object + "\"";
    if (!field.empty()) m += ": field \"" + field + "\"";
    m += ": " + message;
    result_.errors.push_back(std::move(m));
  }
  void warn_at(const std::string& object, const std::string& message) {
    result_.warnings.push_back(file_ + ": object \"" + object + "\": " + message);
  }

  // Reports all unknown names, not just the first, so that a misspelt optional field does not
  // quietly fall back to its default. It looks at names only; the types are checked where each
  // field is read.
  void check_keys(const json& o, std::initializer_list<const char*> allowed,
                  const std::string& path) {
    for (auto it = o.begin(); it != o.end(); ++it) {
      bool known =
          std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
      if (!known) fail_at(path, it.key(), "unknown field");
    }
  }

  // Reads an optional field. An absent key gives false without an error and leaves `out` at its
  // default; a value of the wrong type also gives false but is reported. True therefore means that
  // `out` was written.
  template <class T>
  bool read(const json& o, const char* key, T& out, const std::string& path, const char* what) {
    if (!o.contains(key)) return false;
    const json& v = o[key];
    bool ok;
    // Arithmetic types other than bool fail to compile here, which pushes numbers to read_number,
    // where a range has to be given.
    if constexpr (std::is_same_v<T, bool>)
      ok = v.is_boolean();
    else if constexpr (std::is_same_v<T, std::string>)
      ok = v.is_string() && utf8_valid(v.get_ref<const std::string&>());
    else
      static_assert(!std::is_arithmetic_v<T>, "numbers are read with their range");
    if (!ok) {
      fail_at(path, key, std::string("expected ") + what);
      return false;
    }
    out = v.get<T>();
    return true;
  }

  // A number of `o` from lo to hi; false (reported) when it is anything else.
  bool read_number(const json& o, const char* key, float& out, const std::string& path, double lo,
                   double hi) {
    if (!o.contains(key)) return false;
    if (!in_range(o[key], lo, hi)) {
      fail_at(path, key, "expected a number " + range_text(lo, hi));
      return false;
    }
    out = o[key].get<float>();
    return true;
  }

  void read_color(const json& o, const char* key, Color& out, const std::string& path) {
    std::string s;
    if (read(o, key, s, path, "a colour \"#rrggbb\"") && !parse_color(s, out))
      fail_at(path, key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
  }

  // A canvas size; false when the file gives none (or a bad one, reported).
  bool read_canvas(const json& doc, const char* key, Layout l) {
    if (!doc.contains(key)) return false;
    const auto& s = doc[key];
    if (!s.is_array() || s.size() != 2 || !in_range(s[0], 0, max_extent) ||
        !in_range(s[1], 0, max_extent) || !(s[0].get<double>() > 0) || !(s[1].get<double>() > 0)) {
      fail_at("", key,
              "expected [width, height], both above 0 and at most " + number_text(max_extent));
      return false;
    }
    // Stored by layout, replacing the Scene's default. Width and height in use are copied from the
    // landscape entry once all four canvases are read.
    scene_->canvas_w_[static_cast<int>(l)] = s[0].get<float>();
    scene_->canvas_h_[static_cast<int>(l)] = s[1].get<float>();
    // A phone's canvas grows along its long side: upright it is taller than wide, sideways
    // wider than tall.
    const bool wide = s[0].get<double>() > s[1].get<double>();
    // A phone canvas of 360 by 640 fits Phone and one of 640 by 360 fits PhoneWide; swapped, both
    // are refused.
    if ((l == Layout::Phone && wide) || (l == Layout::PhoneWide && !wide)) {
      fail_at("", key,
              l == Layout::Phone ? "the upright phone's canvas is taller than wide"
                                 : "the sideways phone's canvas is wider than tall");
      return false;
    }
    return true;
  }

  static std::string canvas_key(Layout l) {
    return l == Layout::Landscape ? "size" : std::string(layout_name(l)) + "Size";
  }

  // Reads "key" of `o` as a list of min to max numbers, each from lo to hi, into `out`; false
  // (reported as the field `field`) when it is anything else.
  bool read_numbers(const json& o, const char* key, std::size_t min, std::size_t max, float* out,
                    const std::string& path, const std::string& field, const char* what, double lo,
                    double hi) {
    // The key must be present, since the const operator[] of the json library has no defined
    // result for a missing one; callers test contains() first. `out` must have room for `max`
    // floats.
    const auto& v = o[key];
    // Count and type are tested apart from the range so that the message can say which of the two
    // is wrong.
    if (!v.is_array() || v.size() < min || v.size() > max ||
        !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); })) {
      fail_at(path, field, std::string("expected ") + what);
      return false;
    }
    if (!std::all_of(v.begin(), v.end(), [&](const json& e) { return in_range(e, lo, hi); })) {
      fail_at(path, field, std::string("expected ") + what + ", each " + range_text(lo, hi));
      return false;
    }
    // Reached only when all elements passed, so `out` is left alone on failure. Entries beyond
    // those given keep their values: a two-number "pos" leaves the depth the caller put in v[2].
    for (std::size_t i = 0; i < v.size(); ++i) out[i] = v[i].get<float>();
    return true;
  }

  // The object's place in another layout than landscape ("portrait", "phone", "phoneWide"):
  // "pos" is required; "scale" (default 1) scales its size, text and corners from the landscape
  // ones, and "size", "textSize" and "radius" set them outright. On a phone's canvas "anchor"
  // and "grow" (0 to 1, default 0) are the shares of the canvas's growth that move and lengthen
  // the object along the long side.
  Placement read_place(const json& pl, const Placement& landscape, const std::string& path,
                       Layout l) {
    // Starting from a copy of landscape means that whatever the placement leaves out is inherited.
    // The same copy is returned on early errors, so the caller has an entry to store.
    Placement p = landscape;
    const std::string key(layout_name(l));
    if (!scene_->has_layout(l)) {
      fail_at(path, key, "the scene has no \"" + canvas_key(l) + "\" for it");
      return p;
    }
    if (!pl.is_object()) {
      fail_at(path, key, "expected {\"pos\": [x, y], ...}");
      return p;
    }
    // Where the canvas does not stretch, "anchor" and "grow" have no meaning and are reported as
    // unknown.
    const bool stretches = layout_stretches(l);
    for (auto it = pl.begin(); it != pl.end(); ++it)
      if (it.key() != "pos" && it.key() != "scale" && it.key() != "size" &&
          it.key() != "textSize" && it.key() != "radius" &&
          !(stretches && (it.key() == "anchor" || it.key() == "grow")))
        fail_at(path, key + "." + it.key(), "unknown field");
    auto number = [&](const char* name, float& out, double lo, double hi) {
      if (!pl.contains(name)) return;
      if (in_range(pl[name], lo, hi))
        out = pl[name].get<float>();
      else
        fail_at(path, key + "." + name, "expected a number " + range_text(lo, hi));
    };
    // The scale is applied before the outright values are read, so those replace the scaled ones.
    // A landscape size of 200 by 100 with scale 0.5 gives 100 by 50; adding "size": [80, 40] gives
    // 80 by 40, not 40 by 20.
    number("scale", p.scale, 0.05, 20);
    p.width *= p.scale;
    p.height *= p.scale;
    p.font_size *= p.scale;
    p.radius *= p.scale;
    // The depth is preset from landscape, so [x, y] keeps it and [x, y, depth] changes it.
    float v[3] = {0, 0, landscape.position.z};
    if (!pl.contains("pos"))
      fail_at(path, key + ".pos", "every " + key + " placement needs a position");
    else if (read_numbers(pl, "pos", 2, 3, v, path, key + ".pos", "[x, y] or [x, y, depth]",
                          -max_coordinate, max_coordinate))
      p.position = {v[0], v[1], v[2]};
    if (pl.contains("size") &&
        read_numbers(pl, "size", 2, 2, v, path, key + ".size", "[width, height]", 0, max_extent)) {
      p.width = v[0];
      p.height = v[1];
    }
    number("textSize", p.font_size, 1, max_text_size);
    number("radius", p.radius, 0, max_extent);
    number("anchor", p.anchor, 0, 1);
    number("grow", p.grow, 0, 1);
    // A scale can carry a size past what a size may be.
    if (p.width > max_extent || p.height > max_extent || p.radius > max_extent)
      fail_at(path, key + ".scale",
              "makes the object larger than " + number_text(max_extent) + " across");
    if (p.font_size > max_text_size)
      fail_at(path, key + ".scale", "makes the text larger than " + number_text(max_text_size));
    return p;
  }

  // Reads one object and then its children, so a parent gets a lower index than its descendants.
  // The early returns before the object is stored skip it together with its subtree and leave the
  // parallel lists in step.
  void add_object(const json& node, std::uint32_t parent, const std::string& parent_path,
                  int depth) {
    if (!node.is_object()) return fail_at(parent_path, "children", "expected an object");
    // Bounds the recursion: depth 64 is accepted and depth 65 is reported.
    if (depth > max_nesting)
      return fail_at(parent_path, "children",
                     "objects are nested more than " + std::to_string(max_nesting) + " deep");
    SceneObject o;
    if (!node.contains("name") || !node["name"].is_string())
      return fail_at(parent_path, "name", "every object needs a name");
    o.name = node["name"].get<std::string>();
    if (!utf8_valid(o.name)) return fail_at(parent_path, "name", "name is not valid UTF-8");
    std::string path = parent_path.empty() ? o.name : parent_path + "/" + o.name;
    check_keys(node, {"name",      "shown",    "pos",          "size",      "portrait", "phone",
                      "phoneWide", "look",     "image",        "touchable", "label",    "button",
                      "input",     "audio",    "video",        "rawImage",  "scripts",  "children",
                      "shortcut",  "announce", "announceWith", "spoken"},
               path);
    // The landscape place, look and label must be read before add_placements, which copies
    // position, size, radius and text size out of `o`.
    read_flags(node, o, path);
    read_place(node, o, path);
    if (const json* l = component(node, "look", path)) read_look(*l, o.look, path);
    read_image(node, o, path);
    if (const json* l = component(node, "label", path)) o.label = read_label(*l, path);
    if (const json* b = component(node, "button", path)) o.button = read_button(*b, path);
    if (const json* in = component(node, "input", path)) o.input = read_input(*in, path);
    if (const json* a = component(node, "audio", path)) o.audio = read_audio(*a, path);
    if (const json* v = component(node, "video", path)) o.video = read_video(*v, path);
    // Only the presence of the key counts; its value is not looked at.
    if (node.contains("rawImage")) o.raw_image = std::make_unique<RawImage>();
    add_placements(node, o, path);

    // The index is the position the object is about to take. add_placements has just added its
    // entry for each layout at that same position.
    const std::uint32_t index = static_cast<std::uint32_t>(scene_->objects_.size());
    o.parent = parent;
    scene_->objects_.push_back(std::move(o));
    // The parent is reached by index, since push_back may have moved the objects and left an
    // earlier reference dangling.
    if (parent != UINT32_MAX) scene_->objects_[parent].children.push_back(index);
    pending_.push_back({index, &node, path});
    if (node.contains("children")) {
      if (!node["children"].is_array()) return fail_at(path, "children", "expected a list");
      for (const auto& c : node["children"]) add_object(c, index, path, depth + 1);
    }
  }

  // The component `key` of an object when it is there and an object; null otherwise (a
  // component of another type is reported).
  const json* component(const json& node, const char* key, const std::string& path) {
    // An absent component is not an error; the object's pointer to it then stays null, and
    // object() later reports a script field that asks for it.
    if (!node.contains(key)) return nullptr;
    const json& c = node[key];
    if (c.is_object()) return &c;
    fail_at(path, key, "expected an object");
    return nullptr;
  }

  void read_flags(const json& node, SceneObject& o, const std::string& path) {
    read(node, "shown", o.own_shown, path, "true or false");
    read(node, "touchable", o.touchable, path, "true or false");
    read(node, "shortcut", o.shortcut, path, "\"escape\" or \"space\"");
    // A text of the right type can still be an unknown key, so the two accepted names are compared
    // here. An absent field leaves the default and is not reported.
    if (!o.shortcut.empty() && o.shortcut != "escape" && o.shortcut != "space")
      fail_at(path, "shortcut", "expected \"escape\" or \"space\"");
    read(node, "announce", o.announced, path, "true or false");
    read(node, "announceWith", o.announced_with, path, "the name of an object with a label");
    read(node, "spoken", o.spoken, path, "a word the game gives a spoken text");
  }

  // The landscape place: "pos" and "size".
  void read_place(const json& node, SceneObject& o, const std::string& path) {
    if (node.contains("pos")) {
      // When reading fails, the object keeps its default position and the error is already
      // recorded, so the object can be stored and its children checked too.
      float v[3] = {0, 0, 0};
      if (read_numbers(node, "pos", 2, 3, v, path, "pos", "[x, y] or [x, y, depth]",
                       -max_coordinate, max_coordinate))
        o.position = {v[0], v[1], v[2]};
    }
    if (node.contains("size")) {
      float v[2] = {0, 0};
      if (read_numbers(node, "size", 2, 2, v, path, "size", "[width, height]", 0, max_extent)) {
        o.width = v[0];
        o.height = v[1];
      }
    }
  }

  void read_look(const json& l, Look& look, const std::string& path) {
    check_keys(l, {"shape", "role", "kind", "fill", "stroke", "radius", "blocksTaps"}, path);
    read(l, "shape", look.shape, path, "text");
    read(l, "role", look.role, path, "text");
    read(l, "kind", look.kind, path, "text");
    read_color(l, "fill", look.fill, path);
    read_color(l, "stroke", look.stroke, path);
    read_number(l, "radius", look.radius, path, 0, max_extent);
    read(l, "blocksTaps", look.blocks_taps, path, "true or false");
  }

  void read_image(const json& node, SceneObject& o, const std::string& path) {
    if (!node.contains("image")) return;
    // sprite() reports through error(), which takes the place of the fault from these two members.
    where_ = path;
    field_ = "image";
    if (!node["image"].is_string())
      fail_at(path, "image", "expected an image path");
    else
      o.image = sprite(node["image"].get<std::string>());
  }

  std::unique_ptr<Label> read_label(const json& l, const std::string& path) {
    auto label = std::make_unique<Label>();
    check_keys(l, {"text", "size", "color", "align", "wrap", "bold"}, path);
    read(l, "text", label->text, path, "UTF-8 text");
    read_number(l, "size", label->font_size, path, 1, max_text_size);
    read_color(l, "color", label->color, path);
    read(l, "align", label->align, path, "\"left\", \"center\" or \"right\"");
    read(l, "wrap", label->wrap, path, "true or false");
    read(l, "bold", label->bold, path, "true or false");
    return label;
  }

  std::unique_ptr<Button> read_button(const json& b, const std::string& path) {
    auto button = std::make_unique<Button>();
    check_keys(b, {"interactable", "onClick", "onHold"}, path);
    read(b, "interactable", button->interactable, path, "true or false");
    // Only the shape of the lists is checked here. Their entries name scripts that do not exist
    // yet, so bind_buttons reads them in a later stage.
    for (const char* key : {"onClick", "onHold"})
      if (b.contains(key) && !b[key].is_array())
        fail_at(path, key, "expected a list of \"Class.operation\"");
    return button;
  }

  std::unique_ptr<InputField> read_input(const json& in, const std::string& path) {
    auto input = std::make_unique<InputField>();
    check_keys(in, {"maxChars", "keepWhole", "placeholder", "text"}, path);
    if (in.contains("maxChars")) {
      // is_number_unsigned refuses negative numbers and fractions, and also 5.0, which json holds
      // as a float. It comes first so that the conversions to size_t after it cannot wrap a
      // negative value round.
      if (!in["maxChars"].is_number_unsigned() || in["maxChars"].get<std::size_t>() == 0 ||
          in["maxChars"].get<std::size_t>() > 1000)
        fail_at(path, "maxChars", "expected a whole number from 1 to 1000");
      else
        input->max_chars = in["maxChars"].get<std::size_t>();
    }
    read(in, "keepWhole", input->keep_whole, path, "true or false");
    read(in, "placeholder", input->placeholder, path, "UTF-8 text");
    std::string initial;
    // The initial text goes in last, when the field already has its maxChars and keepWhole, so
    // that assign_input is given them.
    if (read(in, "text", initial, path, "UTF-8 text")) Runtime::assign_input(*input, initial);
    return input;
  }

  std::unique_ptr<AudioSourceComp> read_audio(const json& a, const std::string& path) {
    auto audio = std::make_unique<AudioSourceComp>();
    check_keys(a, {"clip", "volume", "loop"}, path);
    read(a, "clip", audio->clip, path, "a sound path");
    read_number(a, "volume", audio->volume, path, 0, 1);
    read(a, "loop", audio->loop, path, "true or false");
    check_asset(audio->clip, path, "clip");
    return audio;
  }

  std::unique_ptr<VideoPlayerComp> read_video(const json& v, const std::string& path) {
    auto video = std::make_unique<VideoPlayerComp>();
    check_keys(v, {"clip"}, path);
    read(v, "clip", video->clip, path, "a video path");
    check_asset(video->clip, path, "clip");
    return video;
  }

  // The object's place in every layout, landscape from what was read and the others from
  // their placements ("portrait", "phone", "phoneWide").
  void add_placements(const json& node, const SceneObject& o, const std::string& path) {
    // An object without a label has text size 0, and the landscape scale is 1. Placements in other
    // layouts start from these values.
    const Placement landscape{o.position,    o.width, o.height, o.label ? o.label->font_size : 0,
                              o.look.radius, 1};
    scene_->placements_[0].push_back(landscape);
    // An entry is pushed for each layout, even one the scene lacks, so that the same index fits in
    // all of them. Objects without their own "pos" need no placement and take the landscape
    // values; one with a "pos" must have a placement in each layout the scene offers.
    for (Layout l : {Layout::Portrait, Layout::Phone, Layout::PhoneWide}) {
      const std::string key(layout_name(l));
      Placement p = landscape;
      if (node.contains(key))
        p = read_place(node[key], landscape, path, l);
      else if (scene_->has_layout(l) && node.contains("pos"))
        fail_at(path, key, "the scene has a " + key + " layout, but this object no place in it");
      scene_->placements_[static_cast<int>(l)].push_back(p);
    }
  }

  void check_asset(const std::string& rel, const std::string& path, const char* field) {
    // A component without a clip is allowed, and a clip of the wrong type has been reported by
    // read, so neither gets a second message.
    if (rel.empty()) return;
    if (!safe_relative(rel))
      fail_at(path, field, "path \"" + rel + "\" must stay inside the assets folder");
    else if (!std::filesystem::is_regular_file(rt_.services().assets_dir + "/" + rel))
      fail_at(path, field, "no file \"" + rel + "\" in the assets folder");
  }

  // Makes the scripts of one object in file order. A bad entry is reported and skipped, so the
  // others are still checked.
  void create_scripts(const Pending& p) {
    const json& node = *p.node;
    if (!node.contains("scripts")) return;
    if (!node["scripts"].is_array()) return fail_at(p.path, "scripts", "expected a list");
    std::size_t n = 0;
    for (const auto& s : node["scripts"]) {
      // The counter moves on for skipped entries too, so "scripts[2]" is the third entry of the
      // list in the file.
      std::string at = "scripts[" + std::to_string(n++) + "]";
      if (!s.is_object() || !s.contains("class") || !s["class"].is_string()) {
        fail_at(p.path, at, "expected {\"class\": name, \"fields\": {...}}");
        continue;
      }
      check_keys(s, {"class", "fields"}, p.path);
      const std::string cls = s["class"].get<std::string>();
      const ScriptClass* c = rt_.registry().find(cls);
      if (!c) {
        fail_at(p.path, at, "unknown script \"" + cls + "\"");
        continue;
      }
      std::unique_ptr<Script> script = c->make();
      // The script is attached to its object before its fields are set, so a setter works on a
      // script that already knows its place.
      SceneBuilder::attach(*script, rt_, scene_->ref(p.index));
      if (s.contains("fields")) {
        if (!s["fields"].is_object()) {
          fail_at(p.path, at + ".fields", "expected an object");
        } else {
          for (auto it = s["fields"].begin(); it != s["fields"].end(); ++it) {
            const FieldDesc* f = c->field(it.key());
            if (!f) {
              fail_at(p.path, cls + "." + it.key(), "unknown field of " + cls);
              continue;
            }
            // A field without a setter is known to the class but cannot be given by a scene file;
            // the separate message tells it apart from a misspelt name.
            if (!f->set) {
              fail_at(p.path, cls + "." + it.key(), "is game state, not set by a scene file");
              continue;
            }
            // Set before each setter, because the setter reports problems through error(), which
            // names the object and field held here.
            where_ = p.path;
            field_ = cls + "." + it.key();
            f->set(*script, it.value(), *this);
          }
        }
      }
      // The object keeps a plain pointer while the Scene owns the script, so the pointer is taken
      // before the move. scripts_ and classes_ must grow together, since check_scripts pairs them
      // by index.
      scene_->objects_[p.index].scripts.push_back(script.get());
      scene_->scripts_.push_back(std::move(script));
      scene_->classes_.push_back(c);
    }
  }

  void bind_buttons(const Pending& p) {
    bind_button_list(p, "onClick", &Button::on_click);
    bind_button_list(p, "onHold", &Button::on_hold);
  }

  // Binds one of a button's two lists, chosen by the member pointer. When the node has a "button"
  // object, read_button has made the Button, so o.button is not null past the first test.
  void bind_button_list(const Pending& p, const char* key, std::vector<OpBinding> Button::*list) {
    const json& node = *p.node;
    if (!node.contains("button") || !node["button"].is_object() || !node["button"].contains(key) ||
        !node["button"][key].is_array())
      return;
    SceneObject& o = scene_->objects_[p.index];
    for (const auto& entry : node["button"][key]) {
      if (!entry.is_string()) {
        fail_at(p.path, key, "expected \"Class.operation\"");
        continue;
      }
      const std::string text = entry.get<std::string>();
      // Splits at the last dot, so the address may hold dots itself: "Box.1:Dice.roll" gives the
      // address "Box.1:Dice" and the operation "roll".
      auto dot = text.rfind('.');
      if (dot == std::string::npos) {
        fail_at(p.path, key, "\"" + text + "\" is not \"Class.operation\"");
        continue;
      }
      std::string address = text.substr(0, dot), op = text.substr(dot + 1);
      Script* target = scene_->find_script(address);
      if (!target) {
        fail_at(p.path, key, "no script \"" + address + "\" in this scene");
        continue;
      }
      // The operation is looked up in the class of the script that was found, so a misspelt name
      // is an error at load and not a button that does nothing. The binding keeps a pointer to the
      // script, which the Scene owns.
      const ScriptClass* c = scene_->class_of(target);
      auto it = c->operations.find(op);
      if (it == c->operations.end()) {
        fail_at(p.path, key, "script " + c->name + " has no operation \"" + op + "\"");
        continue;
      }
      (o.button.get()->*list).push_back({target, it->second, text});
    }
  }

  // Data that works but looks wrong: an object drawn partly off the canvas of a layout.
  void check_canvas() {
    // Reads the stored placements directly, so no layout has to be switched on for it.
    for (Layout l : all_layouts) {
      if (!scene_->has_layout(l)) continue;
      const int at = static_cast<int>(l);
      const float w = scene_->canvas_w_[at], h = scene_->canvas_h_[at];
      for (std::size_t i = 0; i < scene_->objects_.size(); ++i) {
        const Placement& p = scene_->placements_[at][i];
        // Without a size nothing can lie over an edge, so such an object may stand anywhere.
        if (p.width <= 0 || p.height <= 0) continue;
        constexpr float slack = 0.5f;  // places are written to a tenth of a unit
        // Positions are centres, in canvas units. At x 20 with width 50 the left edge is at -5,
        // beyond the slack of 0.5, and gives a warning; at x 25 it is at 0 and passes.
        if (p.position.x - p.width / 2 < -slack || p.position.y - p.height / 2 < -slack ||
            p.position.x + p.width / 2 > w + slack || p.position.y + p.height / 2 > h + slack)
          warn_at(pending_[i].path,
                  "lies partly off the " + std::string(layout_name(l)) + " canvas");
      }
    }
  }

  void check_scripts() {
    for (std::size_t i = 0; i < scene_->scripts_.size(); ++i) {
      const ScriptClass* c = scene_->classes_[i];
      const Script& s = *scene_->scripts_[i];
      const std::string& owner = scene_->objects_[s.self_ref().index].name;
      std::set<std::string> seen;
      // The class lists the names it looks up. Each must exist and be visible in the scene as
      // loaded, and the two failures get different messages because they need different
      // corrections. A name listed twice is reported once.
      for (const auto& name : c->lookups) {
        if (!seen.insert(name).second) continue;
        ObjectRef any = scene_->find_any(name);
        if (any.empty())
          fail_at(owner, c->name, "looks up \"" + name + "\", which the scene lacks");
        else if (scene_->find_visible(name).empty())
          fail_at(owner, c->name,
                  "looks up \"" + name + "\" at scene start, but it is hidden then");
      }
      if (!c->check) continue;
      // The scripts' own checks read the places of things, so they see both layouts.
      for (Layout l : all_layouts) {
        if (!scene_->has_layout(l)) continue;
        // Moves the objects to this layout before the check reads them. Its messages name the
        // layout, except for landscape, so the same fault in two layouts can be told apart.
        scene_->set_layout(l);
        const std::string in =
            l == Layout::Landscape ? "" : " (in the " + std::string(layout_name(l)) + " layout)";
        CheckReport r;
        c->check(s, *scene_, r);
        for (auto& e : r.errors) fail_at(owner, c->name, e + in);
        for (auto& w : r.warnings) warn_at(owner, c->name + ": " + w + in);
      }
      // Back to landscape, so the next script's check and the finished scene start from the same
      // layout as before.
      scene_->set_layout(Layout::Landscape);
    }
  }

  Runtime& rt_;
  BuildResult& result_;
  std::string file_;
  // Made early in run(), before any lookup by name; after success it is empty, as the result owns
  // the scene.
  std::unique_ptr<Scene> scene_;
  std::vector<Pending> pending_;
  // The object path and field that error() reports. They hold the last values set, so code that
  // leads to error() must set them first; code that knows its place calls fail_at directly.
  std::string where_, field_;
};

// The builder writes into `result` by reference, so `result` is declared first and outlives it.
// Callers tell failure by the errors in the result, in which case its scene has not been set.
BuildResult SceneBuilder::build(Runtime& rt, int number, const std::string& name,
                                const std::string& file, const std::string& text,
                                std::uint64_t serial) {
  BuildResult result;
  SceneFileBuilder b(rt, result, file);
  b.run(number, name, text, serial);
  return result;
}

}  // namespace dicedare
