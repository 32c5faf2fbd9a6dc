/*
 * Runs one system file dialog at a time and gives its outcome to the caller's callback. Pick and
 * Export both go through Request, which creates the service component on first use, issues a
 * ticket, prepares a staging folder and opens the picker. Answers are only queued when they
 * arrive; Update matches them to the ticket and also enforces the deadline. Finish closes the
 * request, runs the callback and then deletes the staging folder. A set completion_ is what marks
 * a request as open.
 */
#include "workshop/VeduvezWorkshopFiles.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/services/AndroidActivity.h"
#include "engine/services/DocumentAnswer.h"
#include "engine/services/DocumentPicker.h"
#include "engine/services/Guid.h"

namespace {

engine::Ref<VeduvezWorkshopFiles>& TheInstance() {
  static engine::Ref<VeduvezWorkshopFiles> instance;
  return instance;
}

VeduvezWorkshopFiles::Result Failure(const std::string& message) {
  VeduvezWorkshopFiles::Result r;
  r.Error = message;
  return r;
}

}  // namespace

VeduvezWorkshopFiles* VeduvezWorkshopFiles::Instance() { return TheInstance().Get(); }

bool VeduvezWorkshopFiles::Busy() {
  VeduvezWorkshopFiles* files = Instance();
  return files && files->completion_ != nullptr;
}

bool VeduvezWorkshopFiles::WaitingForDrop() {
  engine::Engine* eng = engine::Engine::Current();
  engine::DocumentPicker* picker = eng ? eng->FindModule<engine::DocumentPicker>() : nullptr;
  return Busy() && picker && picker->WaitingForDrop();
}

void VeduvezWorkshopFiles::CancelDropWait() {
  engine::Engine* eng = engine::Engine::Current();
  if (engine::DocumentPicker* picker = eng ? eng->FindModule<engine::DocumentPicker>() : nullptr;
      picker && Busy())
    picker->CancelDropWait();
}

void VeduvezWorkshopFiles::Pick(Callback callback) { Request(nullptr, std::move(callback)); }

void VeduvezWorkshopFiles::Export(const std::vector<uint8_t>& png, Callback callback) {
  Request(&png, std::move(callback));
}

// An empty callback makes the call a no-op. Refusals and opening errors reach the callback before
// this function returns; later outcomes come from Update.
void VeduvezWorkshopFiles::Request(const std::vector<uint8_t>* png, Callback callback) {
  if (!callback) return;
  if (Busy()) {
    callback(Failure("请先完成当前文件操作。"));
    return;
  }
  engine::Engine* eng = engine::Engine::Current();
  if (!Instance()) {
    if (!eng) {
      callback(Failure("无法打开系统文件窗口：游戏尚未启动。"));
      return;
    }
    engine::SceneObject* obj = engine::SceneObject::Create(ObjectName);
    TheInstance() = obj->AddComponent<VeduvezWorkshopFiles>();
    engine::KeepAcrossScreens(obj);
    engine::Ref<VeduvezWorkshopFiles> self = TheInstance();
    // The receiver asks the reference again for each message, so an answer that finds no component
    // is dropped.
    eng->GetModule<engine::DocumentPicker>().SetReceiver(ObjectName, [self](const std::string& message) {
      if (VeduvezWorkshopFiles* files = self.Get()) files->OnFileResult(message);
    });
  }
  VeduvezWorkshopFiles* files = Instance();
  // Set before anything can fail, so that every later error can go through Finish, which reports
  // it and removes the staging folder.
  files->completion_ = std::move(callback);
  files->ticket_ = engine::Guid::New().ToString();
  files->deadline_ = engine::Time::realtimeSinceStartup() + AnswerTimeoutSeconds;
  std::string error;
  // The ticket is our own 32 hex digits: the staging folder stays under the cache folder.
  const std::filesystem::path staging = engine::Files::CacheFolder() / "WorkshopFiles" / files->ticket_;
  files->staging_ = staging.string();
  if (auto r = engine::Files::CreateFolder(staging); !r) {
    error = r.error;
  } else if (png) {
    // Stays empty for a pick; Update uses that to tell a pick from an export.
    files->exportSource_ = (staging / ExportFile).string();
    if (auto w = engine::Files::WriteAtomic(staging / ExportFile, *png); !w) error = w.error;
  }
  if (error.empty() && !engine::DocumentPicker::Open(engine::AndroidActivity::Current(), ObjectName, files->ticket_,
                                                     files->exportSource_, (staging / IncomingFile).string()))
    error = "文件窗口不可用。";
  if (!error.empty()) files->Finish(Failure("无法打开系统文件窗口：" + error));
}

void VeduvezWorkshopFiles::OnFileResult(const std::string& message) {
  std::lock_guard<std::mutex> lock(mutex_);
  results_.push_back(message);
}

void VeduvezWorkshopFiles::Update() {
  std::deque<std::string> waiting;
  {
    // The lock covers only the swap, so callbacks run without it and another thread can queue an
    // answer meanwhile.
    std::lock_guard<std::mutex> lock(mutex_);
    waiting.swap(results_);
  }
  for (const std::string& message : waiting) {
    engine::DocumentAnswer answer;
    // Skips answers that are malformed, belong to an earlier ticket or come while idle. A second
    // answer to the same request ends here too, because Finish has already cleared the ticket.
    if (!completion_ || !engine::DocumentAnswer::Parse(message, answer) || answer.ticket != ticket_) continue;
    Result r;
    r.Succeeded = answer.status == "ok";
    r.Cancelled = answer.status == "cancel";
    // The picked file is always the staging copy this request named, whatever path the answer carries.
    if (r.Succeeded) r.Path = exportSource_.empty() ? (std::filesystem::path(staging_) / IncomingFile).string() : answer.payload;
    if (answer.status == "error") r.Error = answer.payload;
    Finish(r);
  }
  // Checked after the queue, so an answer that is already waiting wins over the timeout.
  if (completion_ && engine::Time::realtimeSinceStartup() >= deadline_)
    Finish(Failure("无法打开系统文件窗口：文件窗口没有回应。"));
}

void VeduvezWorkshopFiles::Finish(const Result& result) {
  // The request's state is moved out and cleared before the callback runs, so the callback may
  // start the next Pick or Export. From then on only locals are used, which keeps the new
  // request's folder untouched.
  Callback callback = std::move(completion_);
  const std::string staging = staging_;
  completion_ = nullptr;
  ticket_.clear();
  staging_.clear();
  exportSource_.clear();
  if (callback) callback(result);
  // Deleted only after the callback, which may still be reading the picked file from this folder.
  if (!staging.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(staging, ec);
  }
}

void VeduvezWorkshopFiles::OnDestroy() {
  // Only the registered instance unregisters itself; the next Request then creates a new one.
  if (TheInstance().Get() == this) {
    TheInstance() = nullptr;
    if (engine::Engine* eng = engine::Engine::Current())
      if (auto* picker = eng->FindModule<engine::DocumentPicker>()) picker->RemoveReceiver(ObjectName);
  }
  completion_ = nullptr;  // an open request is dropped without its callback
  if (!staging_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(staging_, ec);
  }
}
