#include "platform/runtime.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/scene_loader.h"
#include "platform/store.h"
#include "platform/utf8.h"

namespace dicedare {

// An id is the path's index in paths_. Entries are not removed, so an id stays valid for the life
// of the table, and interning the same path again gives the same id.
SpriteId SpriteTable::intern(const std::string& path) {
  auto it = ids_.find(path);
  if (it != ids_.end()) return it->second;
  SpriteId id = static_cast<SpriteId>(paths_.size());
  paths_.push_back(path);
  ids_.emplace(path, id);
  return id;
}

// An id out of range gives an empty path. The reference for a valid id may dangle after intern()
// adds a new path, because the vector can move its strings.
const std::string& SpriteTable::path(SpriteId id) const {
  static const std::string none;
  if (id < 0 || static_cast<std::size_t>(id) >= paths_.size()) return none;
  return paths_[static_cast<std::size_t>(id)];
}

std::vector<SpriteId> Runtime::sprite_folder(const std::string& folder) {
  std::vector<std::string> files;
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  // With the error code, a folder that cannot be opened yields an empty list instead of an
  // exception.
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(services_.assets_dir + "/" + base, ec))
    if (e.is_regular_file() && e.path().extension() == ".png")
      files.push_back(base + e.path().filename().string());
  // Directory order is unspecified, so sorting makes the result repeatable. The comparison is by
  // character, not by number: "10.png" comes before "2.png".
  std::sort(files.begin(), files.end());
  std::vector<SpriteId> out;
  for (const auto& f : files) out.push_back(sprites_.intern(f));
  return out;
}

Runtime::Runtime(Services services, const ScriptRegistry& registry)
    : services_(std::move(services)), registry_(registry) {
  if (services_.audio) services_.audio->set_paused(false);
}

// The scene is destroyed here, while the other members still exist. Left to the implicit order it
// would go after sprites_, handover_ and shared_, which are declared later, and script destructors
// could reach dead state.
Runtime::~Runtime() {
  if (services_.audio && scene_) services_.audio->stop_all();
  scene_.reset();
}

// Leaves `out` untouched on failure and puts the reason in error_. The scene text stays cached
// even if building from it fails, so a later attempt in the same run does not read the file again.
bool Runtime::build(int number, std::unique_ptr<Scene>& out) {
  const SceneEntry* entry = registry_.find_scene(number);
  if (!entry) {
    error_ = "there is no scene " + std::to_string(number);
    return false;
  }
  auto cached = file_cache_.find(entry->file);
  if (cached == file_cache_.end()) {
    std::string text;
    if (!read_whole_file(services_.assets_dir + "/" + entry->file, text)) {
      error_ = services_.assets_dir + "/" + entry->file + ": cannot read the scene file";
      return false;
    }
    cached = file_cache_.emplace(entry->file, std::move(text)).first;
  }
  // The serial advances on failed builds too, so no two scenes of a run share one.
  BuildResult r =
      SceneBuilder::build(*this, number, entry->name, entry->file, cached->second, next_serial_++);
  if (!r.errors.empty()) {
    error_ = r.errors.front();
    return false;
  }
  out = std::move(r.scene);
  return true;
}

bool Runtime::load(int number) {
  std::unique_ptr<Scene> next;
  if (!build(number, next)) return false;
  // The old scene's routines and listeners die before its objects; its sounds stop.
  if (services_.audio && scene_) services_.audio->stop_all();
  scene_.reset();
  focus_ = {};
  key_focus_ = {};
  pressed_ = {};
  presses_.clear();
  scene_ = std::move(next);
  apply_layout(*scene_);  // before any script places a token
  scene_->routines().set_clock(time_, frame_number_);
  for (const auto& s : scene_->scripts_) scene_->unstarted_.push_back(s.get());
  // Scene-load hooks of every script first, then the start hooks of those already visible.
  for (std::size_t i = 0; i < scene_->scripts_.size() && scene_; ++i)
    scene_->scripts_[i]->on_load();
  run_starts();
  // A scene that a tap brought up: the next press waits for it to settle.
  if (tapped_lately()) layer_changed_at_ = time_;
  layer_signature_ = 0;
  note_layer();
  if (on_scene_loaded) on_scene_loaded(*scene_);
  return true;
}

void Runtime::note_layer() {
  if (!scene_) return;
  std::uint64_t signature = 0;
  const auto& objects = scene_->objects();
  for (std::uint32_t i = 0; i < objects.size(); ++i)
    if (objects[i].look.blocks_taps && scene_->visible(i)) signature = signature * 1000003u + i + 1;
  // Only a change that a tap made (in this frame or the one before) guards the next press: a
  // card that opens at the end of a walk takes the next tap at once.
  if (signature != layer_signature_ && tapped_lately()) layer_changed_at_ = time_;
  layer_signature_ = signature;
}

void Runtime::run_starts() {
  Scene* s = scene_.get();
  if (!s || s->unstarted_.empty()) return;
  // Start hooks may show objects; those scripts start in the next frame, as the engine did.
  std::vector<Script*> due;
  // Visibility is decided for the waiting scripts before any start hook runs. Removing them from
  // the list first means each starts once, and a hook that shows or hides objects does not disturb
  // this loop.
  auto& waiting = s->unstarted_;
  for (auto it = waiting.begin(); it != waiting.end();) {
    if (s->visible((*it)->self_ref().index)) {
      due.push_back(*it);
      it = waiting.erase(it);
    } else {
      ++it;
    }
  }
  for (Script* script : due) {
    script->started_ = true;
    script->on_start();
  }
}

void Runtime::set_layout(Layout l, float aspect) {
  layout_ = l;
  aspect_ = aspect;
  if (scene_) apply_layout(*scene_);
}

void Runtime::apply_layout(Scene& s) const {
  Layout l = layout_;
  if (l == Layout::Phone && !s.has_layout(l)) l = Layout::Portrait;
  if (l == Layout::PhoneWide && !s.has_layout(l)) l = Layout::Landscape;
  if (!s.has_layout(l)) l = Layout::Landscape;
  s.set_layout(l, aspect_);
}

void Runtime::set_sound_paused(bool paused) {
  sound_paused_ = paused;
  if (services_.audio) services_.audio->set_paused(paused);
}

void Runtime::frame(float dt) {
  if (!scene_) return;
  frame_time_ = dt;
  time_ += dt;
  wake_at_ = std::numeric_limits<double>::infinity();
  due_now_ = false;
  ++frame_number_;
  Scene& s = *scene_;
  s.routines().set_clock(time_, frame_number_);

  run_starts();

  pointer_events_now_.swap(pointer_events_);
  for (const PointerEvent& e : pointer_events_now_)
    if (scene_ && scene_->serial() == s.serial()) deliver_pointer(e);
  pointer_events_now_.clear();
  presses_now_.swap(presses_);
  for (ObjectRef r : presses_now_)
    if (scene_ && scene_->get(r)) tap_object(r);
  presses_now_.clear();
  if (scene_ && scene_->serial() == s.serial()) check_long_press();

  handover_.drain(s.serial());
  // What the store's writer found while writing in the background.
  if (services_.store) services_.store->deliver_messages();

  // Updates run over the scripts that existed when the frame began, in tree order.
  const std::size_t count = s.scripts_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Script* script = s.scripts_[i].get();
    if (script->started_ && s.visible(script->self_ref().index)) script->update();
  }

  // What a routine did may be taken up by the scripts in the next frame.
  if (s.routines().resume_due(time_, frame_number_) > 0) due_now_ = true;

  // A script whose object has just been shown starts in the next frame.
  if (scene_ && scene_->serial() == s.serial())
    for (const Script* waiting : s.unstarted_)
      if (s.visible(waiting->self_ref().index)) due_now_ = true;

  if (after_frame) after_frame();

  if (pending_load_) {
    int number = *pending_load_;
    pending_load_.reset();
    if (!load(number)) quit();  // the error is left in error() for the caller to report
  } else {
    note_layer();
  }
}

double Runtime::next_due() {
  if (!scene_) return std::numeric_limits<double>::infinity();
  // Work already queued makes the next frame due immediately; only without it do the timed waits
  // below count.
  if (due_now_ || pending_load_ || !pointer_events_.empty() || !presses_.empty() ||
      !handover_.empty())
    return time_;
  double due = std::min(wake_at_, scene_->routines().next_wake());
  // A press held on a control with a long-press action acts after a while.
  if (!pressed_.empty() && !long_pressed_) due = std::min(due, pressed_at_ + long_press_seconds);
  return due;
}

void Runtime::deliver_pointer(const PointerEvent& e) {
  if (!scene_) return;
  const ObjectRef hit = scene_->hit_test(e.x, e.y);
  if (e.down) {
    key_focus_ = {};  // the ring is for the keyboard; the pointer takes over
    keyboard_in_use_ = false;
    pointer_at(e.x, e.y);
    // Too soon after the screen changed: the press was meant for what was there before.
    pressed_ = time_ < settled_at() ? ObjectRef{} : hit;
    pressed_at_ = time_;
    long_pressed_ = false;
    if (hit.empty()) focus_ = {};
    return;
  }
  const ObjectRef pressed = pressed_;
  pressed_ = {};
  if (!hit.empty() && hit == pressed && !long_pressed_) tap_object(hit);
  long_pressed_ = false;
}

void Runtime::check_long_press() {
  if (long_pressed_ || time_ - pressed_at_ < long_press_seconds) return;
  const ObjectRef r = held();
  SceneObject* o = scene_->get(r);
  if (!o || !o->button || o->button->on_hold.empty() || !o->button->interactable) return;
  long_pressed_ = true;
  tapped_in_frame_ = frame_number_;
  focus_ = {};
  o->button->pressed_until = time_ + pressed_look_seconds;
  run_bindings(*o, o->button->on_hold);
}

void Runtime::pointer_at(float x, float y) {
  pointer_x_ = x;
  pointer_y_ = y;
  pointer_inside_ = true;
}

bool Runtime::is_control(std::uint32_t index) const {
  const SceneObject& o = scene_->objects()[index];
  return (o.button && o.button->interactable) || o.input || o.touchable;
}

ObjectRef Runtime::hovered() const {
  if (!scene_ || !pointer_inside_) return {};
  const ObjectRef hit = scene_->hit_test(pointer_x_, pointer_y_);
  return !hit.empty() && is_control(hit.index) ? hit : ObjectRef{};
}

ObjectRef Runtime::held() const {
  if (!scene_ || pressed_.empty() || !pointer_inside_) return {};
  return scene_->hit_test(pointer_x_, pointer_y_) == pressed_ ? pressed_ : ObjectRef{};
}

// A control counts only if a hit at its centre finds that control, which excludes hidden ones and
// those covered by a panel. The size check is needed because hit_test() includes the edges, so an
// object of zero size would be hit at its own centre.
bool Runtime::reachable(std::uint32_t index) const {
  const SceneObject& o = scene_->objects()[index];
  if (!is_control(index) || o.width <= 0 || o.height <= 0) return false;
  return scene_->hit_test(o.position.x, o.position.y) == scene_->ref(index);
}

std::vector<ObjectRef> Runtime::focusable() const {
  std::vector<ObjectRef> out;
  if (!scene_) return out;
  for (std::uint32_t i = 0; i < scene_->objects().size(); ++i)
    if (reachable(i)) out.push_back(scene_->ref(i));
  return out;
}

// get() comes first because reachable() indexes the object list unchecked. key_focus_ itself is
// kept, so the ring reappears when a covering panel goes away.
ObjectRef Runtime::key_focus() const {
  if (!scene_ || !scene_->get(key_focus_) || !reachable(key_focus_.index)) return {};
  return key_focus_;
}

ObjectRef Runtime::shortcut(std::string_view name) const {
  if (!scene_) return {};
  // The topmost one, as for taps.
  for (std::uint32_t i = static_cast<std::uint32_t>(scene_->objects().size()); i-- > 0;)
    if (scene_->objects()[i].shortcut == name && reachable(i)) return scene_->ref(i);
  return {};
}

void Runtime::move_focus(Key k) {
  const std::vector<ObjectRef> controls = focusable();
  if (controls.empty()) return;
  const ObjectRef current = key_focus();
  auto at = std::find(controls.begin(), controls.end(), current);
  ObjectRef next;
  // With no ring yet, any key other than BackTab enters at the first control, arrows included.
  if (at == controls.end()) {
    next = k == Key::BackTab ? controls.back() : controls.front();
  } else if (k == Key::Tab) {
    next = std::next(at) == controls.end() ? controls.front() : *std::next(at);
  } else if (k == Key::BackTab) {
    next = at == controls.begin() ? controls.back() : *std::prev(at);
  } else {
    // The nearest control in the arrow's direction; sideways distance counts double.
    const Vec3 from = scene_->get(current)->position;
    float best = 0;
    next = current;
    for (ObjectRef r : controls) {
      if (r == current) continue;
      const Vec3 to = scene_->get(r)->position;
      float along = 0, across = 0;
      switch (k) {
        case Key::Left:
          along = from.x - to.x;
          across = to.y - from.y;
          break;
        case Key::Right:
          along = to.x - from.x;
          across = to.y - from.y;
          break;
        case Key::Up:
          along = from.y - to.y;
          across = to.x - from.x;
          break;
        default:
          along = to.y - from.y;
          across = to.x - from.x;
          break;
      }
      if (along <= 0) continue;
      // Moving right from (100, 100), a control at (200, 100) scores 100 and one at (150, 140)
      // scores 50 + 2 * 40 = 130, so the first wins. On a tie the earlier in tree order stays;
      // with none in that direction the ring does not move.
      const float score = along + 2 * std::abs(across);
      if (next == current || score < best) {
        best = score;
        next = r;
      }
    }
  }
  key_focus_ = next;
  // A field in the ring takes the typing; leaving it gives the typing up.
  const SceneObject* o = scene_->get(next);
  focus_ = o && o->input ? next : ObjectRef{};
}

void Runtime::tap_object(ObjectRef r) {
  SceneObject* o = scene_->get(r);
  if (!o) return;
  if (o->input) {
    tapped_in_frame_ = frame_number_;
    focus_ = r;
    o->input->caret = o->input->text.size();
    return;
  }
  focus_ = {};
  if (o->button) {
    if (!o->button->interactable) return;
    tapped_in_frame_ = frame_number_;
    o->button->pressed_until = time_ + pressed_look_seconds;
    run_bindings(*o, o->button->on_click);
    return;
  }
  if (o->touchable) {
    tapped_in_frame_ = frame_number_;
    const std::vector<Script*> scripts = o->scripts;
    for (Script* s : scripts) s->on_touch();
  }
}

// Serves both clicks and long presses, so the button's listeners run after either. `o` must have a
// button.
void Runtime::run_bindings(SceneObject& o, const std::vector<OpBinding>& bindings) {
  // A handler may request a scene load; it waits for the end of the frame, so the bindings and
  // listeners stay valid while they run.
  const std::uint64_t serial = scene_->serial();
  for (const auto& b : bindings) b.call(*b.script);
  if (scene_ && scene_->serial() == serial) {
    for (const auto& l : o.button->listeners) l();
  }
}

bool Runtime::assign_input(InputField& field, std::string_view utf8, double now) {
  field.text.clear();
  field.caret = 0;
  return type_into(field, utf8, now);
}

void Runtime::text_input(std::string_view utf8) {
  SceneObject* o = scene_ ? scene_->get(focus_) : nullptr;
  if (o && o->input) type_into(*o->input, utf8, time_);
}

namespace {

// What a field keeps of a text longer than its room of `room` characters: as much as fits, cut
// between two whole characters as the eye sees them, and back to the end of the last word when
// that costs at most `word_back` characters.
std::size_t fitting_part(std::string_view text, std::size_t room) {
  constexpr std::size_t word_back = 15;
  const std::size_t cut = utf8_grapheme_floor(text, utf8_prefix_bytes(text, room));
  if (text[cut] == ' ') return cut;
  std::size_t space = text.rfind(' ', cut);
  if (space == std::string_view::npos || utf8_length(text.substr(space, cut - space)) > word_back)
    return cut;
  while (space > 0 && text[space - 1] == ' ') --space;
  return space;
}

}  // namespace

bool Runtime::type_into(InputField& f, std::string_view utf8, double now) {
  f.composition.clear();
  std::string add = typed_text(utf8);
  const std::size_t room = f.max_chars - std::min(f.max_chars, utf8_length(f.text));
  const bool fits = utf8_length(add) <= room;
  if (!fits) {
    add.resize(f.keep_whole ? 0 : fitting_part(add, room));
    f.refused_at = now;
  }
  f.caret = std::min(f.caret, f.text.size());
  f.text.insert(f.caret, add);
  f.caret += add.size();
  return fits;
}

namespace {

bool continues_character(std::string_view s, std::size_t at) {
  return at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80;
}

}  // namespace

bool Runtime::take_edit(InputField& f, std::string_view before, std::string_view after,
                        bool composing, double now) {
  const std::string held = std::string(before) + std::string(after);
  const std::string_view was = f.text;
  const std::string_view now_is = held;
  // The one stretch that changed, placed by the caret: an edit ends at the editor's caret, so
  // what follows the caret is the longest common end, and the common start comes before it.
  std::size_t tail = 0;
  while (tail < std::min(was.size(), after.size()) &&
         was[was.size() - 1 - tail] == now_is[now_is.size() - 1 - tail])
    ++tail;
  std::size_t head = 0;
  while (head < std::min(was.size(), now_is.size()) - tail && was[head] == now_is[head]) ++head;
  // Both ends on whole characters of both texts.
  while (head > 0 && (continues_character(was, head) || continues_character(now_is, head))) --head;
  while (tail > 0 && (continues_character(was, was.size() - tail) ||
                      continues_character(now_is, now_is.size() - tail)))
    --tail;
  const std::string added(now_is.substr(head, now_is.size() - tail - head));
  f.text.erase(head, was.size() - tail - head);
  f.caret = head;
  if (composing) {
    // The stretch is the composition, replaced text included (an input method that takes a
    // typed word up again to change it): it lands whole when the composing ends.
    f.composition = typed_text(added);
    return true;
  }
  const bool fits = type_into(f, added, now);
  // The editor's caret, where it moved alone; never inside a character.
  if (f.text == held && !continues_character(held, before.size())) f.caret = before.size();
  return fits;
}

bool Runtime::edit_focused_field(std::string_view before, std::string_view after, bool composing) {
  SceneObject* o = scene_ ? scene_->get(focus_) : nullptr;
  return o && o->input && take_edit(*o->input, before, after, composing, time_);
}

bool Runtime::press(ObjectRef r) {
  if (!scene_ || !scene_->get(r) || !reachable(r.index)) return false;
  presses_.push_back(r);
  return true;
}

void Runtime::set_composition(std::string_view utf8) {
  SceneObject* o = scene_ ? scene_->get(focus_) : nullptr;
  if (o && o->input) o->input->composition = typed_text(utf8);
}

void Runtime::offer_key_focus(ObjectRef r) {
  if (keyboard_in_use_ && scene_ && scene_->get(r)) key_focus_ = r;
}

bool Runtime::key(Key k) {
  if (!scene_) return false;
  keyboard_in_use_ = true;
  SceneObject* field = scene_->get(focus_);
  if (field && !field->input) field = nullptr;
  switch (k) {
    case Key::Backspace:
    case Key::Delete:
    case Key::Home:
    case Key::End:
      if (!field) return false;
      press_key(*field->input, k);
      return true;
    case Key::Left:
    case Key::Right:
      if (field) {
        press_key(*field->input, k);
        return true;
      }
      move_focus(k);
      return true;
    case Key::Tab:
    case Key::BackTab:
    case Key::Up:
    case Key::Down: move_focus(k); return true;
    case Key::Enter:
    case Key::Space: {
      if (field) return false;  // a typed blank arrives as text
      ObjectRef target = key_focus();
      if (target.empty() && k == Key::Space) target = shortcut("space");
      if (target.empty()) return false;
      presses_.push_back(target);
      return true;
    }
    case Key::Escape: {
      if (field) {
        focus_ = {};
        return true;
      }
      const ObjectRef close = shortcut("escape");
      if (close.empty()) return false;
      presses_.push_back(close);
      // Nothing keeps the ring: Space goes back to rolling, not to the control that opened
      // the panel.
      key_focus_ = {};
      return true;
    }
  }
  return false;
}

void Runtime::press_key(InputField& f, Key k) {
  f.caret = std::min(f.caret, f.text.size());
  switch (k) {
    case Key::Tab:
    case Key::BackTab:
    case Key::Up:
    case Key::Down:
    case Key::Enter:
    case Key::Space:
    case Key::Escape: break;  // not editing keys
    case Key::Backspace:
      if (f.caret > 0) {
        // Erases a whole character: in "né" the caret at byte 3 moves back to 1, and both bytes of
        // "é" go.
        std::size_t from = utf8_prev(f.text, f.caret);
        f.text.erase(from, f.caret - from);
        f.caret = from;
      }
      break;
    case Key::Delete:
      if (f.caret < f.text.size()) f.text.erase(f.caret, utf8_next(f.text, f.caret) - f.caret);
      break;
    case Key::Left: f.caret = utf8_prev(f.text, f.caret); break;
    case Key::Right: f.caret = utf8_next(f.text, f.caret); break;
    case Key::Home: f.caret = 0; break;
    case Key::End: f.caret = f.text.size(); break;
  }
}

}  // namespace dicedare
