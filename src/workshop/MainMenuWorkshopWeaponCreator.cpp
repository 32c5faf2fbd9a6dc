// The weapon creator of the workshop overlay: a template gun with the player's
// picture, three draggable anchors, size, damage and rate.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/render/Release.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "frontend/FrontEndUi.h"
#include "workshop/MainMenuWorkshopPanel.h"
#include "workshop/VeduvezWorkshopLibrary.h"
#include "workshop/VeduvezWorkshopWeapon.h"
#include "world/VeduvezObjectCatalog.h"

using engine::RectTransform;
using engine::Vec2;
using frontend_ui::Hex;
using frontend_ui::Rgba;
using Surface = MainMenuWorkshopGraphic::Surface;
using Panel_ = MainMenuWorkshopPanel;
using Weapon = VeduvezWorkshopWeapon;

namespace {

// The index is shared by the anchor buttons, markers and captions: 0 muzzle, 1 grip, 2 support.
// Any value other than 0 and 1 gets Mint.
uint32_t AnchorColour(int i) { return i == 0 ? Panel_::Coral : i == 1 ? Panel_::Gold : Panel_::Mint; }

std::string Format(const char* format, float v) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, format, static_cast<double>(v));
  return buffer;
}

// "0.##": up to two decimals, no trailing zeros.
std::string UpToTwoDecimals(float v) {
  // Printing two decimals first guarantees a dot, where the stripping of zeros stops: 2.50 becomes
  // 2.5, and 10.00 becomes 10, not 1.
  std::string s = Format("%.2f", v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

float Hundredths(float v) { return std::nearbyint(v * 100) / 100; }
}  // namespace

/// Forwards the pointer events of the weapon preview and its anchor markers to the workshop.
class MainMenuWorkshopAnchorPointer : public engine::Component,
                                      public engine::PointerDownHandler,
                                      public engine::PointerUpHandler,
                                      public engine::InitializePotentialDragHandler,
                                      public engine::DragHandler,
                                      public engine::EndDragHandler {
 public:
  const char* TypeName() const override { return "MainMenuWorkshopAnchorPointer"; }
  engine::Ref<MainMenuWorkshopPanel> panel;
  // -1 stands for the picture itself, 0 to 2 for one of the markers; PressWeaponAnchor treats the
  // two cases differently.
  int index = -1;
  void OnPointerDown(engine::PointerEventData& e) override {
    if (auto* p = panel.Get()) p->PressWeaponAnchor(index, e.pointerId, e.button == engine::PointerButton::Left, e.position);
  }
  // Without the threshold a drag starts with the first small movement, so an anchor can be nudged
  // slightly.
  void OnInitializePotentialDrag(engine::PointerEventData& e) override { e.useDragThreshold = false; }
  void OnDrag(engine::PointerEventData& e) override {
    if (auto* p = panel.Get()) p->MoveWeaponAnchorTo(e.pointerId, e.position);
  }
  void OnPointerUp(engine::PointerEventData& e) override {
    if (auto* p = panel.Get()) p->ReleaseWeaponAnchor(e.pointerId);
  }
  // A drag can end with both a pointer up and an end drag. The second release finds no matching
  // pointer id and changes nothing.
  void OnEndDrag(engine::PointerEventData& e) override {
    if (auto* p = panel.Get()) p->ReleaseWeaponAnchor(e.pointerId);
  }
};

// Creates the objects but leaves positions, slider values and several texts unset;
// RefreshWeaponCreator and LayoutWeaponCreator fill them in. Both panels are hidden at the end.
void Panel_::BuildWeaponCreator() {
  RectTransform* creator = creator_.Get();
  RectTransform* stage = Panel("Weapon Preview Stage", creator, Surface::AssemblyStage);
  weaponStage_ = stage;
  weaponHeading_ = Label("Weapon Heading", "武器预览", stage, 22, Paper);
  RectTransform* well = Rect("Weapon Artwork Well", stage);
  well->Owner().AddComponent<engine::RectMask>();
  weaponWell_ = well;
  RectTransform* art = Rect("Weapon Artwork", well);
  weaponImage_ = art->Owner().AddComponent<engine::RawImage>();
  // Needs weaponStage_ and weaponImage_ to be set already, because the buttons hang on the stage
  // and the markers on the picture.
  BuildWeaponAnchors();
  weaponHint_ = Label("Weapon Image Hint", "", stage, 12, Muted);
  weaponUpload_ = CreatorAction("Upload Weapon Image", "更换武器图片", [this] { ChooseObjectImage(); }, false, stage, 16);
  weaponReset_ = CreatorAction("Restore Weapon Image", "恢复模板外观", [this] { RestoreWeaponImage(); }, false, stage, 16);

  RectTransform* settings = Panel("Weapon Settings", creator, Surface::Card);
  weaponSettings_ = settings;
  auto [viewport, content] = Scroll("Weapon Settings Scroll", settings);
  weaponViewport_ = viewport;
  weaponContent_ = content;
  weaponSupportToggle_ = CreatorAction("Toggle Weapon Support", "", [this] { ToggleWeaponSupport(); }, false, content, 15);
  weaponAnchorReset_ = CreatorAction("Reset Weapon Anchors", "恢复默认位置", [this] { ResetWeaponAnchorsAction(); }, false,
                                     content, 15);
  weaponNameLabel_ = Label("Name Label", "武器名称 · 必填", content, 17, Paper);
  weaponCounter_ = Label("Name Counter", "0/48", content, 12, Muted);
  weaponCounter_.Get()->SetAlignment(engine::TextAnchor::UpperRight);
  weaponHelp_ = Label("Name Help", "保存到我的作品；加入游戏后在远程武器列表使用。", content, 12, Muted);
  weaponTemplatesLabel_ = Label("Templates Label", "枪械模板 · 切换后重置下方参数", content, 15, Paper);
  for (const Weapon::TemplateInfo& info : Weapon::Templates()) {
    const VeduvezObjectDefinition* row = VeduvezObjectCatalog::Row(VeduvezObjectCatalog::IndexOf(info.Id));
    const std::string id = info.Id;
    engine::Button* b = Button("Weapon Template " + id, row ? row->Name : id, content,
                               [this, id] { SelectWeaponTemplate(id); }, false);
    Face(b)->Style = Surface::CreationCard;
    b->Owner().Find("Label")->GetComponent<engine::Text>()->SetFontSize(16);
    // Kept in the order of Weapon::Templates(), since RefreshWeaponCreator matches button i with
    // template i.
    weaponTemplates_.emplace_back(b);
  }
  const char* names[3] = {"Weapon Size", "Weapon Damage", "Weapon Rate"};
  // Names, ranges and weaponSliders_ share one order: 0 size, 1 damage, 2 rate.
  // WeaponValuesChanged and RefreshWeaponCreator rely on it.
  const float ranges[3][2] = {{Weapon::MinSize, Weapon::MaxSize}, {Weapon::MinDamage, Weapon::MaxDamage},
                              {Weapon::MinRate, Weapon::MaxRate}};
  for (int i = 0; i < 3; ++i) {
    weaponSliderLabels_[static_cast<size_t>(i)] = Label(std::string(names[i]) + " Label", "", content, 16, Paper);
    RectTransform* r = Rect(names[i], content);
    auto* hit = r->Owner().AddComponent<engine::Image>();
    hit->SetColor({1, 1, 1, 0});
    auto* slider = r->Owner().AddComponent<engine::Slider>();
    slider->SetDirection(engine::SliderDirection::LeftToRight);
    RectTransform* track = Rect("Track", r);
    track->SetAnchors({0, 0.45f}, {1, 0.55f});
    track->SetOffsetMin({10, 0});
    track->SetOffsetMax({-10, 0});
    auto* trackImage = track->Owner().AddComponent<engine::Image>();
    trackImage->SetColor(Rgba(67, 93, 104));
    trackImage->SetRaycastTarget(false);
    RectTransform* area = Rect("Slide Area", r);
    area->SetAnchors({0, 0}, {1, 1});
    // The inset of 10 is half the handle's width of 20, so at either end of the range the handle
    // stops flush with the slider's edge.
    area->SetOffsetMin({10, 0});
    area->SetOffsetMax({-10, 0});
    RectTransform* handle = Rect("Handle", area);
    handle->SetSizeDelta({20, 0});
    auto* handleImage = handle->Owner().AddComponent<engine::Image>();
    handleImage->SetColor(Hex(Sky));
    slider->SetTargetGraphic(handleImage);
    slider->SetHandleRect(handle);
    slider->SetRange(ranges[i][0], ranges[i][1]);
    slider->SetWholeNumbers(i == 1);
    // Added after SetRange, so a value changed by the new range is not reported as an edit. The
    // handler does not care which slider moved and reads all three.
    slider->OnValueChanged().AddListener([this](float) { WeaponValuesChanged(); });
    weaponSliders_[static_cast<size_t>(i)] = slider;
  }
  weaponReferenceLabel_ = Label("Reference Label", "模板参考 · 图片朝右，握把与枪管参照此轮廓", content, 12, Muted);
  RectTransform* reference = Rect("Weapon Template Reference", content);
  weaponReference_ = reference->Owner().AddComponent<engine::RawImage>();
  weaponReference_.Get()->SetRaycastTarget(false);
  Show(stage, false);
  Show(settings, false);
}

void Panel_::BuildWeaponAnchors() {
  engine::RawImage* preview = weaponImage_.Get();
  preview->SetRaycastTarget(true);
  BindWeaponAnchorPointer(preview->Owner(), -1);
  for (int i = 0; i < 3; ++i) {
    const size_t s = static_cast<size_t>(i);
    const uint32_t colour = AnchorColour(i);
    engine::Button* b = Button("Select Weapon Anchor " + std::to_string(i), WeaponAnchorNames()[s], weaponStage_.Get(),
                               [this, i] { SelectWeaponAnchor(i); }, false);
    Face(b)->Style = Surface::CreationCard;
    if (engine::SceneObject* l = b->Owner().Find("Label")) {
      auto* t = l->GetComponent<engine::Text>();
      t->SetFontSize(15);
      t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
      t->SetBestFit(true, 12, 15);
      RectTransform* lr = t->GetRectTransform();
      lr->SetOffsetMin({10, 2});
      lr->SetOffsetMax({-10, -2});
    }
    weaponAnchorButtons_[s] = b;

    // Parented to the picture, so a position given as a fraction of its rectangle follows any
    // change in the picture's size.
    RectTransform* marker = Rect("Weapon Anchor " + std::to_string(i), preview->GetRectTransform());
    marker->SetSizeDelta({40, 40});
    auto* hit = marker->Owner().AddComponent<engine::Image>();
    // This clear 40 by 40 image is the grab area. It is larger than the 22 pixel cross, which
    // makes the marker easier to hit.
    hit->SetColor({1, 1, 1, 0});
    weaponAnchorGroups_[s] = marker->Owner().AddComponent<engine::CanvasGroup>();
    auto piece = [&](const char* name, engine::Color c, float x, float y, float w, float h) {
      RectTransform* r = Rect(name, marker);
      Place(r, x, y, w, h);
      auto* img = r->Owner().AddComponent<engine::Image>();
      img->SetColor(c);
      img->SetRaycastTarget(false);
      return img;
    };
    engine::Color selection = Hex(colour);
    selection.a = 0.32f;
    weaponAnchorSelections_[s] = piece("Selection", selection, 3, 3, 34, 34);
    piece("Anchor Backing", Rgba(8, 20, 28, 240), 7, 7, 26, 26);
    piece("Horizontal Cross", Hex(colour), 9, 18.5f, 22, 3);
    piece("Vertical Cross", Hex(colour), 18.5f, 9, 3, 22);
    engine::Text* caption = Label("Anchor Caption", WeaponAnchorNames()[s], marker, 13, colour);
    caption->SetAlignment(engine::TextAnchor::MiddleCenter);
    caption->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    auto* outline = caption->Owner().AddComponent<engine::Outline>();
    outline->SetEffectColor(Rgba(8, 20, 28));
    weaponAnchorCaptions_[s] = caption;
    weaponAnchorMarkers_[s] = marker;
    BindWeaponAnchorPointer(marker->Owner(), i);
  }
}

void Panel_::BindWeaponAnchorPointer(engine::SceneObject& target, int index) {
  auto* pointer = target.AddComponent<MainMenuWorkshopAnchorPointer>();
  pointer->panel = this;
  pointer->index = index;
}

// The common gate for selecting, pressing, dragging, toggling and resetting anchors. draft_ is
// tested before it is dereferenced, so the order of the terms matters. ReleaseWeaponAnchor does
// not use the gate, so a held pointer can be let go while editing is blocked.
bool Panel_::CanEditWeaponAnchors() const {
  return IsOpen() && editing_ && draft_ && draft_->Weapon() && !Busy() && !DialogShown();
}

VeduvezWorkshopWeapon::PictureSize Panel_::CurrentWeaponImageSize() const {
  if (draft_ && draft_->Sheet()) return {draft_->Sheet()->Width, draft_->Sheet()->Height};
  return {};
}

void Panel_::SelectWeaponAnchor(int index) {
  // The range check protects the arrays of three that are later indexed by selectedWeaponAnchor_
  // without a further test.
  if (!CanEditWeaponAnchors() || index < 0 || index > 2) return;
  selectedWeaponAnchor_ = index;
  RefreshCreator();
}

bool Panel_::PressWeaponAnchor(int index, int pointerId, bool primary, Vec2 screen) {
  // One pointer holds the drag at a time: a second finger is refused until the first is released.
  if (!CanEditWeaponAnchors() || !primary || anchorPointerId_) return false;
  // Has to be stored before MoveWeaponAnchorTo is called, which refuses any pointer id but the
  // held one.
  anchorPointerId_ = pointerId;
  if (index < 0) {
    // The dragged anchor is kept apart from the selected one, so choosing another anchor by its
    // button during a drag does not switch what the drag moves.
    draggingWeaponAnchor_ = selectedWeaponAnchor_;
    MoveWeaponAnchorTo(pointerId, screen);
  } else {
    // A press on a marker only selects it. The anchor moves with the first drag event, so a click
    // near the marker's rim does not shift it.
    draggingWeaponAnchor_ = selectedWeaponAnchor_ = index;
    RefreshCreator();
  }
  return true;
}

// Turns a screen position into a fraction of the picture and hands it to the draft. Returns false,
// with the draft untouched, when editing is blocked, the pointer is not the held one or the
// position can't be converted.
bool Panel_::MoveWeaponAnchorTo(int pointerId, Vec2 screen) {
  if (!CanEditWeaponAnchors() || !anchorPointerId_ || *anchorPointerId_ != pointerId) return false;
  engine::RawImage* preview = weaponImage_.Get();
  if (!preview) return false;
  RectTransform* r = preview->GetRectTransform();
  Vec2 local;
  if (!r->ScreenPointToLocalPoint(screen, local)) return false;
  const engine::Rect rect = r->GetRect();
  // Negated comparisons refuse NaN along with zero and negative sizes, before the division below.
  if (!(rect.width > 0) || !(rect.height > 0)) return false;
  // With xMin -200, width 400 and local.x 100 the fraction is 300 / 400 = 0.75. A pointer dragged
  // off the picture gives values below 0 or above 1, which go to the draft as they are.
  const Vec2 uv{(local.x - rect.xMin()) / rect.width, (local.y - rect.yMin()) / rect.height};
  draft_->SetWeaponAnchor(draggingWeaponAnchor_, uv);
  RefreshCreator();
  return true;
}

void Panel_::ReleaseWeaponAnchor(int pointerId) {
  if (anchorPointerId_ && *anchorPointerId_ == pointerId) anchorPointerId_.reset();
}

void Panel_::ToggleWeaponSupport() {
  if (!CanEditWeaponAnchors()) return;
  auto anchors = Weapon::AnchorPoints(*draft_->WeaponSettings(), CurrentWeaponImageSize());
  if (!anchors.Ok()) return;
  draft_->SetWeaponSupport(!anchors.Value->SupportEnabled);
  RefreshCreator();
}

void Panel_::ResetWeaponAnchorsAction() {
  if (!CanEditWeaponAnchors()) return;
  draft_->ResetWeaponAnchors();
  RefreshCreator();
  Say("定位点和副手开关已恢复模板默认值。");
}

void Panel_::SelectWeaponTemplate(const std::string& id) {
  if (binding_ || !draft_ || !draft_->Weapon() || Busy()) return;
  // Choosing the current template again does nothing, since a switch would reset the values and
  // anchors the player has set.
  if (draft_->WeaponSettings() && draft_->WeaponSettings()->TemplateId == id) return;
  const VeduvezWorkshopStatus s = draft_->SelectWeaponTemplate(id);
  if (!s.Ok()) {
    Say("无法切换模板：" + s.Error);
    return;
  }
  RefreshCreator();
  Say("已切换模板，参数和定位点已重置；名称和上传图片已保留。");
}

void Panel_::RestoreWeaponImage() {
  if (!draft_ || !draft_->Weapon() || !draft_->Sheet() || Busy()) return;
  const VeduvezWorkshopStatus s = draft_->Clear();
  if (!s.Ok()) {
    Say("无法恢复外观：" + s.Error);
    return;
  }
  // Reached only when Clear succeeded, so a failure leaves the anchors as they were. They are
  // reset because they were placed on the picture just removed.
  draft_->ResetWeaponAnchors();
  RefreshCreator();
  Say("已恢复模板外观和定位点。");
}

void Panel_::WeaponValuesChanged() {
  // binding_ is set while RefreshWeaponCreator writes the sliders; without this test those writes
  // could come back here as if the player had moved a slider.
  if (binding_ || !draft_ || !draft_->Weapon() || Busy()) return;
  engine::Slider* size = weaponSliders_[0].Get();
  engine::Slider* damage = weaponSliders_[1].Get();
  engine::Slider* rate = weaponSliders_[2].Get();
  if (!size || !damage || !rate) return;
  // A size of 1.2345 is stored as 1.23, and damage as a whole number. RefreshWeaponCreator later
  // writes the stored values back, which makes the sliders snap to them.
  draft_->SetWeaponValues(Hundredths(size->Value()), std::nearbyint(damage->Value()), Hundredths(rate->Value()));
  RefreshCreator();
}

void Panel_::RefreshWeaponCreator() {
  if (!draft_ || !draft_->WeaponSettings()) return;
  VeduvezWorkshopDraft& d = *draft_;
  const VeduvezWorkshopWeaponSettings& settings = *d.WeaponSettings();
  const bool enabled = CreatorEnabled();
  ShowPicture(weaponImage_.Get(), shownWeapon_, d.Portrait(), "Workshop Weapon Preview");
  // The reference picture is built again only when the template changes. The id is stored only
  // after Artwork succeeds, so a failure is tried again on the next refresh.
  if (settings.TemplateId != weaponReferenceId_) {
    auto art = Weapon::Artwork(settings.TemplateId, nullptr);
    if (art.Ok()) {
      ShowPicture(weaponReference_.Get(), shownReference_, std::make_shared<const Picture>(std::move(*art.Value)),
                  "Workshop Weapon Reference");
      weaponReferenceId_ = settings.TemplateId;
    }
  }
  engine::TextField* name = creatorName_.Get();
  // The field's live text is used, so the counter and the save buttons follow what is being typed.
  // The draft's title serves only when there is no field.
  const std::string text = name ? name->GetText() : d.Title();
  if (engine::Text* t = weaponCounter_.Get())
    t->SetText(std::to_string(VeduvezWorkshopLibrary::Utf16Length(text)) + "/" +
               std::to_string(VeduvezWorkshopLibrary::TitleLimit));
  RefreshWeaponAnchors(enabled);
  SetCaption(weaponUpload_.Get(), Busy() ? "正在选择图片…" : "更换武器图片");
  SetInteractable(name, enabled);
  SetInteractable(back_.Get(), enabled || DropWait());
  SetInteractable(weaponUpload_.Get(), enabled);
  SetInteractable(weaponReset_.Get(), enabled && d.Sheet() != nullptr);
  // SetValue can raise the change event. After the first slider is set the other two still hold
  // their old values, and WeaponValuesChanged would write that mix into the draft.
  binding_ = true;
  const float values[3] = {settings.Size, settings.Damage, settings.Rate};
  for (int i = 0; i < 3; ++i)
    if (engine::Slider* s = weaponSliders_[static_cast<size_t>(i)].Get()) {
      s->SetValue(values[i]);
      s->SetInteractable(enabled);
    }
  binding_ = false;
  const Weapon::TemplateInfo* info = Weapon::Find(settings.TemplateId);
  if (engine::Text* t = weaponSliderLabels_[0].Get()) t->SetText("尺寸倍率  " + Format("%.2f", settings.Size) + " ×");
  if (engine::Text* t = weaponSliderLabels_[1].Get())
    t->SetText(std::string(info && info->RoundsPerShot > 1 ? "每颗弹丸伤害  " : "单颗子弹伤害  ") +
               Format("%.0f", settings.Damage));
  if (engine::Text* t = weaponSliderLabels_[2].Get()) t->SetText("射速  " + UpToTwoDecimals(settings.Rate) + " 次/秒");
  for (size_t i = 0; i < weaponTemplates_.size(); ++i) {
    engine::Button* b = weaponTemplates_[i].Get();
    SetInteractable(b, enabled);
    if (MainMenuWorkshopGraphic* g = Face(b)) {
      g->Accent = Hex(Sky);
      g->Chosen = Weapon::Templates()[i].Id == settings.TemplateId;
      g->SetVerticesDirty();
    }
  }
  const bool savable = enabled && !IsBlank(text);
  SetInteractable(save_.Get(), savable);
  SetInteractable(finish_.Get(), savable);
  SetCaption(save_.Get(), "保存武器");
  SetCaption(finish_.Get(), d.HasGameVersion() ? "更新到游戏" : "加入游戏");
  Layout();
}

void Panel_::RefreshWeaponAnchors(bool enabled) {
  if (!draft_ || !draft_->WeaponSettings()) return;
  auto anchors = Weapon::AnchorPoints(*draft_->WeaponSettings(), CurrentWeaponImageSize());
  const bool support = anchors.Ok() && anchors.Value->SupportEnabled;
  for (int i = 0; i < 3; ++i) {
    const size_t s = static_cast<size_t>(i);
    engine::Button* b = weaponAnchorButtons_[s].Get();
    SetInteractable(b, enabled);
    SetCaption(b, WeaponAnchorNames()[s], enabled ? Paper : Muted);
    if (MainMenuWorkshopGraphic* g = Face(b)) {
      g->Chosen = i == selectedWeaponAnchor_;
      g->Accent = Hex(AnchorColour(i));
      g->SetVerticesDirty();
    }
    const bool chosen = i == selectedWeaponAnchor_;
    Show(weaponAnchorSelections_[s].Get(), chosen);
    Show(weaponAnchorCaptions_[s].Get(), chosen);
    if (engine::CanvasGroup* group = weaponAnchorGroups_[s].Get()) group->alpha = i == 2 && !support ? 0.55f : 1.0f;
  }
  // Moves the chosen marker to the front, so that it is drawn over another marker at the same
  // spot.
  if (RectTransform* m = weaponAnchorMarkers_[static_cast<size_t>(selectedWeaponAnchor_)].Get()) m->SetAsLastSibling();
  SetInteractable(weaponSupportToggle_.Get(), enabled);
  SetCaption(weaponSupportToggle_.Get(), support ? "副手：开启" : "副手：关闭");
  SetInteractable(weaponAnchorReset_.Get(), enabled && draft_->WeaponSettings()->CustomAnchors);
  if (engine::Text* t = weaponHint_.Get())
    t->SetText(std::string("正在设置：") + WeaponAnchorNames()[static_cast<size_t>(selectedWeaponAnchor_)] +
               " · 拖动十字或点击图片定位" +
               (selectedWeaponAnchor_ == 2 && !support ? "\n设置位置后将自动开启副手握持。"
                                                        : "\n位置随作品保存；尺寸倍率在游戏中生效。"));
  // Ends a drag in progress when the creator is disabled. Later moves of that pointer are ignored
  // until it presses again, even if editing is possible by then.
  if (!enabled) anchorPointerId_.reset();
}

void Panel_::ReleaseWeaponCreator() {
  if (engine::RawImage* img = weaponImage_.Get()) img->SetTexture(nullptr);
  if (engine::RawImage* img = weaponReference_.Get()) img->SetTexture(nullptr);
  for (Shown* s : {&shownWeapon_, &shownReference_}) {
    engine::Release(s->texture);
    s->picture.reset();
  }
  // If the id were kept, RefreshWeaponCreator would take the reference for current and leave it
  // without a picture.
  weaponReferenceId_.clear();
  selectedWeaponAnchor_ = 0;
  anchorPointerId_.reset();
}

void Panel_::LayoutWeaponCreator(float W, float H) {
  // The settings take 40 percent of the width, held between 300 and 400, and the stage gets the
  // rest less a gap of 12: W 900 gives 360 and 528, W 1200 gives 400 and 788.
  const float T = std::clamp(0.4f * W, 300.0f, 400.0f), S = W - T - 12;
  Place(weaponStage_, 0, 0, S, H);
  Place(weaponSettings_, S + 12, 0, T, H);
  Place(weaponHeading_, 18, 14, S - 36, 30);
  // The well starts at 52 and ends at H - 164, 8 above the anchor buttons at H - 156. The minimum
  // of 1 keeps its size positive in a very small panel.
  const float wellW = std::max(1.0f, S - 32), wellH = std::max(1.0f, H - 216);
  Place(weaponWell_, 16, 52, wellW, wellH);
  const PicturePtr& portrait = draft_ ? draft_->Portrait() : nullptr;
  float pw = 1, ph = 1, k = 1;
  if (portrait && portrait->Valid()) {
    pw = static_cast<float>(portrait->Width);
    ph = static_cast<float>(portrait->Height);
    // Fits the whole picture, enlarging it if there is room, and leaves at least 36 free at the
    // sides and 18 above and below. A 200 by 100 picture in a 496 by 484 well gets min(424 / 200,
    // 448 / 100) = 2.12, so 424 by 212 at 36, 136.
    k = std::min(std::max(1.0f, wellW - 72) / pw, std::max(1.0f, wellH - 36) / ph);
  }
  Place(weaponImage_, (wellW - pw * k) / 2, (wellH - ph * k) / 2, pw * k, ph * k);
  const float bw = (S - 48) / 3;
  for (int i = 0; i < 3; ++i) Place(weaponAnchorButtons_[static_cast<size_t>(i)], 16 + i * (bw + 8), H - 156, bw, 40);
  LayoutWeaponAnchors();
  Place(weaponHint_, 16, H - 114, S - 32, 42);
  const float uw = (S - 44) / 2;
  Place(weaponUpload_, 16, H - 58, uw, 44);
  Place(weaponReset_, 28 + uw, H - 58, uw, 44);
  Place(weaponViewport_, 0, 8, T, std::max(1.0f, H - 16));
  if (editing_) PlaceName(weaponContent_.Get(), 16, 38, T - 32, 48);
  Place(weaponNameLabel_, 16, 8, T - 100, 24);
  Place(weaponCounter_, T - 80, 8, 64, 24);
  Place(weaponHelp_, 16, 94, T - 32, 36);
  Place(weaponTemplatesLabel_, 16, 140, T - 32, 24);
  const float h = (T - 40) / 2;
  // Two columns, filled row by row: template 3 goes to column 1, row 1, at y 218. The fixed
  // positions below leave room for four rows, ending at 356; a ninth template would run into the
  // size label at 372.
  for (size_t i = 0; i < weaponTemplates_.size(); ++i)
    Place(weaponTemplates_[i], 16 + static_cast<float>(i % 2) * (h + 8), 170 + 48 * static_cast<float>(i / 2), h, 42);
  const float labels[3] = {372, 446, 520};
  for (int i = 0; i < 3; ++i) {
    Place(weaponSliderLabels_[static_cast<size_t>(i)], 16, labels[i], T - 32, 24);
    Place(weaponSliders_[static_cast<size_t>(i)], 16, labels[i] + 28, T - 32, 32);
  }
  Place(weaponSupportToggle_, 16, 598, h, 42);
  Place(weaponAnchorReset_, h + 24, 598, h, 42);
  Place(weaponReferenceLabel_, 16, 652, T - 32, 36);
  if (shownReference_.picture && shownReference_.picture->Valid()) {
    const float rw = static_cast<float>(shownReference_.picture->Width), rh = static_cast<float>(shownReference_.picture->Height);
    // Fits the picture into T - 64 by 72. From y 700 it reaches 772 at most, and a margin of 16
    // gives the content height of 788 used below.
    const float rk = std::min((T - 64) / rw, 72 / rh);
    Place(weaponReference_, (T - rw * rk) / 2, 700, rw * rk, rh * rk);
  }
  const float viewH = weaponViewport_.Get() ? weaponViewport_.Get()->Size().y : 0;
  // The content is at least as tall as the viewport, so there is something to scroll only when the
  // viewport is shorter than 788.
  ContentSize(weaponContent_.Get(), T, std::max(viewH, 788.0f));
}

void Panel_::LayoutWeaponAnchors() {
  if (!draft_ || !draft_->WeaponSettings() || !draft_->Portrait() || !draft_->Portrait()->Valid()) return;
  auto anchors = Weapon::AnchorPoints(*draft_->WeaponSettings(), CurrentWeaponImageSize());
  if (!anchors.Ok()) return;
  const Vec2 canvas{static_cast<float>(draft_->Portrait()->Width), static_cast<float>(draft_->Portrait()->Height)};
  const Vec2 points[3] = {anchors.Value->Muzzle, anchors.Value->Grip, anchors.Value->Support};
  for (int i = 0; i < 3; ++i) {
    RectTransform* marker = weaponAnchorMarkers_[static_cast<size_t>(i)].Get();
    if (!marker) continue;
    const Vec2 f = Weapon::Normalize(points[i], canvas);
    // Putting both anchor corners on one point keeps the marker at 40 by 40, centred on that
    // fraction, whatever size the picture is laid out at.
    marker->SetAnchors(f, f);
    marker->SetPivot({0.5f, 0.5f});
    marker->SetAnchoredPosition({0, 0});
    marker->SetSizeDelta({40, 40});
    // Offsets are relative to the marker's 40 pixel box. -26 centres the 92 wide caption (20 -
    // 46). Near the right side it shifts to -60 and near the left side to 8, towards the picture's
    // middle, so the well's mask cuts off less of it. Above f.y 0.65 it goes under the marker
    // instead of over it.
    if (engine::Text* caption = weaponAnchorCaptions_[static_cast<size_t>(i)].Get())
      Place(caption->GetRectTransform(), f.x > 0.7f ? -60.0f : f.x < 0.3f ? 8.0f : -26.0f, f.y > 0.65f ? 40.0f : -22.0f,
            92, 22);
  }
}
