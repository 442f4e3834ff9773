#include "platform/runtime.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio.h"
#include "platform/scene_loader.h"
#include "platform/utf8.h"

namespace dicedare {

const std::vector<SceneEntry>& scene_list() {
  static const std::vector<SceneEntry> list = {
      {0, "menu", "scenes/menu.json"},
      {1, "board2", "scenes/board2.json"},
      {2, "board4", "scenes/board4.json"},
      {3, "basic", "scenes/basic.json"},
  };
  return list;
}

std::optional<int> parse_scene(std::string_view text) {
  for (const auto& e : scene_list())
    if (text == e.name || text == std::to_string(e.number)) return e.number;
  return std::nullopt;
}

SpriteId SpriteTable::intern(const std::string& path) {
  auto it = ids_.find(path);
  if (it != ids_.end()) return it->second;
  SpriteId id = static_cast<SpriteId>(paths_.size());
  paths_.push_back(path);
  ids_.emplace(path, id);
  return id;
}

const std::string& SpriteTable::path(SpriteId id) const {
  static const std::string none;
  if (id < 0 || static_cast<std::size_t>(id) >= paths_.size()) return none;
  return paths_[static_cast<std::size_t>(id)];
}

std::vector<SpriteId> Runtime::sprite_folder(const std::string& folder) {
  std::vector<std::string> files;
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(services_.assets_dir + "/" + base, ec))
    if (e.is_regular_file() && e.path().extension() == ".png")
      files.push_back(base + e.path().filename().string());
  std::sort(files.begin(), files.end());
  std::vector<SpriteId> out;
  for (const auto& f : files) out.push_back(sprites_.intern(f));
  return out;
}

Runtime::Runtime(Services services, const ScriptRegistry& registry)
    : services_(std::move(services)), registry_(registry) {
  if (services_.audio) services_.audio->set_paused(false);
}

Runtime::~Runtime() {
  if (services_.audio && scene_) services_.audio->stop_all();
  scene_.reset();
}

bool Runtime::build(int number, std::unique_ptr<Scene>& out) {
  const SceneEntry* entry = nullptr;
  for (const auto& e : scene_list())
    if (e.number == number) entry = &e;
  if (!entry) {
    error_ = "there is no scene " + std::to_string(number);
    return false;
  }
  auto cached = file_cache_.find(entry->file);
  if (cached == file_cache_.end()) {
    std::ifstream in(services_.assets_dir + "/" + entry->file, std::ios::binary);
    if (!in) {
      error_ = services_.assets_dir + "/" + entry->file + ": cannot read the scene file";
      return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    cached = file_cache_.emplace(entry->file, text.str()).first;
  }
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
  scene_ = std::move(next);
  scene_->routines().set_clock(time_, frame_number_);
  for (const auto& s : scene_->scripts_) scene_->unstarted_.push_back(s.get());
  // Scene-load hooks of every script first, then the start hooks of those already visible.
  for (std::size_t i = 0; i < scene_->scripts_.size() && scene_; ++i)
    scene_->scripts_[i]->on_load();
  run_starts();
  if (on_scene_loaded) on_scene_loaded(*scene_);
  return true;
}

void Runtime::run_starts() {
  Scene* s = scene_.get();
  if (!s || s->unstarted_.empty()) return;
  // Start hooks may show objects; those scripts start in the next frame, as the engine did.
  std::vector<Script*> due;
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

  taps_now_.swap(taps_);
  for (auto [x, y] : taps_now_) deliver_tap(x, y);
  taps_now_.clear();

  handover_.drain(s.serial());

  // Updates run over the scripts that existed when the frame began, in tree order.
  const std::size_t count = s.scripts_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Script* script = s.scripts_[i].get();
    if (script->started_ && s.visible(script->self_ref().index)) script->update();
  }

  s.routines().resume_due(time_, frame_number_);

  for (auto& o : s.objects_)
    if (o.button && o.button->pressed_frames > 0 && --o.button->pressed_frames > 0) due_now_ = true;
  // A script whose object has just been shown starts in the next frame.
  for (const Script* waiting : s.unstarted_)
    if (s.visible(waiting->self_ref().index)) due_now_ = true;

  if (pending_load_) {
    int number = *pending_load_;
    pending_load_.reset();
    if (!load(number)) quit();  // the error is left in error() for the caller to report
  }
}

double Runtime::next_due() {
  if (!scene_) return std::numeric_limits<double>::infinity();
  if (due_now_ || pending_load_ || !taps_.empty() || !handover_.empty()) return time_;
  return std::min(wake_at_, scene_->routines().next_wake());
}

void Runtime::deliver_tap(float x, float y) {
  if (!scene_) return;
  ObjectRef hit = scene_->hit_test(x, y);
  if (hit.empty()) {
    focus_ = {};
    return;
  }
  tap_object(hit);
}

void Runtime::tap_object(ObjectRef r) {
  SceneObject* o = scene_->get(r);
  if (!o) return;
  if (o->input) {
    focus_ = r;
    o->input->caret = o->input->text.size();
    return;
  }
  focus_ = {};
  if (o->button) {
    if (!o->button->interactable) return;
    o->button->pressed_frames = 6;
    // A handler may request a scene load; it waits for the end of the frame, so the
    // bindings and listeners stay valid while they run.
    const std::uint64_t serial = scene_->serial();
    for (const auto& b : o->button->on_click) b.call(*b.script);
    if (scene_ && scene_->serial() == serial) {
      for (const auto& l : o->button->listeners) l();
    }
    return;
  }
  if (o->touchable) {
    const std::vector<Script*> scripts = o->scripts;
    for (Script* s : scripts) s->on_touch();
  }
}

void Runtime::assign_input(InputField& field, std::string_view utf8) {
  std::string clean = utf8_clean(utf8);
  clean.resize(utf8_prefix_bytes(clean, field.max_chars));
  field.text = std::move(clean);
  field.caret = field.text.size();
  field.composition.clear();
}

void Runtime::text_input(std::string_view utf8) {
  SceneObject* o = scene_ ? scene_->get(focus_) : nullptr;
  if (o && o->input) type_into(*o->input, utf8);
}

void Runtime::type_into(InputField& f, std::string_view utf8) {
  f.composition.clear();
  std::string add = utf8_clean(utf8);
  std::size_t room = f.max_chars - std::min(f.max_chars, utf8_length(f.text));
  add.resize(utf8_prefix_bytes(add, room));
  f.caret = std::min(f.caret, f.text.size());
  f.text.insert(f.caret, add);
  f.caret += add.size();
}

void Runtime::set_composition(std::string_view utf8) {
  SceneObject* o = scene_ ? scene_->get(focus_) : nullptr;
  if (o && o->input) o->input->composition = utf8_clean(utf8);
}

void Runtime::key(Key k) {
  SceneObject* o = scene_ ? scene_->get(focus_) : nullptr;
  if (o && o->input) press_key(*o->input, k);
}

void Runtime::press_key(InputField& f, Key k) {
  f.caret = std::min(f.caret, f.text.size());
  switch (k) {
    case Key::Backspace:
      if (f.caret > 0) {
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
