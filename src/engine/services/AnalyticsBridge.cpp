/*
 * Turns each bridge call into a log line and an entry in one process-wide list, ignoring the
 * activity pointer, so null is accepted. The three entry points go through Record; Calls copies
 * the list and ClearCalls empties it, under the same mutex.
 */
#include "engine/services/AnalyticsBridge.h"

#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr Logger kLog{"analytics bridge (local only): "};
std::mutex& CallsMutex() {
  static std::mutex m;
  return m;
}
std::vector<AnalyticsBridge::Call>& CallList() {
  static std::vector<AnalyticsBridge::Call> calls;
  return calls;
}
// The log line is built before args is moved into the list: "setPaused" with true logs
// "setPaused(activity, true)".
void Record(std::string method, std::vector<bool> args) {
  std::string line = method + "(activity";
  for (bool a : args) line += a ? ", true" : ", false";
  line += ")";
  kLog.Info(line);
  std::lock_guard<std::mutex> lock(CallsMutex());
  CallList().push_back({std::move(method), std::move(args)});
}
}  // namespace

void AnalyticsBridge::Initialize(const AndroidActivity*, bool developmentBuild, bool resumed) {
  Record("initialize", {developmentBuild, resumed});
}

void AnalyticsBridge::SetPaused(const AndroidActivity*, bool paused) { Record("setPaused", {paused}); }

void AnalyticsBridge::Finish(const AndroidActivity*) { Record("finish", {}); }

std::vector<AnalyticsBridge::Call> AnalyticsBridge::Calls() {
  std::lock_guard<std::mutex> lock(CallsMutex());
  return CallList();
}

void AnalyticsBridge::ClearCalls() {
  std::lock_guard<std::mutex> lock(CallsMutex());
  CallList().clear();
}

}  // namespace engine
