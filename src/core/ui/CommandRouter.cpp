/*
 * Maps command ids to a handler and an optional state rule, and calls a single changed callback
 * whenever the set of commands changes or a command has run, so menus can refresh their state.
 */
#include "ui/CommandRouter.h"

#include <utility>

namespace orv::ui {

void CommandRouter::Register(int id, Handler handler, UpdateRule rule) {
  // An empty handler acts as unregistering the id.
  if (!handler) {
    Unregister(id);
    return;
  }
  // Registering an id again replaces its handler and rule.
  entries_[id] = Entry{std::move(handler), std::move(rule)};
  NotifyChanged();
}

void CommandRouter::Unregister(int id) {
  // Notifies only when something was actually removed.
  if (entries_.erase(id) != 0) NotifyChanged();
}

bool CommandRouter::HasHandler(int id) const { return entries_.count(id) != 0; }

CommandState CommandRouter::State(int id) const {
  const auto it = entries_.find(id);
  if (it == entries_.end()) return {};
  // A command without a rule gets the fixed state {true, false}.
  if (!it->second.rule) return {true, false};
  return it->second.rule();
}

bool CommandRouter::Execute(int id) {
  // Disabled commands are not run, return false and trigger no notification.
  if (!State(id).enabled) return false;
  // Copy: the handler may re-register or unregister its own command.
  const Handler handler = entries_.at(id).handler;
  handler();
  NotifyChanged();
  return true;
}

void CommandRouter::SetChangedCallback(ChangedCallback callback) { changed_ = std::move(callback); }

void CommandRouter::NotifyChanged() const {
  if (changed_) changed_();
}

}  // namespace orv::ui
