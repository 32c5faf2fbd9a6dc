/*
 * Blends colour keys and alpha keys as two separate tracks. The constructor drops non-finite keys,
 * fills an empty track with one default key and sorts by time. Interpolate depends on this, since
 * it reads front() and back() unchecked.
 */
#include "engine/render/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  colors_.clear();
  alphas_.clear();
  for (auto& k : colors)
    if (std::isfinite(k.time)) colors_.push_back({k.color, mathf::Clamp01(k.time)});
  for (auto& k : alphas)
    if (std::isfinite(k.time) && std::isfinite(k.alpha)) alphas_.push_back({k.alpha, mathf::Clamp01(k.time)});
  if (colors_.empty()) colors_.push_back({Color::White(), 0});
  if (alphas_.empty()) alphas_.push_back({1, 0});
  // Stable, so keys sharing a time keep the caller's order, which sets the two sides of a hard
  // step.
  std::stable_sort(colors_.begin(), colors_.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::stable_sort(alphas_.begin(), alphas_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

Gradient Gradient::TwoColors(Color a, Color b) { return Gradient({{a, 0}, {b, 1}}, {{a.a, 0}, {b.a, 1}}); }

namespace {
template <class Key, class Get>
auto Interpolate(const std::vector<Key>& keys, float t, Get get) {
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  // Here t lies strictly between the first and last times, so the search stops inside the list.
  // Keys at 0.25 and 0.75 with t = 0.375 give f = 0.125 / 0.5 = 0.25.
  size_t i = 1;
  while (i < keys.size() && keys[i].time < t) ++i;
  const Key& a = keys[i - 1];
  const Key& b = keys[i];
  float span = b.time - a.time;
  float f = span > 0 ? (t - a.time) / span : 1.0f;
  return get(a) + (get(b) - get(a)) * f;
}
}  // namespace

Color Gradient::Evaluate(float t) const {
  t = std::isfinite(t) ? mathf::Clamp01(t) : 0.0f;
  Color c = Interpolate(colors_, t, [](const GradientColorKey& k) { return Color{k.color.r, k.color.g, k.color.b, 0}; });
  c.a = Interpolate(alphas_, t, [](const GradientAlphaKey& k) { return k.alpha; });
  return c;
}

}  // namespace engine
