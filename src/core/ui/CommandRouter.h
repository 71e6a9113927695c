#pragma once

#include <functional>
#include <map>

namespace orv::ui {

struct CommandState {
  bool enabled = false;
  bool checked = false;
  friend bool operator==(const CommandState&, const CommandState&) = default;
};

// Routes menu and toolbar commands by number. A command is enabled only while a
// handler is registered for it; its update rule (if any) then decides whether
// it is enabled and checked. A command whose feature is not built has no
// handler and so stays disabled.
class CommandRouter {
 public:
  using Handler = std::function<void()>;
  using UpdateRule = std::function<CommandState()>;
  using ChangedCallback = std::function<void()>;

  // Registers (or replaces) the handler of a command. Without an update rule the
  // command is always enabled and never checked.
  void Register(int id, Handler handler, UpdateRule rule = {});
  void Unregister(int id);
  [[nodiscard]] bool HasHandler(int id) const;

  // Disabled and unchecked when no handler is registered.
  [[nodiscard]] CommandState State(int id) const;
  // Runs the handler when the command is enabled; returns whether it ran.
  bool Execute(int id);

  // Told whenever a registration changes, or when a handler's owner reports
  // that the flags its update rules read have changed.
  void SetChangedCallback(ChangedCallback callback);
  void NotifyChanged() const;

 private:
  struct Entry {
    Handler handler;
    UpdateRule rule;
  };
  std::map<int, Entry> entries_;
  ChangedCallback changed_;
};

}  // namespace orv::ui
