/*
 * Implements platform::SmtpTransport with libcurl on one worker thread. Each public call on the UI
 * thread copies the current properties into a Job, stamped with the worker's generation, and
 * queues it. The worker takes jobs in order, performs them on one reused easy handle, and posts
 * each result back to Finish with a queued call; Finish emits Reported and tells the listener.
 * CancelSend raises the generation, which drops waiting jobs and makes the progress callback abort
 * the running transfer. Results from older generations still lower pending_ but are never
 * reported.
 */
#include "gui/platform/CurlSmtpTransport.h"

#include <curl/curl.h>

#include <QMetaObject>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <deque>
#include <mutex>
#include <random>
#include <thread>

#include "notify/MailMessage.h"
#include "notify/SmtpServerAddress.h"

namespace orv::gui {
namespace {

namespace status = platform::smtp_status;
using notify::MailMessage;

// curl_global_init is not thread-safe and must run before any handle exists, so it runs once per
// process, when the first transport is built.
void GlobalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A password never leaves in a message, whatever a library put into its error text.
std::string WithoutSecret(std::string text, const std::string& secret) {
  if (secret.empty()) return text;
  // The search resumes after the three inserted '*', so a secret that itself contains '*' cannot
  // loop; for example, secret "pw" in "a pw b pw" becomes "a *** b ***".
  for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
    text.replace(at, secret.size(), "***");
    at += 3;
  }
  return text;
}

std::string LocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // tm_gmtoff is in seconds east of UTC, so dividing by 60 gives minutes; for example, 7200 gives
  // 120.
  localtime_r(&now, &local);
  return MailMessage::FormatDate(static_cast<std::int64_t>(now),
                                 static_cast<int>(local.tm_gmtoff / 60));
}

std::string MessageId(const std::string& from) {
  static std::atomic<std::uint64_t> counter{0};
  thread_local std::mt19937_64 random{std::random_device{}()};
  const std::string address = MailMessage::EnvelopeAddress(from);
  const std::size_t at = address.rfind('@');
  // The domain is whatever follows the last '@' of the envelope address. With no '@', or nothing
  // after it, the reserved .invalid domain keeps the id well formed.
  const std::string domain = at == std::string::npos || at + 1 == address.size()
                                 ? std::string("orvantis.invalid")
                                 : address.substr(at + 1);
  char unique[64];
  // Seconds, a process-wide counter and a per-thread 64-bit random value make the left part
  // unique, for example "123.4.000000000000abcd". At most 58 characters plus the terminator fit in
  // the buffer.
  std::snprintf(
      unique, sizeof unique, "%lld.%llu.%016llx", static_cast<long long>(std::time(nullptr)),
      static_cast<unsigned long long>(++counter), static_cast<unsigned long long>(random()));
  return std::string(unique) + "@" + domain;
}

// Feeds the message to libcurl's upload.
struct Upload {
  const std::string* text;
  std::size_t offset = 0;
};

std::size_t ReadUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto* u = static_cast<Upload*>(user);
  // At most what libcurl's buffer holds is copied. Once offset reaches the text's size n is 0,
  // which tells libcurl the upload has ended.
  const std::size_t n = std::min(size * count, u->text->size() - u->offset);
  std::copy_n(u->text->data() + u->offset, n, buffer);
  u->offset += n;
  return n;
}

// Server output is thrown away. Returning the full size tells libcurl the write succeeded, since
// any other value aborts the transfer.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

}  // namespace

// generation is stamped by Submit. The session and message fields are copies, so changing the
// properties later does not affect a queued job.
struct CurlSmtpTransport::Job {
  enum class Kind { kConnect, kSend, kDisconnect };
  Kind kind = Kind::kConnect;
  std::uint64_t generation = 0;
  Session session;
  std::string to;
  std::string from;
  std::string subject;
};

// The thread that talks to the server, one job at a time, with one libcurl handle whose
// connection cache carries the session from Connect to SendMessage.
class CurlSmtpTransport::Worker {
 public:
  using Session = CurlSmtpTransport::Session;

  // thread_ is declared last, so every other member is built before the thread starts running Run.
  Worker(CurlSmtpTransport& owner, Options options)
      : owner_(owner), options_(std::move(options)), thread_([this] { Run(); }) {}

  // Waits for the job under way (bounded by the time-outs); the session is closed with it.
  ~Worker() {
    {
      const std::lock_guard lock(mutex_);
      // Stopping takes priority over queued jobs: Run breaks before taking another, and the raised
      // generation makes Progress abort the job under way.
      stopping_ = true;
      ++generation_;
    }
    wake_.notify_all();
    thread_.join();
  }

  // This read takes no lock; generation_ is atomic because the worker's Progress and Run read it
  // while the UI thread raises it.
  [[nodiscard]] std::uint64_t Generation() const { return generation_; }

  void Push(Job job) {
    {
      const std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

  // Abandons the running job and those waiting; returns how many waited.
  int Cancel() {
    const std::lock_guard lock(mutex_);
    ++generation_;
    // Only waiting jobs are counted. The running job still posts its own Finish, which takes its
    // share off pending_.
    const int dropped = static_cast<int>(jobs_.size());
    jobs_.clear();
    return dropped;
  }

 private:
  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        // The predicate covers spurious wakeups and a notify that came before the wait began.
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) break;
        job = std::move(jobs_.front());
        jobs_.pop_front();
        // running_ keeps the job's generation for Progress to compare against.
        running_ = job.generation;
      }
      std::string text;
      const int number = Perform(job, text);
      // report is decided after the work, so a cancel that arrives during Perform suppresses even
      // a transfer that succeeded.
      const bool report = number != 0 && job.generation == Generation();
      // The owner outlives this thread, and a queued call to a deleted QObject is dropped.
      QMetaObject::invokeMethod(
          &owner_,
          [owner = &owner_, number, text = std::move(text), report] {
            owner->Finish(number, text, report);
          },
          Qt::QueuedConnection);
    }
    // On stop, the handle is cleaned up on its own thread; jobs still queued are dropped without a
    // Finish.
    Close();
  }

  // 0: nothing to report (a disconnect, or a cancelled job).
  int Perform(const Job& job, std::string& text) {
    switch (job.kind) {
      // A disconnect returns 0, so nothing is reported, but its Finish still lowers pending_.
      case Job::Kind::kDisconnect:
        Close();
        return 0;
      case Job::Kind::kConnect:
        return Connect(job, text);
      case Job::Kind::kSend:
        return Send(job, text);
    }
    return 0;
  }

  int Connect(const Job& job, std::string& text) {
    if (!Prepare(job.session, text)) return status::kFailed;
    // A NOOP custom request makes curl_easy_perform connect, run EHLO, STARTTLS and the login as
    // configured, and send only NOOP. Upload and recipients are cleared so leftovers from a send
    // do not start a mail transaction.
    curl_easy_setopt(curl_, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(curl_, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, "NOOP");
    if (!Transfer(job, "connect", text)) return status::kFailed;
    text = "Ready to send";
    return status::kSmReadyToSend;
  }

  int Send(const Job& job, std::string& text) {
    for (const auto& [address, what] :
         {std::pair{&job.from, "From address"}, std::pair{&job.to, "To address"}}) {
      // Both addresses are checked before Prepare, so a bad address fails without opening or
      // closing a connection.
      if (const platform::Status st = MailMessage::CheckAddress(*address, what); !st.ok()) {
        text = st.context() + " " + st.message();
        return status::kFailed;
      }
    }
    if (!Prepare(job.session, text)) return status::kFailed;
    const std::string message =
        MailMessage::Compose(job.from, job.to, job.subject, LocalDate(), MessageId(job.from));
    Upload upload{&message};
    const std::string from = "<" + MailMessage::EnvelopeAddress(job.from) + ">";
    curl_slist* recipients =
        curl_slist_append(nullptr, ("<" + MailMessage::EnvelopeAddress(job.to) + ">").c_str());
    // The NOOP left by Connect is cleared so the reused handle performs the mail transaction.
    curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(curl_, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl_, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl_, CURLOPT_READFUNCTION, &ReadUpload);
    curl_easy_setopt(curl_, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl_, CURLOPT_UPLOAD, 1L);
    const bool sent = Transfer(job, "send", text);
    // These are reset whatever the outcome, so the handle keeps no pointers to recipients, which
    // are freed next, or to upload, which ends with this call.
    curl_easy_setopt(curl_, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(curl_, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(curl_, CURLOPT_READDATA, nullptr);
    curl_slist_free_all(recipients);
    if (!sent) return status::kFailed;
    text = "Send complete";
    return status::kSmSendComplete;
  }

  // A handle set up for the session: the open one when the session is the same, else a new
  // one (the old one says QUIT first).
  bool Prepare(const Session& session, std::string& text) {
    // Reuse needs an equal server, login flag, user name and password; any difference replaces the
    // handle.
    if (curl_ != nullptr && session == session_) return true;
    Close();
    notify::SmtpServerAddress address;
    if (const platform::Status st = notify::SmtpServerAddress::Parse(session.server, address);
        !st.ok()) {
      text = "server " + st.context() + ": " + st.message();
      return false;
    }
    curl_ = curl_easy_init();
    if (curl_ == nullptr) {
      text = "libcurl could not start a session";
      return false;
    }
    session_ = session;
    url_ = address.Url();
    curl_easy_setopt(curl_, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // NOSIGNAL keeps libcurl from using signals for its time-outs, which it needs when running on
    // a thread other than the main one.
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, options_.connectTimeoutSeconds);
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT, options_.stepTimeoutSeconds);
    curl_easy_setopt(curl_, CURLOPT_SERVER_RESPONSE_TIMEOUT, options_.stepTimeoutSeconds);
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) curl_easy_setopt(curl_, CURLOPT_CAINFO, options_.caFile.c_str());
    // With a password to send the session must be encrypted; without one, encrypt when we can.
    curl_easy_setopt(curl_, CURLOPT_USE_SSL,
                     static_cast<long>(session.authenticate ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (session.authenticate) {
      curl_easy_setopt(curl_, CURLOPT_USERNAME, session.userName.c_str());
      curl_easy_setopt(curl_, CURLOPT_PASSWORD, session.password.c_str());
    }
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, error_);
    // Progress reporting must be on for the xferinfo callback to run at all, and that callback is
    // how a cancel reaches a running transfer.
    curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &Worker::Progress);
    curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, this);
    return true;
  }

  bool Transfer(const Job& job, const char* what, std::string& text) {
    // Cleared first so text from an earlier failure is never appended to this one.
    error_[0] = '\0';
    const CURLcode result = curl_easy_perform(curl_);
    if (result == CURLE_OK) return true;
    text = std::string(what) + " " + url_ + ": " + curl_easy_strerror(result);
    if (error_[0] != '\0') text += std::string(" - ") + error_;
    // Scrubbed after assembling, so the password is removed from both the strerror part and
    // libcurl's error buffer.
    text = WithoutSecret(text, job.session.password);
    // A session that failed half-way is not worth keeping.
    Close();
    return false;
  }

  // Stops a transfer whose job was cancelled.
  static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* w = static_cast<const Worker*>(self);
    // A non-zero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK. generation_ is an
    // atomic load, and running_ belongs to this thread.
    return w->running_ != w->generation_ ? 1 : 0;
  }

  void Close() {
    if (curl_ != nullptr) curl_easy_cleanup(curl_);
    curl_ = nullptr;
    // Clearing session_ as well makes sure the next Prepare builds a new handle.
    session_ = {};
  }

  CurlSmtpTransport& owner_;
  const Options options_;
  // Used by the worker thread only.
  CURL* curl_ = nullptr;
  Session session_;
  std::string url_;
  char error_[CURL_ERROR_SIZE] = {};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  // Raised by every cancel; a job started under an older value is abandoned.
  std::atomic<std::uint64_t> generation_{0};
  std::uint64_t running_ = 0;  // worker thread only
  bool stopping_ = false;
  std::thread thread_;
};

CurlSmtpTransport::CurlSmtpTransport(Options options, QObject* parent) : QObject(parent) {
  GlobalInitOnce();
  // Global initialisation comes before the worker thread exists, so no handle can be created
  // first.
  worker_ = std::make_unique<Worker>(*this, std::move(options));
}

CurlSmtpTransport::~CurlSmtpTransport() {
  // The listener is cleared first so teardown reaches no listener. reset blocks until the thread
  // ends, which can take up to the time-outs of a job under way.
  listener_ = nullptr;
  worker_.reset();
}

void CurlSmtpTransport::Submit(Job job) {
  // Stamped with the current generation, so a job submitted after a cancel is not itself
  // cancelled.
  job.generation = worker_->Generation();
  ++pending_;
  worker_->Push(std::move(job));
}

void CurlSmtpTransport::Connect() {
  Job job;
  job.kind = Job::Kind::kConnect;
  // The password enters the session only with authentication on, so sessions without a login never
  // hold or compare by a password.
  job.session = {server_, authenticate_, userName_, authenticate_ ? password_ : std::string()};
  // The login settings are written before every connect; each applies to that connect only.
  authenticate_ = false;
  // SendMessage reuses this copy, so it matches the handle Prepare kept even though authenticate_
  // has just been cleared.
  session_ = job.session;
  Submit(std::move(job));
}

void CurlSmtpTransport::SendMessage() {
  Job job;
  job.kind = Job::Kind::kSend;
  job.session = session_;
  job.to = to_;
  job.from = from_;
  job.subject = subject_;
  Submit(std::move(job));
}

void CurlSmtpTransport::Disconnect() {
  Job job;
  job.kind = Job::Kind::kDisconnect;
  // A disconnect carries an empty session; Perform only closes the handle.
  Submit(std::move(job));
}

// Waiting jobs never reach Finish, so their count comes off pending_ here.
void CurlSmtpTransport::CancelSend() { pending_ -= worker_->Cancel(); }

void CurlSmtpTransport::Finish(int number, const std::string& text, bool report) {
  // Every job that ran arrives here exactly once, reported or not, so pending_ returns to zero
  // once the queue is empty.
  --pending_;
  if (!report) return;
  Q_EMIT Reported(number, QString::fromStdString(text));
  if (listener_ != nullptr) listener_->Status(number, text);
}

}  // namespace orv::gui
