#include "common/VeduvezBody.h"

#include "engine/core/Time.h"

VeduvezBody::~VeduvezBody() {
  if (isBeingDragged_) --dragged_;
}

void VeduvezBody::Configure(std::shared_ptr<const PartList> parts, int32_t primary,
                            engine::Ref<VeduvezVonnelPerson> person) {
  parts_ = parts ? std::move(parts) : std::make_shared<const PartList>();
  ++listChanges_;
  primary_ = primary >= 0 && primary < static_cast<int32_t>(parts_->size()) ? (*parts_)[primary] : engine::Ref<VeduvezPart>();
  person_ = std::move(person);
}

void VeduvezBody::AddPart(engine::Ref<VeduvezPart> part) {
  auto next = std::make_shared<PartList>(*parts_);
  next->push_back(std::move(part));
  parts_ = std::move(next);
  ++listChanges_;
}

// The mark is a float taken from the clock, so the clock is read as a float too: a mark set to
// "now" must not read as later than now.
bool VeduvezBody::IsBlinded() const { return static_cast<float>(engine::Time::time()) < blindedUntil_; }
