/*
 * Handles one file request at a time: a chooser on a worker thread or a dropped file supplies the
 * choice, which becomes a queued answer. Start opens the request, Complete copies the file, closes
 * the request and queues the message, and BeginFrame hands queued messages to the receivers. The
 * worker and the main thread share request_ and queue_ under mutex_, while receivers_ and chooser_
 * are used without a lock and must stay on one thread.
 */
#include "engine/services/DocumentPicker.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/services/DocumentAnswer.h"

extern char** environ;

namespace engine {

namespace {

constexpr Logger kLog{"document picker: "};
namespace fs = std::filesystem;

// Judges by content, not by file extension. A missing file or one shorter than eight bytes fails
// the read and counts as no PNG.
bool IsPng(const std::string& path) {
  static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::ifstream in(path, std::ios::binary);
  unsigned char head[8] = {};
  return in.read(reinterpret_cast<char*>(head), 8) && std::memcmp(head, kSig, 8) == 0;
}

// Copies a regular file of at most `maxBytes`; false with a message.
bool CopyFile(const std::string& from, const std::string& to, uint64_t maxBytes, std::string& error) {
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) {
    error = "所选的不是文件：" + from;
    return false;
  }
  uint64_t size = fs::file_size(from, ec);
  // The limit is inclusive: with 8u << 20, a file of exactly 8388608 bytes passes.
  if (ec || size > maxBytes) {
    error = ec ? "无法读取所选文件：" + ec.message() : "所选文件超过 8 MB。";
    return false;
  }
  fs::path target(to);
  // An error here is not reported on its own: copy_file sets ec anew and fails itself if the
  // directory is missing.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  fs::copy_file(from, target, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    error = "无法复制所选文件：" + ec.message();
    return false;
  }
  return true;
}

bool HasWindow() {
  Application* app = Application::Current();
  return app && !app->Headless();
}

}  // namespace

DocumentPicker::DocumentPicker(Engine&) {
  // Dropped files reach whichever engine is current; the handler holds no pointer to us.
  // One handler per application, keyed on its serial: a later one may reuse the address.
  static uint64_t registeredFor = 0;
  Application* app = Application::Current();
  if (app && app->Serial() != registeredFor) {
    registeredFor = app->Serial();
    app->AddEventHandler([](const InputEvent& e) {
      if (e.kind != InputEvent::Kind::FileDropped || e.text.empty()) return;
      if (Engine* eng = Engine::Current())
        if (DocumentPicker* p = eng->FindModule<DocumentPicker>()) p->DropFile(e.text);
    });
  }
}

// The signal comes before the join because a worker inside RunZenity blocks until the dialog ends.
// A chooser given to SetChooser has no pid here, so the join waits for it to return.
DocumentPicker::~DocumentPicker() {
  int pid = childPid_.load();
  if (pid > 0) kill(pid, SIGTERM);
  JoinWorker();
}

// Must run before worker_ is assigned again or destroyed, since a std::thread that is still
// joinable then terminates the process.
void DocumentPicker::JoinWorker() {
  if (worker_.joinable()) worker_.join();
}

// True means only that the request was handed to Start; a busy picker also gives true and reports
// through the answer.
bool DocumentPicker::Open(const AndroidActivity*, const std::string& objectName, const std::string& ticket,
                          const std::string& exportSource, const std::string& destination) {
  Engine* e = Engine::Current();
  if (!e) return false;
  e->GetModule<DocumentPicker>().Start(objectName, ticket, exportSource, destination);
  return true;
}

void DocumentPicker::Start(const std::string& objectName, const std::string& ticket, const std::string& exportSource,
                           const std::string& destination) {
  bool exporting = !exportSource.empty();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The check and the opening of the request share one lock, so two callers cannot both find the
    // picker free. The refused ticket gets its own answer and the open request is unchanged.
    if (request_.open) {
      queue_.emplace_back(objectName, DocumentAnswer{ticket, "error", "请先完成当前文件操作。"}.Message());
      return;
    }
    request_ = Request{true, false, objectName, ticket, exportSource, destination, 0};
  }
  JoinWorker();  // the last request's worker has finished its answer by now
  // The worker gets its own copy, so a later SetChooser does not affect a running request. A set
  // chooser takes precedence over zenity, which is tried only with a window.
  Chooser chooser = chooser_;
  if (!chooser && HasWindow() && !FindZenity().empty())
    chooser = [this](bool exp) { return RunZenity(exp, &childPid_); };
  if (chooser) {
    worker_ = std::thread([this, chooser, exporting] {
      Choice c;
      // An exception that left the thread function would end the process; a std::exception becomes
      // a "Failed" choice instead, so the request still gets its answer.
      try {
        c = chooser(exporting);
      } catch (const std::exception& ex) {
        c = Choice{Choice::Kind::Failed, ex.what()};
      }
      Complete(c);
    });
    return;
  }
  // A running app, with a window or headless under an input script, takes a dropped file.
  if (Application::Current() && !exporting) {
    std::lock_guard<std::mutex> lock(mutex_);
    request_.waitingForDrop = true;
    // With a wait of 120 seconds, a request made at 10.0 expires in the first BeginFrame at 130.0
    // or later.
    request_.dropDeadline = Time::realtimeSinceStartup() + kDropWaitSeconds;
    kLog.Info("no file chooser installed; drop a PNG file onto the window to choose it");
    return;
  }
  // Nothing can be chosen here (no app to drop onto, or an export without a chooser).
  Complete(Choice{Choice::Kind::Cancelled, {}});
}

// Works on a copy of the request so that the lock is not held during file copying. The request
// stays open meanwhile, which makes Start refuse others. With no open request the choice is
// dropped.
void DocumentPicker::Complete(const Choice& choice) {
  Request r;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!request_.open) return;
    r = request_;
  }
  DocumentAnswer a{r.ticket, "cancel", ""};
  if (choice.kind == Choice::Kind::Failed) {
    a.status = "error";
    a.payload = choice.text.empty() ? "文件窗口出错。" : choice.text;
  } else if (choice.kind == Choice::Kind::Chosen) {
    std::string error;
    bool exporting = !r.exportSource.empty();
    // The choice is the target of an export but the source of a pick. Picking /a/x.png with
    // destination /d/y.png copies to /d/y.png and answers "ok" with that path.
    std::string to = exporting ? choice.text : r.destination;
    if (CopyFile(exporting ? r.exportSource : choice.text, to, kMaxFileBytes, error)) {
      a.status = "ok";
      a.payload = to;
    } else {
      a.status = "error";
      a.payload = error;
    }
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // Closing the request and queueing its answer under one lock means that whoever sees Busy turn
  // false finds the answer already queued.
  request_ = Request{};
  queue_.emplace_back(r.objectName, a.Message());
}

// A drop nobody waits for is ignored. The lock ends before Complete, which takes the same
// non-recursive mutex. A wrong file type ends the request instead of leaving it waiting.
void DocumentPicker::DropFile(const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!request_.open || !request_.waitingForDrop) return;
  }
  if (!IsPng(path)) {
    kLog.Info("a dropped file is not a PNG: " + path);
    Complete(Choice{Choice::Kind::Failed, kNotPngMessage});
    return;
  }
  Complete(Choice{Choice::Kind::Chosen, path});
}

bool DocumentPicker::WaitingForDrop() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return request_.open && request_.waitingForDrop;
}

void DocumentPicker::CancelDropWait() {
  if (WaitingForDrop()) Complete(Choice{Choice::Kind::Cancelled, {}});
}

void DocumentPicker::Post(const std::string& objectName, const std::string& message) {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.emplace_back(objectName, message);
}

void DocumentPicker::SetReceiver(const std::string& objectName, std::function<void(const std::string&)> receiver) {
  receivers_[objectName] = std::move(receiver);
}

void DocumentPicker::RemoveReceiver(const std::string& objectName) { receivers_.erase(objectName); }

void DocumentPicker::SetChooser(Chooser chooser) { chooser_ = std::move(chooser); }

bool DocumentPicker::Busy() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return request_.open;
}

// Expiry is handled before the queue is taken, so its "cancel" goes out in this same frame.
// Receivers run without the lock and may call Start or Post; answers queued during delivery wait
// for the next frame.
void DocumentPicker::BeginFrame() {
  bool expired = false;
  std::vector<std::pair<std::string, std::string>> answers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    expired = request_.open && request_.waitingForDrop && Time::realtimeSinceStartup() >= request_.dropDeadline;
  }
  if (expired) Complete(Choice{Choice::Kind::Cancelled, {}});
  {
    std::lock_guard<std::mutex> lock(mutex_);
    answers.swap(queue_);
  }
  for (auto& [name, message] : answers) {
    auto it = receivers_.find(name);
    // Answers without a usable receiver are logged and dropped, not kept for a later one. Calling
    // an empty std::function would throw.
    if (it == receivers_.end() || !it->second) {
      kLog.Info("no receiver named \"" + name + "\" for " + kAnswerMethod);
      continue;
    }
    // Copy: the receiver may replace itself.
    auto receiver = it->second;
    receiver(message);
  }
}

std::string DocumentPicker::FindZenity() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  // After a trailing colon start equals the size; substr then gives an empty entry, which is
  // skipped like any other empty one.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty()) {
      std::string candidate = dir + "/zenity";
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

DocumentPicker::Choice DocumentPicker::RunZenity(bool exporting, std::atomic<int>* childPid) {
  std::string zenity = FindZenity();
  if (zenity.empty()) return {Choice::Kind::Failed, "没有可用的文件窗口。"};
  std::vector<std::string> args = {"zenity", "--file-selection"};
  if (exporting) {
    args.insert(args.end(), {"--save", "--confirm-overwrite", "--title=导出 PNG 图片",
                             "--filename=Veduvez-Person-Sheet.png"});
  } else {
    args.insert(args.end(), {"--title=选择 PNG 图片", "--file-filter=PNG 图片 | *.png *.PNG"});
  }
  // These pointers refer into the strings of args, so args must stay unchanged until posix_spawn
  // returns. The null pointer ends the list.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  // Close-on-exec keeps the pipe's own descriptors out of the child; the copy made by adddup2 onto
  // standard output stays open there.
  if (pipe2(out, O_CLOEXEC) != 0) return {Choice::Kind::Failed, "无法打开系统文件窗口。"};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, zenity.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Our write end must be closed, or the read loop would never see end of file.
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    return {Choice::Kind::Failed, std::string("无法打开系统文件窗口：") + std::strerror(rc)};
  }
  if (childPid) childPid->store(pid);
  std::string chosen;
  char buf[4096];
  for (;;) {
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // The size is tested before appending, so the text can reach 65535 + 4096 = 69631 bytes.
    // Further output is read and discarded, which keeps the child from blocking on a full pipe.
    if (chosen.size() < 65536) chosen.append(buf, static_cast<size_t>(n));
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Zero tells the destructor there is no child to signal; once reaped, the number may go to
  // another process.
  if (childPid) childPid->store(0);
  while (!chosen.empty() && (chosen.back() == '\n' || chosen.back() == '\r')) chosen.pop_back();
  // Exit code 0 with a path is a choice; 0 without one, 1, or death by a signal counts as
  // cancelled. Another code, say 5, is a failure that shows the number.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !chosen.empty()) return {Choice::Kind::Chosen, chosen};
  if (WIFEXITED(status) && (WEXITSTATUS(status) == 1 || WEXITSTATUS(status) == 0)) return {Choice::Kind::Cancelled, {}};
  if (WIFSIGNALED(status)) return {Choice::Kind::Cancelled, {}};
  return {Choice::Kind::Failed, "文件窗口出错（代码 " + std::to_string(WEXITSTATUS(status)) + "）。"};
}

}  // namespace engine
