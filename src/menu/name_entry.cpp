/*
 * Copies the text of the players' input fields into the store as it changes and lists the names on
 * a summary label. Each update compares the fields with saved_, the text last read or written, and
 * stores only the differences. Flushing is separate: it waits for a pause in typing or for
 * close().
 */
#include "menu/name_entry.h"

#include "board/player_names.h"
#include "board/player_texts.h"
#include "platform/runtime.h"
#include "platform/store.h"

namespace dicedare {

namespace {
// Typing writes each change; the store is made durable once the typing pauses.
constexpr double flush_after_seconds = 0.5;
}  // namespace

void NameEntry::on_start() {
  Store* store = services().store;
  for (std::size_t at = 0; at < fields.size() && at < saved_.size(); ++at) {
    SceneObject* f = get(fields[at]);
    if (!f || !f->input || !store) continue;
    saved_[at] = stored_player_name(*store, static_cast<int>(at) + 1);
    // Field and saved_ start out equal, so the first update does not take a loaded name for
    // typing.
    f->input->text = saved_[at];
    f->input->caret = saved_[at].size();
  }
  if (shown(panel)) hide(panel);
  show_summary();
}

void NameEntry::update() {
  save_changes();
  // Each change moves changed_at_ forward, so steady typing postpones the flush: after changes at
  // 10.0 and 10.3 s it comes with the first update from 10.8 s on.
  if (unflushed_ && runtime().time() - changed_at_ >= flush_after_seconds) {
    if (services().store) services().store->flush();
    unflushed_ = false;
  }
}

void NameEntry::save_changes() {
  Store* store = services().store;
  if (!store) return;
  bool changed = false;
  for (std::size_t at = 0; at < fields.size() && at < saved_.size(); ++at) {
    const SceneObject* f = get(fields[at]);
    if (!f || !f->input || f->input->text == saved_[at]) continue;
    saved_[at] = f->input->text;
    store_player_name(*store, static_cast<int>(at) + 1, saved_[at]);
    unflushed_ = true;
    changed = true;
    changed_at_ = runtime().time();
  }
  if (changed) show_summary();
}

void NameEntry::show_summary() {
  SceneObject* label = get(summary);
  if (!label || !label->label || !services().store) return;
  std::string line = "✎ ";
  for (std::size_t at = 0; at < fields.size() && at < saved_.size(); ++at) {
    if (at > 0) line += " · ";
    // Each typed name isolated: an Arabic name among Latin ones must not reorder the list.
    const int k = static_cast<int>(at) + 1;
    // Read from the store, not from the fields, so a changed name must be stored before the
    // summary is rebuilt.
    const std::string typed = stored_player_name(*services().store, k);
    line += typed.empty() ? player_name(*services().store, k) : isolated(typed);
  }
  label->label->set(line);
}

void NameEntry::open() {
  if (!shown(panel)) show(panel);
}

void NameEntry::close() {
  // Picks up text typed since the last update, so that the flush below includes it.
  save_changes();
  if (unflushed_ && services().store) services().store->flush();
  unflushed_ = false;
  if (shown(panel)) hide(panel);
}

ScriptClass NameEntry::describe() {
  return ClassBuilder<NameEntry>("NameEntry")
      .field("fields", &NameEntry::fields, "input")
      .field("panel", &NameEntry::panel)
      .field("summary", &NameEntry::summary, "label")
      .op("open", &NameEntry::open)
      .op("close", &NameEntry::close)
      .check([](const NameEntry& n, const Scene&, CheckReport& r) {
        // saved_ has four slots and the loops stop at the shorter list, so a fifth field would
        // never be stored.
        if (n.fields.size() != 4)
          r.errors.push_back("fields must name the four players' input fields");
        if (n.panel.empty()) r.errors.push_back("panel, the names panel, is not set");
      })
      .build();
}

}  // namespace dicedare
