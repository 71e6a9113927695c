#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/Prompt.h"

namespace orv::platform {

// A prompt for tests and headless tools: records every message and answers from
// a script; with the script empty it answers OK (1), as Enter would.
class ScriptedPrompt final : public Prompt {
 public:
  struct Shown {
    std::string text;
    MessageType type;
  };

  int ShowMessage(const std::string& text, MessageType type) override {
    shown_.push_back({text, type});
    if (answers_.empty()) return message_result::kOk;
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  void QueueAnswer(int result) { answers_.push_back(result); }
  [[nodiscard]] const std::vector<Shown>& shown() const { return shown_; }
  void Clear() { shown_.clear(); }

 private:
  std::deque<int> answers_;
  std::vector<Shown> shown_;
};

}  // namespace orv::platform
