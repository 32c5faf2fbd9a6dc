#pragma once
// Desktop stand-in of the app's Android document activity. A request names the
// scene object that receives the answer, a ticket, the file to export (empty for
// a pick) and the destination of the picked copy. The desktop's file chooser
// (zenity, when installed and a window is open) runs on a worker thread; without
// it a PNG dropped onto the window (or by a headless run's input script) is taken. The answer is the three-line message
// of DocumentAnswer, queued and handed to the receiver on the main thread at the
// start of a frame. Every request is answered, with "cancel" when nothing was chosen.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class AndroidActivity;

/// Engine module playing the document activity (static "open", answers "OnFileResult").
class DocumentPicker : public EngineModule {
 public:
  static constexpr const char* kClassName = "com.veduvez.workshop.VeduvezDocumentActivity";
  /// The message name the answer is sent under.
  static constexpr const char* kAnswerMethod = "OnFileResult";
  /// How long a pick waits for a dropped file before it answers "cancel" (real seconds).
  static constexpr double kDropWaitSeconds = 120;
  /// Largest file a pick copies.
  static constexpr uint64_t kMaxFileBytes = 8u << 20;

  /// What a file chooser came back with.
  struct Choice {
    enum class Kind { Chosen, Cancelled, Failed };
    Kind kind = Kind::Cancelled;
    std::string text;  ///< the chosen path, or the failure's message
  };
  /// Shows a chooser for a pick or (exporting) a save location; runs on a worker thread.
  using Chooser = std::function<Choice(bool exporting)>;

  explicit DocumentPicker(Engine& engine);
  ~DocumentPicker() override;

  /// The activity's static "open" on the current engine; returns at once. False only without an engine.
  static bool Open(const AndroidActivity* activity, const std::string& objectName, const std::string& ticket,
                   const std::string& exportSource, const std::string& destination);
  /// Starts a request; a second one while one is open is answered "error" at once.
  void Start(const std::string& objectName, const std::string& ticket, const std::string& exportSource,
             const std::string& destination);
  /// Where answers for a named scene object go (main thread).
  void SetReceiver(const std::string& objectName, std::function<void(const std::string&)> receiver);
  void RemoveReceiver(const std::string& objectName);
  /// A file dropped on the window: answers an open pick that waits for one ("error"
  /// with `kNotPngMessage` when it is not a PNG).
  void DropFile(const std::string& path);
  /// The answer to a dropped file that is not a PNG.
  static constexpr const char* kNotPngMessage = "拖入的文件不是 PNG 图片。";
  /// An open pick waits for a file dropped onto the window (no chooser here).
  bool WaitingForDrop() const;
  /// Ends an open pick that waits for a drop with "cancel" (the player gave up).
  void CancelDropWait();
  /// Queues an answer message from any thread.
  void Post(const std::string& objectName, const std::string& message);
  /// Delivers the queued answers on the main thread; ends a drop wait that ran out.
  void BeginFrame() override;
  /// Replaces the desktop chooser (tests); nullptr restores it.
  void SetChooser(Chooser chooser);
  bool Busy() const;

  /// The desktop chooser: zenity with a fixed argument list, started without a shell.
  static Choice RunZenity(bool exporting, std::atomic<int>* childPid);
  /// zenity's path when it is installed, else empty.
  static std::string FindZenity();

 private:
  struct Request {
    bool open = false;
    bool waitingForDrop = false;
    std::string objectName, ticket, exportSource, destination;
    double dropDeadline = 0;
  };
  /// Makes the answer (copying the file) and clears the request; any thread.
  void Complete(const Choice& choice);
  void JoinWorker();

  mutable std::mutex mutex_;  // request_ and queue_
  Request request_;
  std::vector<std::pair<std::string, std::string>> queue_;
  std::map<std::string, std::function<void(const std::string&)>> receivers_;
  Chooser chooser_;
  std::thread worker_;
  std::atomic<int> childPid_{0};
};

}  // namespace engine
