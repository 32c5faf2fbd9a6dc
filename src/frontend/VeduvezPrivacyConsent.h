#pragma once
// The privacy-policy consent: the packaged policy text, its version (Base64 of
// the SHA-256 of the text) and the stored version the player accepted. A new
// text has a new version, so an earlier consent stops counting.
#include <functional>
#include <string>

/// Consent record; every member is static.
class VeduvezPrivacyConsent {
 public:
  static constexpr const char* ConsentKey = "Veduvez.Privacy.AcceptedPolicy";
  /// Resource path of the policy text (a UTF-8 .txt file under resources/).
  static constexpr const char* PolicyResource = "VeduvezPrivacyPolicy";

  /// The policy text; the empty string when the resource is missing or unreadable.
  static const std::string& PolicyText();
  /// Base64 of the SHA-256 of the text's UTF-8 bytes (44 characters).
  static const std::string& PolicyVersion();
  /// The text is not blank.
  static bool PolicyAvailable();
  /// A consent for the current text is stored.
  static bool HasConsent();
  /// Stores the consent and raises Granted; nothing for a blank text or an existing consent.
  static void Accept();

  /// Handlers run once each time a consent is newly recorded; safe from any thread.
  static int AddGranted(std::function<void()> handler);
  static void RemoveGranted(int id);

  /// Load time: forgets the text, its version and every handler.
  static void ResetStatics();
  /// Uses this text instead of the packaged resource (tests); the version follows it.
  static void SetPolicyTextForTesting(std::string text);
  /// True when the text holds nothing but white space.
  static bool IsBlank(const std::string& text);
};
