// The page's elements over the canvas (web/dom_layer.js): after each frame the program tells
// the page which controls a tap reaches, where they are and what they say, which field has the
// typing and what it holds, and what the scene announces; the page's text input and buttons
// call back through one export, dicedare_page_input, into the same runtime paths that taps and
// keys take. The page is told only when something it shows has changed.

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ads.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/sdl/looks.h"
#include "platform/sdl/port.h"
#include "platform/session.h"
#include "platform/web/frame_wait.h"

namespace dicedare {

namespace {

using nlohmann::json;

// A fault of the page's elements costs the page its elements, never the game its frame.
// clang-format off
EM_JS(void, page_show_controls, (const char* state), {
  try {
    if (Module["domLayer"]) Module["domLayer"].show(JSON.parse(UTF8ToString(state)));
  } catch (e) {
    console.error("dicedare: the controls over the canvas: " + e);
  }
});
EM_JS(void, page_announce, (const char* text, const char* language), {
  try {
    if (Module["domLayer"]) Module["domLayer"].announce(UTF8ToString(text), UTF8ToString(language));
  } catch (e) {
    console.error("dicedare: the live region: " + e);
  }
});
// clang-format on

// The text the game gives the spoken word `word` in the chosen language; empty when none.
std::string_view spoken_word(const SystemTexts& texts, std::string_view word) {
  for (const SpokenWord& w : texts.spoken)
    if (!word.empty() && w.word == word) return w.text;
  return {};
}

// What a control says: the spoken word the scene gives it, its own label, else the labels
// within it, else those of what lies beneath its centre (a card's use button over the card),
// else its name.
std::string spoken_label(const Scene& scene, std::uint32_t index, const SystemTexts& texts) {
  const auto& objects = scene.objects();
  const SceneObject& o = objects[index];
  if (std::string_view said = spoken_word(texts, o.spoken); !said.empty()) return std::string(said);
  if (o.input) return o.input->placeholder;
  if (o.label && !o.label->text.empty()) return o.label->text;
  std::string said;
  auto add = [&](const SceneObject& other) {
    if (!other.label || other.label->text.empty()) return;
    if (!said.empty()) said += ' ';
    said += other.label->text;
  };
  for (std::uint32_t i = index + 1; i < objects.size(); ++i) {
    std::uint32_t up = objects[i].parent;
    while (up != UINT32_MAX && up != index) up = objects[up].parent;
    if (up == index && scene.visible(i)) add(objects[i]);
  }
  if (!said.empty()) return said;
  const float left = o.position.x - o.width / 2, right = o.position.x + o.width / 2;
  const float top = o.position.y - o.height / 2, bottom = o.position.y + o.height / 2;
  for (std::uint32_t i = 0; i < objects.size(); ++i) {
    const SceneObject& other = objects[i];
    if (i == index || !other.label || !scene.visible(i)) continue;
    if (other.position.x >= left && other.position.x <= right && other.position.y >= top &&
        other.position.y <= bottom)
      add(other);
  }
  return said.empty() ? o.name : said;
}

// A text as it is said: the blanks that space it out on screen are one, none at its ends.
std::string spoken_line(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

class PageControls;
PageControls* following = nullptr;  // the window's, while it is open

class PageControls final : public ControlFollower {
 public:
  explicit PageControls(Session& session) : session_(session) { following = this; }
  ~PageControls() override {
    if (following == this) following = nullptr;
  }
  PageControls(const PageControls&) = delete;
  PageControls& operator=(const PageControls&) = delete;

  void follow(const PointerSpace& space) override {
    space_ = space;
    Runtime& runtime = session_.runtime();
    AdService* ads = session_.ads();
    ad_ = ads ? ads->overlay() : AdOverlay{};
    const Scene* scene = runtime.scene();
    if (!scene) return;
    if (scene->serial() != said_in_) {
      said_.clear();
      said_in_ = scene->serial();
    }
    show(runtime, *scene);
    announce(runtime, *scene);
    announce_ad(runtime);
  }

  // What the page's elements did; false when it no longer applies (the control is gone or
  // covered, the field lost the typing).
  bool take(int what, ObjectRef r, std::string_view before, std::string_view after) {
    // The run and the ad as they are now: a script from the page may have changed them since
    // the last frame.
    Runtime& runtime = session_.runtime();
    AdService* ads = session_.ads();
    ad_ = ads ? ads->overlay() : AdOverlay{};
    if (ad_.showing) {
      // Only the ad's close button is within reach.
      if (what != 0 || r.index != ad_close || !ad_.can_close) return false;
      ads->close_overlay();
      follow(space_);
      wake_frame_loop();
      return true;
    }
    bool done = false;
    switch (what) {
      case 0:
        // A field takes the typing at once: what is typed next is already its own.
        done = take_typing(runtime, r) || runtime.press(r);
        break;
      case 1:
      case 2:
        done = (runtime.focused() == r || take_typing(runtime, r)) &&
               runtime.edit_focused_field(before, after, what == 2);
        break;
      case 3:
        done = runtime.focused() == r;
        if (done) runtime.set_focus({});
        break;
      case 4: done = runtime.key(Key::Tab); break;
      case 5: done = runtime.key(Key::BackTab); break;
      case 6: done = runtime.key(Key::Escape); break;
      default: return false;
    }
    // The field's text after the field's rules: the page puts it back into its element.
    if (what == 1) shown_.clear();
    follow(space_);
    wake_frame_loop();
    return done;
  }

 private:
  // Gives the typing to `r` when it is a field a tap reaches now, its caret at the end.
  static bool take_typing(Runtime& runtime, ObjectRef r) {
    Scene* scene = runtime.scene();
    SceneObject* o = scene ? scene->get(r) : nullptr;
    if (!o || !o->input) return false;
    const std::vector<ObjectRef> reachable = runtime.focusable();
    if (std::find(reachable.begin(), reachable.end(), r) == reachable.end()) return false;
    if (runtime.focused() != r) o->input->caret = o->input->text.size();
    runtime.set_focus(r);
    return true;
  }

  void show(Runtime& runtime, const Scene& scene) {
    json state;
    state["scene"] = scene.serial();
    state["lang"] = std::string(runtime.system_texts().language);
    json controls = json::array();
    const ObjectRef focus = runtime.focused();
    // In CSS pixels from the canvas's corner.
    auto placed = [&](std::int64_t id, float cx, float cy, float w, float h) {
      const SDL_FRect box = space_.to_css({cx - w / 2, cy - h / 2, w, h});
      json c;
      c["id"] = id;
      c["x"] = box.x;
      c["y"] = box.y;
      c["w"] = box.w;
      c["h"] = box.h;
      return c;
    };
    if (ad_.showing && ad_.can_close) {
      const AdArea close = ad_close_area(scene.width(), scene.height());
      json c = placed(ad_close, close.x + close.w / 2, close.y + close.h / 2, close.w, close.h);
      c["label"] = std::string(spoken_word(runtime.system_texts(), "close"));
      c["dimmed"] = false;
      controls.push_back(std::move(c));
    }
    if (!ad_.showing) {
      for (ObjectRef r : runtime.focusable()) {
        const SceneObject& o = scene.objects()[r.index];
        json c = placed(r.index, o.position.x, o.position.y, o.width, o.height);
        c["label"] = spoken_label(scene, r.index, runtime.system_texts());
        if (o.input) {
          const InputField& f = *o.input;
          const std::size_t caret = std::min(f.caret, f.text.size());
          c["field"] = {{"before", f.text.substr(0, caret)},
                        {"after", f.text.substr(caret)},
                        {"max", f.max_chars}};
        } else {
          c["dimmed"] = o.button && o.button->dimmed;
        }
        controls.push_back(std::move(c));
      }
    }
    state["controls"] = std::move(controls);
    state["focus"] = focus.empty() || ad_.showing ? -1 : static_cast<long long>(focus.index);
    std::string text = state.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text == shown_) return;
    shown_ = std::move(text);
    page_show_controls(shown_.c_str());
  }

  // The texts the scene announces, said when they change while visible, in tree order.
  void announce(const Runtime& runtime, const Scene& scene) {
    const auto& objects = scene.objects();
    for (std::uint32_t i = 0; i < objects.size(); ++i) {
      const SceneObject& o = objects[i];
      if (!o.announced || !o.label) continue;
      const bool on_show = scene.visible(i) && !o.label->text.empty();
      auto was = said_.find(i);
      if (!on_show) {
        if (was != said_.end()) said_.erase(was);
        continue;
      }
      if (was != said_.end() && was->second == o.label->revision) continue;
      said_[i] = o.label->revision;
      std::string line;
      if (!o.announced_with.empty()) {
        const SceneObject* with = scene.get(scene.find_visible(o.announced_with));
        if (with && with->label && !with->label->text.empty()) line = with->label->text + ": ";
      }
      line += o.label->text;
      page_announce(spoken_line(line).c_str(),
                    std::string(runtime.system_texts().language).c_str());
    }
  }

  // The ad on show is said when it comes, and what it says once it can be closed or has
  // earned its reward.
  void announce_ad(const Runtime& runtime) {
    const std::string language(runtime.system_texts().language);
    if (!ad_.showing) {
      ad_said_ = false;
      ad_note_said_.clear();
      return;
    }
    const AdCaptions t = ad_captions(ad_, runtime.system_texts());
    if (!ad_said_) page_announce((t.title + ". " + t.line).c_str(), language.c_str());
    ad_said_ = true;
    if (t.note == ad_note_said_) return;
    ad_note_said_ = t.note;
    if (!t.note.empty()) page_announce(t.note.c_str(), language.c_str());
  }

  // The id the page knows the ad's close button by: no object of a scene has it.
  static constexpr std::uint32_t ad_close = UINT32_MAX - 1;
  Session& session_;
  AdOverlay ad_;
  bool ad_said_ = false;      // the ad on show has been said
  std::string ad_note_said_;  // and its note
  PointerSpace space_;
  std::string shown_;  // what the page was last told
  std::uint64_t said_in_ = 0;
  std::unordered_map<std::uint32_t, std::uint32_t> said_;  // label revisions said, by object
};

}  // namespace

std::unique_ptr<ControlFollower> make_control_follower(Session& session) {
  return std::make_unique<PageControls>(session);
}

}  // namespace dicedare

// What the page's elements did (web/dom_layer.js): 0 a control pressed (a field: it takes the
// typing), 1 the field's element edited, 2 an input method composing in it, 3 the element left
// (the keyboard's Done, a tap elsewhere), 4 Tab, 5 Shift+Tab, 6 Escape in it. `scene` and
// `object` name the control as the page was told of it; `before` and `after` are the element's
// text around its caret. 1 when it was taken up, 0 when it no longer applies.
extern "C" EMSCRIPTEN_KEEPALIVE int dicedare_page_input(int what, double scene, int object,
                                                        const char* before, const char* after) {
  using namespace dicedare;
  if (!following || scene < 0) return 0;
  const ObjectRef r{static_cast<std::uint32_t>(object), static_cast<std::uint64_t>(scene)};
  return following->take(what, r, before ? before : "", after ? after : "") ? 1 : 0;
}
