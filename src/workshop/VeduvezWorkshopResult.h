#pragma once
// Workshop operations fail as values: the Chinese message the player is shown.
#include <optional>
#include <string>
#include <utility>

/// Outcome of a workshop operation without a value: ok, or the message of what went wrong.
struct VeduvezWorkshopStatus {
  std::string Error;  ///< empty when ok
  bool Ok() const { return Error.empty(); }
  static VeduvezWorkshopStatus Success() { return {}; }
  static VeduvezWorkshopStatus Fail(std::string message) { return {std::move(message)}; }
};

/// Outcome of a workshop operation: a value, or the message of what went wrong.
template <class T>
struct VeduvezWorkshopResult {
  std::optional<T> Value;
  std::string Error;
  bool Ok() const { return Value.has_value(); }
  static VeduvezWorkshopResult Success(T value) { return {std::move(value), {}}; }
  static VeduvezWorkshopResult Fail(std::string message) { return {std::nullopt, std::move(message)}; }
};
