#pragma once

#include <string>
#include <utility>

namespace orv::platform {

// An error as a value: what went wrong and where. Default-constructed means success.
class Status {
 public:
  Status() = default;

  [[nodiscard]] static Status Error(std::string message, std::string context = {}) {
    Status s;
    s.failed_ = true;
    s.message_ = std::move(message);
    s.context_ = std::move(context);
    return s;
  }

  [[nodiscard]] bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  [[nodiscard]] const std::string& message() const { return message_; }
  [[nodiscard]] const std::string& context() const { return context_; }

  // "context: message", or just the message when there is no context.
  [[nodiscard]] std::string ToString() const {
    return context_.empty() ? message_ : context_ + ": " + message_;
  }

 private:
  bool failed_ = false;
  std::string message_;
  std::string context_;
};

}  // namespace orv::platform
