#pragma once
// The bridge to the system document picker: one request at a time, each with a
// fresh ticket and its own staging folder under "WorkshopFiles" in the cache
// folder. The answer (three lines: ticket, status, payload) may arrive on any
// thread; it is handed to the caller on the main thread.
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class VeduvezWorkshopFiles : public engine::Component {
 public:
  static constexpr const char* ObjectName = "Veduvez Workshop File Service";
  static constexpr const char* IncomingFile = "incoming.png";
  static constexpr const char* ExportFile = "Veduvez-Person-Sheet.png";
  /// Real seconds after which an open request that got no answer ends with an error.
  static constexpr double AnswerTimeoutSeconds = 180;

  /// What a request came back with; Path (a pick's staging copy) is readable only during the callback.
  struct Result {
    bool Succeeded = false;
    bool Cancelled = false;
    std::string Path;
    std::string Error;
  };
  using Callback = std::function<void(const Result&)>;

  const char* TypeName() const override { return "VeduvezWorkshopFiles"; }

  static VeduvezWorkshopFiles* Instance();
  static bool Busy();
  /// The open pick has no system window and waits for a PNG dropped onto the game's window.
  static bool WaitingForDrop();
  /// Gives up such a wait; the request then ends as cancelled.
  static void CancelDropWait();
  static void Pick(Callback callback);
  static void Export(const std::vector<uint8_t>& png, Callback callback);
  /// The answer's entry point; any thread.
  void OnFileResult(const std::string& message);
  /// The open request's ticket; empty while idle.
  const std::string& Ticket() const { return ticket_; }

  void Update() override;
  void OnDestroy() override;

 private:
  static void Request(const std::vector<uint8_t>* png, Callback callback);
  void Finish(const Result& result);

  std::mutex mutex_;
  std::deque<std::string> results_;
  Callback completion_;
  std::string ticket_, staging_, exportSource_;
  double deadline_ = 0;
};
