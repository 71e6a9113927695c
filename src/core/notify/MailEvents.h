#pragma once

#include <string>

namespace orv::notify {

// What becomes of each queued alert, for whoever shows it.
class MailEvents {
 public:
  // The alert left the queue after the server took it.
  virtual void MailSent(const std::string& subject) = 0;
  // The alert left the queue after its last retry failed; the user must be told.
  virtual void MailFailed(const std::string& subject) = 0;

 protected:
  ~MailEvents() = default;
};

}  // namespace orv::notify
