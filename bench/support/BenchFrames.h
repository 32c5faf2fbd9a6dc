#pragma once
// What the whole-screen benchmarks time per frame: the wall clock, the render
// module's stages, the processor time of every thread, and the frame's window
// on the monotonic clock (so `perf record -k CLOCK_MONOTONIC` can be cut to a
// slow frame with `perf report --time A,B`). Also which renderers cover the
// most device pixels.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"

namespace bench_frames {

/// Processor time of the whole process so far: on a shared machine it moves less with the load than the wall clock.
inline double ProcessorMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}

/// Seconds on the clock perf's -k CLOCK_MONOTONIC stamps its samples with.
inline double MonotonicSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

/// One timed frame and its render stages, in milliseconds.
struct Sample {
  double total = 0, build = 0, raster = 0, upload = 0;
  double cpu = 0;               ///< processor time of every thread of the process
  double from = 0, to = 0;      ///< the frame's window on the monotonic clock, in seconds
  double Step() const { return total - build - raster - upload; }
};

/// Times one frame: `run` steps and draws it; the stages are the render module's own.
template <class Run>
Sample Time(const engine::RenderModule& render, Run&& run) {
  Sample s;
  const double cpu0 = ProcessorMs();
  s.from = MonotonicSeconds();
  const auto start = std::chrono::steady_clock::now();
  run();
  s.total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  s.to = MonotonicSeconds();
  s.cpu = ProcessorMs() - cpu0;
  const engine::RenderStats& st = render.LastStats();
  s.build = st.buildMs;
  s.raster = st.rasterMs;
  s.upload = st.uploadMs;
  return s;
}

struct Summary {
  Sample mean, worst;
};

inline Summary Summarise(const std::vector<Sample>& samples) {
  Summary s;
  for (const Sample& f : samples) {
    s.mean.total += f.total;
    s.mean.build += f.build;
    s.mean.raster += f.raster;
    s.mean.upload += f.upload;
    s.mean.cpu += f.cpu;
    if (f.total > s.worst.total) s.worst = f;
  }
  if (!samples.empty()) {
    const double n = static_cast<double>(samples.size());
    s.mean = {s.mean.total / n, s.mean.build / n, s.mean.raster / n, s.mean.upload / n, s.mean.cpu / n, 0, 0};
  }
  return s;
}

/// "NAME: WHAT: total = step, draw-list build, rasterise, upload; processor time".
inline void PrintStages(const char* name, const char* what, const Sample& f) {
  std::printf("%s: %s: %.2f ms = step (input, controllers, physics, tasks, UI) %.2f, draw-list build %.2f, "
              "rasterise %.2f, upload %.2f; processor time %.2f\n",
              name, what, f.total, f.Step(), f.build, f.raster, f.upload, f.cpu);
}

/// The `count` slowest frames, each with its stages and its monotonic window; `label` names frame i.
template <class Label>
void PrintSlowest(const char* name, const std::vector<Sample>& frames, size_t count, Label&& label) {
  std::vector<size_t> order(frames.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return frames[a].total > frames[b].total; });
  for (size_t k = 0; k < count && k < order.size(); ++k) {
    const Sample& f = frames[order[k]];
    std::printf("%s: slow frame %zu (%s): %.2f ms (step %.2f, draw-list build %.2f, rasterise %.2f; processor "
                "time %.2f; monotonic %.6f,%.6f)\n",
                name, order[k], std::string(label(order[k])).c_str(), f.total, f.Step(), f.build, f.raster, f.cpu,
                f.from, f.to);
  }
}

/// Device pixels each visible renderer covers this frame (its triangles' areas
/// within the view), keyed by the renderer's object and its parent.
using Areas = std::map<std::string, double>;

inline Areas CoveredPixels(int width, int height) {
  Areas areas;
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return areas;
  engine::DrawList list;
  list.SetTransform(camera->WorldToDevice());
  list.SetView(width, height);
  const double w = width, h = height;
  for (engine::Renderer* r : engine::Renderer::All()) {
    if (!r->IsVisible()) continue;
    list.Clear();
    r->BuildDrawItems(list);
    const auto& v = list.Vertices();
    const auto& idx = list.Indices();
    double area = 0;
    for (const auto& item : list.Items())
      for (uint32_t k = 0; k + 2 < item.indexCount; k += 3) {
        const engine::DrawVertex& a = v[item.firstVertex + idx[item.firstIndex + k]];
        const engine::DrawVertex& b = v[item.firstVertex + idx[item.firstIndex + k + 1]];
        const engine::DrawVertex& c = v[item.firstVertex + idx[item.firstIndex + k + 2]];
        const double full = 0.5 * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        const double x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
        const double y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
        const double box = (x1 - x0) * (y1 - y0);
        const double inside =
            std::max(0.0, std::min(x1, w) - std::max(x0, 0.0)) * std::max(0.0, std::min(y1, h) - std::max(y0, 0.0));
        area += box > 0 ? full * inside / box : 0;
      }
    if (area <= 0) continue;
    const engine::SceneObject& o = r->Owner();
    std::string key = o.Parent() ? o.Parent()->Name() + "/" + o.Name() : o.Name();
    areas[key + " [" + r->TypeName() + " " + std::to_string(r->SortingLayer()) + "/" +
          std::to_string(r->SortingOrder()) + "]"] += area;
  }
  return areas;
}

inline void PrintAreas(const char* name, const char* what, const Areas& areas, double frames) {
  std::vector<std::pair<double, std::string>> top;
  double total = 0;
  for (const auto& [k, a] : areas) {
    top.push_back({a / frames, k});
    total += a / frames;
  }
  std::sort(top.rbegin(), top.rend());
  std::printf("%s: %s: %.0f device pixels covered\n", name, what, total);
  for (size_t i = 0; i < top.size() && i < 25; ++i) std::printf("%s:   %9.0f  %s\n", name, top[i].first, top[i].second.c_str());
}

}  // namespace bench_frames
