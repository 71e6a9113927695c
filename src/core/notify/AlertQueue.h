#pragma once

#include <string>

namespace orv::notify {

// Where the monitoring puts its e-mail alerts.
class AlertQueue {
 public:
  virtual void QueueMail(const std::string& subject) = 0;
  virtual void StartMailPump() = 0;

 protected:
  ~AlertQueue() = default;
};

}  // namespace orv::notify
