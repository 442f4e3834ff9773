/*
 * Hides a panel at the start and offers open and close as script operations, which act only when
 * the panel's visibility has to change.
 */
#include "presentation/confirm_panel.h"

namespace dicedare {

void ConfirmPanel::on_start() {
  if (shown(panel)) hide(panel);
}

void ConfirmPanel::open() {
  if (!shown(panel)) show(panel);
}

void ConfirmPanel::close() {
  if (shown(panel)) hide(panel);
}

ScriptClass ConfirmPanel::describe() {
  return ClassBuilder<ConfirmPanel>("ConfirmPanel")
      .field("panel", &ConfirmPanel::panel)
      .op("open", &ConfirmPanel::open)
      .op("close", &ConfirmPanel::close)
      .check([](const ConfirmPanel& c, const Scene&, CheckReport& r) {
        // Tests only that the reference is set, not what it points to.
        if (c.panel.empty()) r.errors.push_back("panel, the panel that asks, is not set");
      })
      .build();
}

}  // namespace dicedare
