/*
 * Prints through a CUPS server and lists its queues. A Connection wraps one libcups connection
 * whose waits call back every PollSeconds into keepWaiting, which turns Escape or a silent server
 * into a stop that the next check throws as PrintCancelled or PrintFailure. CupsPrinter opens a
 * connection, picks the queue (CUPS's default when none is named), checks that it exists and takes
 * jobs, then creates a job and starts one document; write() streams bytes into it and finish()
 * closes it and reports where it went. A printer dropped before finish() cancels its job on a
 * second connection.
 */
#include "platform/printer/cups_printer.h"

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "platform/printer/print_failure.h"
#include "platform/printer/trailing_line_ends.h"

namespace reelbase::platform {

namespace {

using Clock = std::chrono::steady_clock;
// How often, in seconds, libcups hands control back to keepWaiting during a request.
constexpr double PollSeconds = 0.05;
// Each connect attempt gets this many milliseconds before keepWaiting is asked whether to try
// again.
constexpr int ConnectSliceMs = 250;
// The idle limit of the separate connection used only to cancel a job.
constexpr auto CancelLimit = std::chrono::seconds(2);

// Options that make one report page one printed page on Letter and on A4: seven lines to the
// inch and narrow top and bottom margins give room for the 60 to 63 lines of a report page.
const char* const PlainTextOptions[][2] = {{"lpi", "7"}, {"page-top", "18"}, {"page-bottom", "18"}};

// An empty name leaves the choice of server to libcups.
std::string serverName(const std::string& server) {
  return server.empty() ? cupsServer() : server;
}

// One connection to the CUPS server. Every wait inside libcups comes back to keepWaiting()
// every few hundredths of a second, which asks the watch about Escape and gives up once the
// server has been silent for the idle limit, so a stalled server never stops the screen.
class Connection {
 public:
  enum class Stop { None, Cancelled, TimedOut };

  // Connects in short attempts: an errno meaning "not yet" loops while keepWaiting agrees, any
  // other failure throws notRunning at once. `never` stays 0, since stopping is left to
  // keepWaiting. Once connected, the timeout callback makes every later libcups wait consult
  // keepWaiting too.
  Connection(std::string server, PrintWatch* watch, std::chrono::milliseconds idleLimit)
      : server_(serverName(server)), watch_(watch), idleLimit_(idleLimit) {
    restartClock();
    for (;;) {
      int never = 0;
      http_ = httpConnect2(server_.c_str(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                           ConnectSliceMs, &never);
      if (http_) break;
      if (errno != ETIMEDOUT && errno != EINPROGRESS && errno != EAGAIN) notRunning();
      if (!keepWaiting()) stopped();
    }
    httpSetTimeout(http_, PollSeconds, &Connection::keepWaitingCallback, this);
  }
  ~Connection() {
    if (http_) httpClose(http_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  http_t* http() { return http_; }
  const std::string& server() const { return server_; }
  void restartClock() { lastProgress_ = Clock::now(); }
  Stop stop() const { return stop_; }

  // An IPP request answered; nothing when the server could not be asked at all.
  ipp_t* ask(ipp_t* request, const std::string& subject) {
    // The idle clock starts with the request. When a stop was set while waiting, the answer is
    // freed and the stop thrown; otherwise the answer, possibly null, is the caller's to free.
    restartClock();
    ipp_t* response = cupsDoRequest(http_, request, "/");
    if (stop_ != Stop::None) {
      ippDelete(response);
      stopped(subject);
    }
    return response;
  }

  // Throws the failure for a libcups call that failed: Escape, silence or CUPS's own words.
  [[noreturn]] void failed(const std::string& subject, const std::string& what) {
    // A stop set during the failed call wins over CUPS's error text, so Escape reads as
    // cancellation, not as a device error.
    if (stop_ != Stop::None) stopped(subject);
    std::string said = cupsLastErrorString() ? cupsLastErrorString() : "";
    throw PrintFailure(error::DeviceUnavailable, subject,
                       boxLines(what + (said.empty() ? "." : ": " + said)));
  }

  [[noreturn]] void stopped(const std::string& subject = "CUPS") {
    if (stop_ == Stop::Cancelled) throw PrintCancelled(subject);
    // The limit is shown in whole seconds, rounded up: 1500 ms reads as 2 seconds.
    throw PrintFailure(
        error::DeviceFault, subject,
        boxLines("CUPS did not answer for " + std::to_string((idleLimit_.count() + 999) / 1000) +
                 " seconds,|so printing was stopped.|Is cupsd hanging?"));
  }

 private:
  // Returning 0 makes libcups give up the wait it is in; 1 lets it keep waiting.
  static int keepWaitingCallback(http_t*, void* self) {
    return static_cast<Connection*>(self)->keepWaiting() ? 1 : 0;
  }

  bool keepWaiting() {
    // Cancellation is checked first and wins over a timeout; once stop_ is set it stays, so every
    // later wait ends at once.
    if (watch_ && watch_->cancelRequested(0)) stop_ = Stop::Cancelled;
    // lastProgress_ moves only in restartClock, so this measures silence since the last request or
    // write began, not total time.
    if (stop_ == Stop::None && Clock::now() - lastProgress_ > idleLimit_) stop_ = Stop::TimedOut;
    return stop_ == Stop::None;
  }

  [[noreturn]] void notRunning() {
    throw PrintFailure(error::DeviceUnavailable, server_,
                       boxLines("CUPS is not running (nothing answers at " + server_ +
                                ").|Start the CUPS service, or set REELBASE_PRINTER|"
                                "to a printer device or a command."));
  }

  std::string server_;
  PrintWatch* watch_;
  std::chrono::milliseconds idleLimit_;
  http_t* http_ = nullptr;
  Clock::time_point lastProgress_;
  Stop stop_ = Stop::None;
};

// No destructor: the request is handed to cupsDoRequest, which frees it.
struct IppRequest {
  explicit IppRequest(ipp_op_t operation) : ipp(ippNewRequest(operation)) {}
  ipp_t* ipp;
};

// The answer of an IPP request, freed when it goes.
class IppResponse {
 public:
  explicit IppResponse(ipp_t* response) : response_(response) {}
  ~IppResponse() { ippDelete(response_); }
  IppResponse(const IppResponse&) = delete;
  IppResponse& operator=(const IppResponse&) = delete;

  // IPP statuses up to OK_CONFLICTING are successes; a null answer is never ok.
  bool ok() const { return response_ && ippGetStatusCode(response_) <= IPP_STATUS_OK_CONFLICTING; }
  // With no answer, libcups's last error stands in, which still lets callers tell not-found apart.
  ipp_status_t status() const { return response_ ? ippGetStatusCode(response_) : cupsLastError(); }
  std::string text(const char* name) const {
    ipp_attribute_t* attribute = find(name, IPP_TAG_ZERO);
    const char* value = attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
    return value ? value : "";
  }
  int integer(const char* name, int otherwise) const {
    ipp_attribute_t* attribute = find(name, IPP_TAG_ENUM);
    // Enum values first (printer-state is one), then plain integers.
    if (!attribute) attribute = find(name, IPP_TAG_INTEGER);
    return attribute ? ippGetInteger(attribute, 0) : otherwise;
  }
  bool boolean(const char* name, bool otherwise) const {
    ipp_attribute_t* attribute = find(name, IPP_TAG_BOOLEAN);
    return attribute ? ippGetBoolean(attribute, 0) != 0 : otherwise;
  }
  // The text attributes of each printer (or job) group of the answer, in order.
  std::vector<std::map<std::string, std::string>> groups() const {
    std::vector<std::map<std::string, std::string>> result;
    if (!response_) return result;
    ipp_tag_t group = IPP_TAG_ZERO;
    for (ipp_attribute_t* a = ippFirstAttribute(response_); a; a = ippNextAttribute(response_)) {
      const char* name = ippGetName(a);
      // A group starts at a change of group tag or a nameless separator; only printer groups get a
      // map, so operation attributes are skipped. Each attribute keeps its first string value, and
      // a non-string value is stored as "".
      if (!name || ippGetGroupTag(a) != group) {
        group = ippGetGroupTag(a);
        if (group == IPP_TAG_PRINTER) result.emplace_back();
      }
      if (!name || group != IPP_TAG_PRINTER) continue;
      const char* value = ippGetString(a, 0, nullptr);
      result.back()[name] = value ? value : "";
    }
    return result;
  }

 private:
  ipp_attribute_t* find(const char* name, ipp_tag_t tag) const {
    return response_ ? ippFindAttribute(response_, name, tag) : nullptr;
  }
  ipp_t* response_;
};

std::string printerUri(const std::string& queue) {
  char uri[HTTP_MAX_URI];
  // The URI always names localhost with the ipp scheme, whichever server is used; the queue name
  // is encoded under HTTP_URI_CODING_ALL.
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", queue.c_str());
  return uri;
}

void requestAttributes(ipp_t* request, std::initializer_list<const char*> names) {
  std::vector<const char*> list(names);
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(list.size()), nullptr, list.data());
}

// CUPS's default queue, or nothing when it has none.
std::string defaultQueue(Connection& cups) {
  IppRequest request(IPP_OP_CUPS_GET_DEFAULT);
  requestAttributes(request.ipp, {"printer-name"});
  IppResponse response(cups.ask(request.ipp, "CUPS"));
  // A failed answer, or one without printer-name, yields "", which callers take as no default
  // queue.
  return response.ok() ? response.text("printer-name") : "";
}

// The state of a queue as the job needs it.
struct QueueState {
  bool exists = false;
  bool accepting = false;
  bool stopped = false;
  std::string message;
};

// A not-found answer means no such queue and returns exists false; any other failure throws. A
// missing accepting attribute counts as accepting, a missing state as idle.
QueueState queueState(Connection& cups, const std::string& queue) {
  IppRequest request(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request.ipp, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
               printerUri(queue).c_str());
  requestAttributes(request.ipp,
                    {"printer-state", "printer-is-accepting-jobs", "printer-state-message"});
  IppResponse response(cups.ask(request.ipp, queue));
  QueueState state;
  if (!response.ok()) {
    if (response.status() != IPP_STATUS_ERROR_NOT_FOUND) {
      cups.failed(queue, "CUPS cannot tell the state of " + queue);
    }
    return state;
  }
  state.exists = true;
  state.accepting = response.boolean("printer-is-accepting-jobs", true);
  state.stopped = response.integer("printer-state", IPP_PSTATE_IDLE) == IPP_PSTATE_STOPPED;
  state.message = response.text("printer-state-message");
  return state;
}

// Sends the list as one job while it is written.
class CupsPrinter final : public Printer {
 public:
  explicit CupsPrinter(const PrintRequest& request)
      : cups_(request.cupsServer, request.watch, request.idleLimit),
        watch_(request.watch),
        plainText_(request.plainText) {
    // An empty queue in the request means CUPS's default one.
    queue_ = request.queue.empty() ? defaultQueue(cups_) : request.queue;
    if (queue_.empty()) {
      throw PrintFailure(error::DeviceUnavailable, "CUPS", "CUPS has no default printer.",
                         PrintRemedy::ChooseDefaultQueue);
    }
    // The queue is checked before a job is created, so a missing or refusing queue fails before
    // anything is sent.
    checkQueue();
    startJob(request.title);
  }

  ~CupsPrinter() override {
    // A job created but never finished, after an exception or Escape during writing, is cancelled.
    if (job_ > 0 && !finished_) cancelJob();
  }

  void write(std::string_view bytes) override {
    // Escape is checked once per write before any bytes go out, besides the checks keepWaiting
    // makes while sending.
    if (watch_ && watch_->cancelRequested(0)) throw PrintCancelled(queue_);
    if (plainText_) {
      // Plain text passes through lineEnds_, whose output goes out piece by piece; finish() calls
      // its end() before closing the document.
      lineEnds_.pass(bytes, [this](std::string_view part) { send(part); });
    } else {
      send(bytes);
    }
  }

  PrintedTo finish() override {
    if (plainText_) lineEnds_.end([this](std::string_view part) { send(part); });
    cups_.restartClock();
    // finished_ is set only after CUPS took the document, so a failure here still leaves the job
    // to be cancelled by the destructor.
    if (cupsFinishDocument(cups_.http(), queue_.c_str()) > IPP_STATUS_OK_CONFLICTING) {
      cups_.failed(queue_, "CUPS did not take the list for " + queue_);
    }
    finished_ = true;
    PrintedTo printed{queue_ + " as job " + std::to_string(job_), ""};
    // The queue is asked again after the job is in, so a stopped queue shows as a note instead of
    // a failure while the job stays held.
    QueueState state = queueState(cups_, queue_);
    if (state.stopped) {
      printed.note = queue_ +
                     " is stopped, so the job is held until the queue is started again "
                     "(cupsenable " +
                     queue_ + ").";
    }
    return printed;
  }

 private:
  void checkQueue() {
    QueueState state = queueState(cups_, queue_);
    if (!state.exists) {
      throw PrintFailure(error::DeviceUnavailable, queue_, "CUPS has no printer " + queue_ + ".",
                         PrintRemedy::ChooseAnotherQueue);
    }
    if (!state.accepting) {
      // The server's state message, when it gave one, is added in parentheses.
      std::string why = state.message.empty() ? "" : " (" + state.message + ")";
      throw PrintFailure(error::DeviceUnavailable, queue_,
                         boxLines(queue_ + " is not accepting jobs" + why +
                                  ".|Let it take jobs again with cupsaccept " + queue_ +
                                  ", or choose another printer."));
    }
  }

  void startJob(const std::string& title) {
    cups_option_t* options = nullptr;
    int count = 0;
    // Page options only for plain text; raw data goes to the printer as is.
    if (plainText_) {
      for (const auto& option : PlainTextOptions) {
        count = cupsAddOption(option[0], option[1], count, &options);
      }
    }
    cups_.restartClock();
    job_ = cupsCreateJob(cups_.http(), queue_.c_str(), title.c_str(), count, options);
    // The options serve only the create call and are freed at once, before job_ is checked.
    cupsFreeOptions(count, options);
    if (job_ <= 0) cups_.failed(queue_, "CUPS did not take a job for " + queue_);
    const char* format = plainText_ ? CUPS_FORMAT_TEXT : CUPS_FORMAT_RAW;
    cups_.restartClock();
    // The final 1 marks this as the job's last document.
    if (cupsStartDocument(cups_.http(), queue_.c_str(), job_, title.c_str(), format, 1) !=
        HTTP_STATUS_CONTINUE) {
      cups_.failed(queue_, "CUPS did not take the list for " + queue_);
    }
  }

  void send(std::string_view bytes) {
    // Empty pieces are skipped, so no empty write reaches libcups.
    if (bytes.empty()) return;
    // Restarting the clock before each piece makes the idle limit count per write, so a long list
    // never times out while data keeps flowing.
    cups_.restartClock();
    if (cupsWriteRequestData(cups_.http(), bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
      cups_.failed(queue_, "Sending the list to " + queue_ + " failed");
    }
  }

  // Cancels the job on a connection of its own (the job's own is in the middle of a request),
  // giving a stalled server a moment only.
  void cancelJob() {
    try {
      // With no watch, only CancelLimit can end this connection's waits; a failed connect or a
      // stall throws, the catch swallows it, and cupsCancelJob2's own result is not looked at.
      Connection cancelling(cups_.server(), nullptr, CancelLimit);
      cupsCancelJob2(cancelling.http(), queue_.c_str(), job_, 0);
    } catch (const RuntimeError&) {
      // The server has gone or hangs: there is nothing more to cancel with.
    }
  }

  Connection cups_;
  PrintWatch* watch_;
  bool plainText_;
  std::string queue_;
  int job_ = 0;
  bool finished_ = false;
  TrailingLineEnds lineEnds_;
};

}  // namespace

std::vector<CupsQueue> cupsQueues(const std::string& server, PrintWatch* watch,
                                  std::chrono::milliseconds idleLimit) {
  // The whole listing uses one connection; the default name is fetched first so each queue can be
  // marked.
  Connection cups(server, watch, idleLimit);
  std::string byDefault = defaultQueue(cups);
  IppRequest request(IPP_OP_CUPS_GET_PRINTERS);
  requestAttributes(request.ipp, {"printer-name", "printer-info"});
  IppResponse response(cups.ask(request.ipp, "CUPS"));
  std::vector<CupsQueue> queues;
  if (!response.ok()) {
    // Failures other than not-found throw.
    if (response.status() == IPP_STATUS_ERROR_NOT_FOUND) return queues;  // no queue at all
    cups.failed("CUPS", "CUPS cannot list its printers");
  }
  for (const auto& printer : response.groups()) {
    auto name = printer.find("printer-name");
    // Printers without a name are left out.
    if (name == printer.end()) continue;
    auto info = printer.find("printer-info");
    queues.push_back(
        {name->second, info == printer.end() ? "" : info->second, name->second == byDefault});
  }
  // Sorted by name, byte by byte, so the order does not depend on the server's.
  std::sort(queues.begin(), queues.end(),
            [](const CupsQueue& a, const CupsQueue& b) { return a.name < b.name; });
  return queues;
}

// The constructor connects, checks the queue and creates the job, so any failure throws here and
// no printer is returned.
std::unique_ptr<Printer> openCupsPrinter(const PrintRequest& request) {
  return std::make_unique<CupsPrinter>(request);
}

}  // namespace reelbase::platform
