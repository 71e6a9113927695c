#pragma once

#include <deque>
#include <functional>
#include <string>

#include "notify/AlertQueue.h"

namespace orv::notify {

// The alerts waiting to be mailed, oldest first. The sender takes them from the front; until
// one is attached they wait here.
class MailQueue final : public AlertQueue {
 public:
  void QueueMail(const std::string& subject) override { queue_.push_back(subject); }
  // Asks the sender (when there is one) to work through the queue.
  void StartMailPump() override {
    if (pump_) pump_();
  }
  void SetPump(std::function<void()> pump) { pump_ = std::move(pump); }

  [[nodiscard]] bool empty() const { return queue_.empty(); }
  [[nodiscard]] const std::string& front() const { return queue_.front(); }
  void pop_front() { queue_.pop_front(); }
  void clear() { queue_.clear(); }
  [[nodiscard]] const std::deque<std::string>& queued() const { return queue_; }

 private:
  std::deque<std::string> queue_;
  std::function<void()> pump_;
};

}  // namespace orv::notify
