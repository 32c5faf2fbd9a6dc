/*
 * Scrolls a content rectangle behind a viewport by drag, wheel, scrollbar or direct call, and
 * keeps the scrollbars in step. Positions are compared in the viewport's local units: UpdateBounds
 * measures both rectangles and CalculateOffset tells how far the content must move to cover the
 * view again. CalculateOffset reads the cached bounds, so UpdateBounds has to run first whenever
 * layout or content has moved. The input handlers move the content at once; LateUpdate then adds
 * spring-back and inertia, samples the drag velocity, and reports a change by comparing with the
 * values stored by UpdatePrevData.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/render/SmoothDamp.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiAxis.h"
#include "engine/ui/UiModule.h"

namespace engine {

namespace {
float& At(Vec2& v, int axis) { return ui_axis::Ref(v, axis); }

// Resistance of an elastic edge: the result keeps the sign of `over`, grows ever more slowly and
// stays below viewSize. With over 100 and viewSize 200 the ratio is 0.275, so the result is (1 - 1
// / 1.275) * 200, about 43.
float RubberDelta(float over, float viewSize) {
  if (!(viewSize > 0)) return 0;
  return (1 - 1 / ((std::fabs(over) * 0.55f / viewSize) + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollView::Content() const { return content_.Get(); }
void ScrollView::SetContent(RectTransform* c) { content_.Reset(c); }
// Without an explicit viewport the view's own rectangle serves as one.
RectTransform* ScrollView::Viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return OwnerPtr() ? Owner().GetComponent<RectTransform>() : nullptr;
}
void ScrollView::SetViewport(RectTransform* v) { viewport_.Reset(v); }
Scrollbar* ScrollView::HorizontalScrollbar() const { return hbar_.Get(); }
Scrollbar* ScrollView::VerticalScrollbar() const { return vbar_.Get(); }

void ScrollView::SetHorizontalScrollbar(Scrollbar* s) {
  // The stored id belongs to the old bar, so it must be used before AddListener overwrites it;
  // otherwise the old bar would go on moving the content.
  if (Scrollbar* old = hbar_.Get()) old->OnValueChanged().RemoveListener(hbarListener_);
  hbar_.Reset(s);
  if (s) hbarListener_ = s->OnValueChanged().AddListener([this](float v) { SetNormalizedAxis(v, 0); });
  // The bar shows this view's position from now on.
  hasPrev_ = false;
  if (content_.Get()) UpdateScrollbars(CalculateOffset({}));
}

void ScrollView::SetVerticalScrollbar(Scrollbar* s) {
  if (Scrollbar* old = vbar_.Get()) old->OnValueChanged().RemoveListener(vbarListener_);
  vbar_.Reset(s);
  if (s) vbarListener_ = s->OnValueChanged().AddListener([this](float v) { SetNormalizedAxis(v, 1); });
  // The bar shows this view's position from now on.
  hasPrev_ = false;
  if (content_.Get()) UpdateScrollbars(CalculateOffset({}));
}

// With no previous data the next LateUpdate refreshes the bars but does not raise onValueChanged_.
void ScrollView::OnEnable() { hasPrev_ = false; }
// Drops the drag and the speed, so enabling the view again does not resume either.
void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollView::UpdateBounds() {
  RectTransform* view = Viewport();
  RectTransform* content = content_.Get();
  // Cleared first, so a missing viewport or content leaves zero bounds and not those of an earlier
  // call.
  viewMin_ = viewMax_ = contentMin_ = contentMax_ = {};
  if (!view) return;
  Rect vr = view->GetRect();
  viewMin_ = {vr.xMin(), vr.yMin()};
  viewMax_ = {vr.xMax(), vr.yMax()};
  if (!content) return;
  Vec2 c[4];
  // The corners go through world space because the content may be scaled, rotated or nested
  // deeper; the bounds are the box around all four.
  content->GetWorldCorners(c);
  Affine2 toView = view->Owner().WorldToLocal();
  Vec2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, mx = -mn;
  for (Vec2 p : c) {
    Vec2 q = toView.Apply(p);
    mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
    mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
  }
  // Content smaller than the view is treated as view-sized, placed by its pivot.
  Vec2 size = mx - mn, center = (mn + mx) * 0.5f, viewSize = viewMax_ - viewMin_;
  Vec2 pivot = content->Pivot();
  for (int a = 0; a < 2; ++a) {
    float excess = At(viewSize, a) - At(size, a);
    if (excess > 0) {
      // Keeps the content's pivot edge in place while the box grows. With size 60, view 100 and
      // pivot 1 the excess is 40, so the centre drops by 20 and the top edge stays where it was.
      At(center, a) -= excess * (At(pivot, a) - 0.5f);
      At(size, a) = At(viewSize, a);
    }
  }
  contentMin_ = center - size * 0.5f;
  contentMax_ = center + size * 0.5f;
}

// Returns the correction needed if the content were first moved by `delta`, zero on an axis that
// is locked or has no gap. With the view at 0..100 and content at 10..210, minOffset is -10 and
// the content must go back by 10. Gaps up to 0.001 are ignored as rounding.
Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == ScrollMovement::Unrestricted) return offset;
  Vec2 mn = contentMin_ + delta, mx = contentMax_ + delta;
  if (horizontal) {
    float maxOffset = viewMax_.x - mx.x, minOffset = viewMin_.x - mn.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    float maxOffset = viewMax_.y - mx.y, minOffset = viewMin_.y - mn.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

void ScrollView::SetContentAnchoredPosition(Vec2 p) {
  RectTransform* content = content_.Get();
  if (!content || !p.IsFinite()) return;
  Vec2 cur = content->AnchoredPosition();
  // A locked axis keeps its current position whatever the caller asks for.
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p == cur) return;
  content->SetAnchoredPosition(p);
  UpdateBounds();
}

Vec2 ScrollView::NormalizedPosition() {
  if (UiModule* m = UiModule::Current()) m->EnsureLayout();
  UpdateBounds();
  Vec2 out;
  for (int a = 0; a < 2; ++a) {
    float cs = At(contentMax_, a) - At(contentMin_, a), vs = At(viewMax_, a) - At(viewMin_, a);
    // Nothing to scroll on this axis, so there is no range to divide by and the answer is one of
    // the two ends.
    if (cs <= vs + 1e-4f)
      At(out, a) = At(viewMin_, a) > At(contentMin_, a) ? 1.0f : 0.0f;
    else
      At(out, a) = (At(viewMin_, a) - At(contentMin_, a)) / (cs - vs);
  }
  return out;
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
  SetNormalizedAxis(p.x, 0);
  SetNormalizedAxis(p.y, 1);
}

void ScrollView::SetNormalizedAxis(float v, int axis) {
  RectTransform* content = content_.Get();
  if (!content || !std::isfinite(v)) return;
  if (UiModule* m = UiModule::Current()) m->EnsureLayout();
  UpdateBounds();
  float cs = At(contentMax_, axis) - At(contentMin_, axis), vs = At(viewMax_, axis) - At(viewMin_, axis);
  float hidden = cs - vs;
  // Inverse of NormalizedPosition: 0.25 with 200 hidden puts the content's lower edge 50 below the
  // view's. Values outside 0..1 are not clamped and move the content past its edge.
  float minPos = At(viewMin_, axis) - v * hidden;
  float move = minPos - At(contentMin_, axis);
  Vec2 pos = content->AnchoredPosition();
  if (std::fabs(move) > 0.01f) {
    At(pos, axis) += move;
    content->SetAnchoredPosition(pos);
    // Otherwise inertia would carry the content away from the position just set.
    At(velocity_, axis) = 0;
    UpdateBounds();
  }
}

void ScrollView::UpdateScrollbars(Vec2 offset) {
  // Comes first because it also brings layout and bounds up to date for the sizes below.
  Vec2 n = NormalizedPosition();
  Vec2 cs = contentMax_ - contentMin_, vs = viewMax_ - viewMin_;
  if (Scrollbar* h = hbar_.Get()) {
    // The handle shows the visible fraction and shrinks on overshoot: view 100 over content 300
    // gives 0.33, but 0.2 when pulled 40 past the edge.
    h->SetSize(cs.x > 0 ? mathf::Clamp01((vs.x - std::fabs(offset.x)) / cs.x) : 1.0f);
    // A notifying write would come back through the bar's listener into SetNormalizedAxis.
    h->SetValueWithoutNotify(n.x);
  }
  if (Scrollbar* v = vbar_.Get()) {
    v->SetSize(cs.y > 0 ? mathf::Clamp01((vs.y - std::fabs(offset.y)) / cs.y) : 1.0f);
    v->SetValueWithoutNotify(n.y);
  }
}

void ScrollView::UpdatePrevData() {
  prevPosition_ = content_.Get() ? content_->AnchoredPosition() : Vec2{};
  prevViewMin_ = viewMin_;
  prevViewMax_ = viewMax_;
  prevContentMin_ = contentMin_;
  prevContentMax_ = contentMax_;
  hasPrev_ = true;
}

void ScrollView::LateUpdate() {
  RectTransform* content = content_.Get();
  if (!content) return;
  if (UiModule* m = UiModule::Current()) m->EnsureLayout();
  UpdateBounds();
  // Unscaled time keeps the view moving while game time is slowed or paused.
  float dt = Time::unscaledDeltaTime();
  Vec2 offset = CalculateOffset({});
  if (!dragging_ && (offset.SqrLength() > 0 || velocity_.SqrLength() > 0)) {
    Vec2 pos = content->AnchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if (movementType == ScrollMovement::Elastic && At(offset, a) != 0) {
        float speed = At(velocity_, a);
        // After a wheel step the spring gets three times the smoothing time, so it pulls back more
        // gently.
        float smooth = scrolling_ ? elasticity * 3 : elasticity;
        At(pos, a) = SmoothDamp(At(pos, a), At(pos, a) + At(offset, a), speed, smooth, std::max(dt, 1e-4f));
        if (std::fabs(speed) < 1) speed = 0;
        At(velocity_, a) = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of frame rate: two steps of 0.5 s
        // slow it as much as one of 1 s.
        At(velocity_, a) *= std::pow(decelerationRate, dt);
        if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
        At(pos, a) += At(velocity_, a) * dt;
      } else {
        At(velocity_, a) = 0;
      }
    }
    if (movementType == ScrollMovement::Clamped) {
      // Tests the proposed position, not the current one, so the overshoot is removed before it is
      // written.
      offset = CalculateOffset(pos - content->AnchoredPosition());
      pos += offset;
    }
    SetContentAnchoredPosition(pos);
  }
  if (dragging_ && inertia && dt > 0) {
    // Needs the position stored at the last update, so it must run before UpdatePrevData. The
    // blend smooths jitter: at dt 0.02 the velocity moves a fifth of the way to the new sample.
    Vec2 v = (content->AnchoredPosition() - prevPosition_) / dt;
    velocity_ = Vec2::Lerp(velocity_, v, dt * 10);
  }
  if (!hasPrev_ || viewMin_ != prevViewMin_ || viewMax_ != prevViewMax_ || contentMin_ != prevContentMin_ ||
      contentMax_ != prevContentMax_ || content->AnchoredPosition() != prevPosition_) {
    UpdateScrollbars(offset);
    if (hasPrev_) onValueChanged_.Invoke(NormalizedPosition());
    UpdatePrevData();
  }
  // Lasts for one update only; OnScroll sets it again with the next wheel step.
  scrolling_ = false;
}

void ScrollView::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  velocity_ = {};
}

void ScrollView::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !content_.Get()) return;
  RectTransform* view = Viewport();
  if (!view) return;
  UpdateBounds();
  Vec2 local;
  if (!view->ScreenPointToLocalPoint(e.position, local)) return;
  // The start point is kept in viewport units, which do not shift as the content moves under the
  // pointer.
  pointerStart_ = local;
  contentStart_ = content_->AnchoredPosition();
  dragging_ = true;
}

void ScrollView::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerButton::Left || !IsActiveAndEnabled()) return;
  RectTransform* view = Viewport();
  RectTransform* content = content_.Get();
  if (!view || !content) return;
  Vec2 local;
  if (!view->ScreenPointToLocalPoint(e.position, local)) return;
  UpdateBounds();
  // Measured from the start of the drag and not from the last event, so the pull at an elastic
  // edge does not build up from one event to the next.
  Vec2 pos = contentStart_ + (local - pointerStart_);
  // The cached bounds describe the content where it is now, so the offset takes the difference
  // from there.
  Vec2 offset = CalculateOffset(pos - content->AnchoredPosition());
  pos += offset;
  if (movementType == ScrollMovement::Elastic) {
    Vec2 vs = viewMax_ - viewMin_;
    // The content is already back at its edge here; this lets it out again by the damped amount,
    // so a pull of 100 on a view of 200 shows about 43.
    if (offset.x != 0) pos.x -= RubberDelta(offset.x, vs.x);
    if (offset.y != 0) pos.y -= RubberDelta(offset.y, vs.y);
  }
  SetContentAnchoredPosition(pos);
}

void ScrollView::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  dragging_ = false;
}

void ScrollView::OnScroll(PointerEventData& e) {
  RectTransform* content = content_.Get();
  if (!IsActiveAndEnabled() || !content) return;
  if (UiModule* m = UiModule::Current()) m->EnsureLayout();
  UpdateBounds();
  // The wheel turned away from the user shows earlier content: the content moves down.
  Vec2 delta = e.scrollDelta;
  delta.y = -delta.y;
  if (vertical && !horizontal) {
    // A view that scrolls one way takes the stronger wheel axis: (3, -1) on a vertical view
    // becomes (0, 3).
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  if (e.IsScrolling()) scrolling_ = true;
  Vec2 pos = content->AnchoredPosition() + delta * scrollSensitivity;
  // An elastic view may overshoot here and is brought back by LateUpdate.
  if (movementType == ScrollMovement::Clamped) pos += CalculateOffset(pos - content->AnchoredPosition());
  SetContentAnchoredPosition(pos);
  UpdateBounds();
}

}  // namespace engine
