/*
 * Ties the consent to the exact policy wording: what is stored is the Base64 form of the text's
 * SHA-256 digest, so any change to the text makes an earlier consent stop counting. The text is
 * loaded on first use and kept with its digest. Accept stores the digest first and then calls the
 * handlers from AddGranted. A blank or unreadable policy cannot be accepted.
 */
#include "frontend/VeduvezPrivacyConsent.h"

#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/services/Base64.h"
#include "engine/services/Sha256.h"
#include "frontend/VeduvezSettings.h"

namespace {
struct ConsentState {
  std::optional<std::string> text;
  std::string version;
};
ConsentState& State() {
  static ConsentState state;
  return state;
}

struct GrantedHandlers {
  std::mutex lock;
  std::vector<std::pair<int, std::function<void()>>> list;
  int next = 0;
};
GrantedHandlers& Handlers() {
  static GrantedHandlers handlers;
  return handlers;
}

// The policy is a few pages; anything far larger is not ours.
constexpr uint64_t kMaxPolicyBytes = 1u << 20;

void SetText(std::string text) {
  ConsentState& s = State();
  // The digest is taken before the text is moved away, and both are set here together so that the
  // version always belongs to the kept text.
  const engine::Sha256::Digest digest = engine::Sha256::Of(text);
  s.version = engine::Base64::Encode(digest.data(), digest.size());
  s.text = std::move(text);
}
}  // namespace

bool VeduvezPrivacyConsent::IsBlank(const std::string& text) {
  for (unsigned char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return false;
  return true;
}

const std::string& VeduvezPrivacyConsent::PolicyText() {
  ConsentState& s = State();
  if (!s.text) {
    std::string text;
    const engine::FileResult read =
        engine::Files::ReadText(engine::Files::ResourceFile(PolicyResource, ".txt"), text, kMaxPolicyBytes);
    // A failed read is kept as an empty text, so the policy counts as unavailable and the file is
    // not read again until ResetStatics.
    SetText(read.ok ? std::move(text) : std::string());
  }
  return *s.text;
}

const std::string& VeduvezPrivacyConsent::PolicyVersion() {
  // Called for its effect: the version is filled in only when the text is loaded.
  PolicyText();
  return State().version;
}

bool VeduvezPrivacyConsent::PolicyAvailable() { return !IsBlank(PolicyText()); }

bool VeduvezPrivacyConsent::HasConsent() {
  if (!PolicyAvailable()) return false;
  return engine::Settings::GetString(ConsentKey, "") == PolicyVersion();
}

void VeduvezPrivacyConsent::Accept() {
  if (!PolicyAvailable() || HasConsent()) return;
  // The setting must be in place before the handlers run, because they may ask HasConsent again,
  // as the analytics component does.
  engine::Settings::SetString(ConsentKey, PolicyVersion());
  // Held in memory for this run; a write that failed is tried again by the settings keeper.
  if (!engine::Settings::Save()) VeduvezSettings::RetryLater();
  std::vector<std::function<void()>> handlers;
  {
    GrantedHandlers& h = Handlers();
    std::lock_guard<std::mutex> guard(h.lock);
    // Handlers are copied under the lock and called after it is released, so one may add or remove
    // handlers without deadlocking on the mutex.
    for (auto& entry : h.list) handlers.push_back(entry.second);
  }
  for (auto& handler : handlers)
    if (handler) handler();
}

int VeduvezPrivacyConsent::AddGranted(std::function<void()> handler) {
  GrantedHandlers& h = Handlers();
  std::lock_guard<std::mutex> guard(h.lock);
  h.list.emplace_back(++h.next, std::move(handler));
  return h.next;
}

// An unknown or already removed id changes nothing.
void VeduvezPrivacyConsent::RemoveGranted(int id) {
  GrantedHandlers& h = Handlers();
  std::lock_guard<std::mutex> guard(h.lock);
  std::erase_if(h.list, [id](const auto& entry) { return entry.first == id; });
}

void VeduvezPrivacyConsent::ResetStatics() {
  State() = ConsentState{};
  GrantedHandlers& h = Handlers();
  std::lock_guard<std::mutex> guard(h.lock);
  // The id counter is left running, so an id handed out before the reset cannot remove a handler
  // added after it.
  h.list.clear();
}

void VeduvezPrivacyConsent::SetPolicyTextForTesting(std::string text) { SetText(std::move(text)); }
