/*
 * Declares a single component that holds the whole overlay's state: the widgets, the draft being
 * edited, the picture sources and the textures made from them. Initialize supplies the font and
 * the closing callback. From then on the methods work together through the private members rather
 * than by passing state to each other. Control runs from the library, through a Begin method and a
 * draft, into a creator, whose Refresh and Layout methods are split by kind of work. Many members
 * are parallel arrays or lists in which one index means the same piece, tile, anchor or slider
 * throughout, so they have to be changed together.
 */
#pragma once
// The workshop: a full-screen overlay of the main menu. Its home shows four
// creation cards and the library of the player's works; its editing face shows
// the creator of one work (a person piece by piece, a building or item from one
// picture, or a ranged weapon on a template). Every error of the storage, the
// draft and the pictures is caught where the player's action started and shown
// on the status line; nothing is saved before the name and picture are there.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "frontend/MainMenuController.h"
#include "workshop/MainMenuWorkshopGraphic.h"
#include "workshop/VeduvezWorkshopDraft.h"
#include "workshop/VeduvezWorkshopFiles.h"
#include "workshop/VeduvezWorkshopRecord.h"

namespace engine {
// Forward declarations suffice because the header handles these types only through pointers, Ref
// and shared_ptr. Code that calls their methods, or converts them to a base class, needs their
// full definitions.
class Button;
class CanvasGroup;
class Font;
class Image;
class RawImage;
class RectTransform;
class ScrollView;
class Selectable;
class Slider;
class Text;
class TextField;
class Texture;
class Toggle;
struct PointerEventData;
}  // namespace engine

/// The workshop overlay component ("Workshop Overlay" under the main menu).
class MainMenuWorkshopPanel : public engine::Component, public MainMenuOverlayPanel {
 public:
  using Picture = VeduvezWorkshopPicture;
  using PicturePtr = std::shared_ptr<const VeduvezWorkshopPicture>;
  // Sizes every per-piece array and table, so valid piece indices are 0 to 12. Changing it also
  // means changing the definitions behind the four tables below.
  static constexpr int PieceCount = 13;
  static constexpr uint32_t Paper = 0xF7F0DC, Muted = 0x99B3BB, Gold = 0xF4BC69, Mint = 0x9DDAC2, Coral = 0xEE8F80,
                            Sky = 0x91CBE0;
  // This table and the three after it share one index: entry 4 in each concerns the same piece.
  // They return references, so the arrays behind them must have static storage.
  static const std::array<const char*, PieceCount>& PartNames();
  static const std::array<int, PieceCount>& PairedParts();
  static const std::array<bool, PieceCount>& LeftLabels();
  static const std::array<int, PieceCount>& LabelRows();
  // Three entries, matching the three-element anchor arrays at the end of the class; anchor
  // indices therefore run from 0 to 2.
  static const std::array<const char*, 3>& WeaponAnchorNames();
  /// Empty or only white space.
  static bool IsBlank(const std::string& text);
  /// The library tile's state line for a work's flags.
  static const char* TileState(const VeduvezWorkshopEntry& entry);

  const char* TypeName() const override { return "MainMenuWorkshopPanel"; }
  MainMenuWorkshopPanel();
  /// Puts the workshop behind the main menu's workshop button.
  static void Install();

  // The frame.
  void Initialize(std::shared_ptr<engine::Font> sharedFont, std::function<void()> onClosed);
  void Open() override;
  bool IsOpen() const override;
  void ShowLibrary();
  void Begin(const VeduvezWorkshopEntry& entry);
  // The result has to be looked at: a caller that leaves the editor after a false would leave with
  // the work unsaved.
  bool Save(bool inGame);
  void Back();
  void CloseDialog();
  void CloseDeleteDialog();
  // The question and the answer are separate calls. The entry is kept in pendingDelete_ in
  // between, because ConfirmDelete takes no argument.
  void AskDelete(const VeduvezWorkshopEntry& entry);
  void ConfirmDelete();
  void ExcludeFromGame(const VeduvezWorkshopEntry& entry);
  void Layout();
  void RevealSelection();
  void AdvanceFocus();

  // The creators.
  void BeginCreation();
  void BeginBuildingCreation();
  void BeginItemCreation();
  void BeginWeaponCreation();
  void RefreshCreator();
  void ReleaseCreator();
  void SelectPart(int index);
  void ChoosePartImage();
  // Scale, rotation and mirroring share one entry point. The scale argument is a change, not a new
  // value, so a call that only turns or mirrors the piece passes 0 for it.
  void AdjustPart(float scaleDelta, bool rotate, bool mirror);
  void CopyPairedPart();
  void ResetPart();
  void UndoPartChange();
  void ChooseObjectImage();
  void AdjustObjectSize(float delta);
  void AdjustItemMass(float delta);
  void SetBreakable(bool on);
  // Strengths count from 1, not 0; StrengthButton shows the mapping to the button array.
  void ChooseStrength(int strength);
  // Carries no value, so the handler has to read the current text back from the name field.
  // WeaponValuesChanged likewise has to read the sliders.
  void CreatorIdentityChanged();
  void SelectWeaponTemplate(const std::string& id);
  void RestoreWeaponImage();
  void WeaponValuesChanged();
  void ToggleWeaponSupport();
  void ResetWeaponAnchorsAction();
  void SelectWeaponAnchor(int index);
  bool CanEditWeaponAnchors() const;
  /// Sets the status line.
  void Say(const std::string& message);
  /// Moves the held anchor to a screen point (pixels, y up) over the preview; false when nothing moved.
  bool MoveWeaponAnchorTo(int pointerId, engine::Vec2 screen);
  // Starts a drag and is the only one of the three pointer calls that names an anchor. Moving and
  // releasing pass just the pointer id, so the anchor must come from what the press recorded. With
  // a press of anchor 1 by pointer 7, later moves by pointer 7 concern anchor 1.
  bool PressWeaponAnchor(int index, int pointerId, bool primary, engine::Vec2 screen);
  void ReleaseWeaponAnchor(int pointerId);

  void Update() override;
  void OnDisable() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

  // What tests and the screen read.
  bool Editing() const { return editing_; }
  // Null while no draft is held. The pointer does not own the draft, so it must not be kept past a
  // change of draft_.
  const VeduvezWorkshopDraft* Draft() const { return draft_.get(); }
  int RequestGeneration() const { return requestGeneration_; }
  int SelectedPart() const { return selectedPart_; }
  // The index is not checked here or in the other indexed getters. A negative value turns into a
  // huge size_t, so callers must stay within 0 to PieceCount - 1.
  float PartScale(int i) const { return partScales_[static_cast<size_t>(i)]; }
  int PartTurns(int i) const { return partTurns_[static_cast<size_t>(i)]; }
  bool PartMirrored(int i) const { return partMirrors_[static_cast<size_t>(i)]; }
  bool HasPartSource(int i) const { return partSources_[static_cast<size_t>(i)] != nullptr; }
  bool HasUndo() const { return hasUndo_; }
  int LastObjectStrength() const { return lastObjectStrength_; }
  int SelectedWeaponAnchor() const { return selectedWeaponAnchor_; }
  std::optional<int> AnchorPointerId() const { return anchorPointerId_; }
  // Returned by value, so a caller can keep the text and compare it after a later Say.
  std::string StatusText() const;
  engine::Text* TitleLabel() const { return title_.Get(); }
  engine::Text* LibraryTitle() const { return libraryTitle_.Get(); }
  engine::Text* LibraryEmpty() const { return libraryEmpty_.Get(); }
  engine::Text* DialogText() const { return dialogText_.Get(); }
  engine::Text* DeleteDialogText() const { return deleteDialogText_.Get(); }
  bool DialogShown() const;
  bool DeleteDialogShown() const;
  engine::Button* BackButton() const { return back_.Get(); }
  engine::Button* SaveButton() const { return save_.Get(); }
  engine::Button* FinishButton() const { return finish_.Get(); }
  engine::Button* DialogSaveButton() const { return dialogSave_.Get(); }
  engine::Button* DialogDiscardButton() const { return dialogDiscard_.Get(); }
  engine::Button* DialogContinueButton() const { return dialogContinue_.Get(); }
  engine::Button* DeleteCancelButton() const { return deleteCancel_.Get(); }
  engine::Button* DeleteConfirmButton() const { return deleteConfirm_.Get(); }
  engine::Button* CreateButton(int i) const { return createButtons_[static_cast<size_t>(i)].Get(); }
  // The bound for every tile getter below: j must be less than this count, and the count can
  // change whenever the tiles are rebuilt.
  int TileCount() const { return static_cast<int>(tiles_.size()); }
  engine::Button* Tile(int j) const { return tiles_[static_cast<size_t>(j)].Get(); }
  engine::Text* TileLabel(int j) const { return tileLabels_[static_cast<size_t>(j)].Get(); }
  engine::Button* ExcludeButton(int j) const { return excludeButtons_[static_cast<size_t>(j)].Get(); }
  engine::Button* DeleteButton(int j) const { return deleteButtons_[static_cast<size_t>(j)].Get(); }
  // Refers to an element inside the vector. The reference is dead once tileEntries_ is cleared or
  // reallocated, so copy the entry if it must outlive a rebuild of the library.
  const VeduvezWorkshopEntry& TileEntry(int j) const { return tileEntries_[static_cast<size_t>(j)]; }
  engine::TextField* NameField() const { return creatorName_.Get(); }
  engine::Button* PartLabelButton(int i) const { return partLabels_[static_cast<size_t>(i)].Get(); }
  engine::Text* PartLabelText(int i) const { return partLabelTexts_[static_cast<size_t>(i)].Get(); }
  engine::Button* BodyButton(int i) const { return bodyButtons_[static_cast<size_t>(i)].Get(); }
  engine::Button* PartAction(const std::string& name) const;
  engine::Text* PartHeading() const { return partHeading_.Get(); }
  engine::Text* PartState() const { return partState_.Get(); }
  engine::Text* AdjustLabel() const { return adjustLabel_.Get(); }
  engine::Text* StageHint() const { return stageHint_.Get(); }
  engine::Button* ObjectUpload() const { return objectUpload_.Get(); }
  engine::Text* ObjectHint() const { return objectHint_.Get(); }
  engine::Text* SizeValue() const { return sizeValue_.Get(); }
  engine::Text* MassValue() const { return massValue_.Get(); }
  engine::Button* SizeButton(bool larger) const { return (larger ? sizeUp_ : sizeDown_).Get(); }
  engine::Button* MassButton(bool larger) const { return (larger ? massUp_ : massDown_).Get(); }
  engine::Toggle* BreakableToggle() const { return breakable_.Get(); }
  engine::Text* StrengthLabel() const { return strengthLabel_.Get(); }
  // Takes the strength itself, 1 to 3, and subtracts one for the array: strength 2 gives
  // strengthButtons_[1]. Passing 0 would index far outside the array.
  engine::Button* StrengthButton(int k) const { return strengthButtons_[static_cast<size_t>(k - 1)].Get(); }
  engine::Button* WeaponTemplateButton(int i) const { return weaponTemplates_[static_cast<size_t>(i)].Get(); }
  engine::Slider* WeaponSlider(int i) const { return weaponSliders_[static_cast<size_t>(i)].Get(); }
  engine::Text* WeaponSliderLabel(int i) const { return weaponSliderLabels_[static_cast<size_t>(i)].Get(); }
  engine::Button* WeaponUpload() const { return weaponUpload_.Get(); }
  engine::Button* WeaponRestore() const { return weaponReset_.Get(); }
  engine::Button* WeaponSupportToggle() const { return weaponSupportToggle_.Get(); }
  engine::Button* WeaponAnchorReset() const { return weaponAnchorReset_.Get(); }
  engine::Button* WeaponAnchorButton(int i) const { return weaponAnchorButtons_[static_cast<size_t>(i)].Get(); }
  engine::RectTransform* WeaponAnchorMarker(int i) const { return weaponAnchorMarkers_[static_cast<size_t>(i)].Get(); }
  engine::RawImage* WeaponImage() const { return weaponImage_.Get(); }
  engine::Text* WeaponHint() const { return weaponHint_.Get(); }
  engine::RectTransform* Root() const { return root_.Get(); }

 private:
  // Holding the picture as well as the texture keeps its address from being reused, so comparing
  // pointers reliably tells whether the same picture is still shown.
  struct Shown {  // a picture shown by a raw image, with the texture made for it
    PicturePtr picture;
    std::shared_ptr<engine::Texture> texture;
  };

  // Widget builders; layout coordinates run from the parent's top-left, y downwards.
  engine::RectTransform* Rect(const std::string& name, engine::RectTransform* parent);
  engine::RectTransform* Panel(const std::string& name, engine::RectTransform* parent,
                               MainMenuWorkshopGraphic::Surface surface = MainMenuWorkshopGraphic::Surface::Card);
  engine::Text* Label(const std::string& name, const std::string& caption, engine::RectTransform* parent, int size,
                      uint32_t colour);
  static void Stretch(engine::RectTransform* rect, float margin);
  engine::Button* Button(const std::string& name, const std::string& caption, engine::RectTransform* parent,
                         std::function<void()> action, bool primary);
  engine::TextField* Field(const std::string& name, const std::string& hint, engine::RectTransform* parent,
                           bool multiline);
  std::pair<engine::RectTransform*, engine::RectTransform*> Scroll(const std::string& name,
                                                                    engine::RectTransform* parent);
  static void Place(engine::RectTransform* rect, float x, float y, float width, float height);
  static void PlaceComponent(engine::Component* c, float x, float y, float width, float height);
  // Lets callers pass a Ref member directly. T must convert to engine::Component, so its full
  // definition has to be included wherever this is instantiated.
  template <class T>
  static void Place(const engine::Ref<T>& c, float x, float y, float width, float height) {
    PlaceComponent(c.Get(), x, y, width, height);
  }
  static void PlaceConnection(engine::RectTransform* line, engine::Vec2 from, engine::Vec2 to);
  static void ContentSize(engine::RectTransform* content, float width, float height);
  engine::Button* CreatorAction(const std::string& name, const std::string& caption, std::function<void()> action,
                                bool primary, engine::RectTransform* parent, int textSize);
  static MainMenuWorkshopGraphic* Face(engine::Component* c);
  // An empty optional means that no colour was given. A plain number could not express that, since
  // 0 is itself a colour value.
  static void SetCaption(engine::Button* b, const std::string& caption, std::optional<uint32_t> colour = {});
  static void SetInteractable(engine::Component* c, bool on);
  static void Show(engine::Component* c, bool on);
  // Takes the record by reference because picture and texture must change as a pair. Each image or
  // group of images showing one picture needs its own record.
  void ShowPicture(engine::RawImage* image, Shown& shown, const PicturePtr& picture, const std::string& name);
  void Focus(engine::Selectable* s);
  // Asks a static function, so the answer covers the whole program's file work and not just a
  // request made by this panel.
  bool Busy() const { return VeduvezWorkshopFiles::Busy(); }
  /// Busy with no system window: the player may drop a PNG or give up with 返回 or Escape.
  bool DropWait() const { return VeduvezWorkshopFiles::WaitingForDrop(); }

  // The frame's parts.
  void BuildHome();
  void BuildDialogs();
  void ClearTiles();
  void LayoutHome(float w, float h);
  void LayoutDialogs(float W, float H);
  void LeaveEditing();
  // The flags choose the kind of work, and at most one should be true. A person has no flag of its
  // own: all three false stands for it, while an item is false, true, false.
  void BeginNew(bool building, bool item, bool weapon, const char* failure);
  engine::RectTransform* ActiveScrollViewport() const;
  engine::RectTransform* ActiveScrollContent() const;

  // The creators' parts.
  void BuildCreator();
  void BuildWeaponCreator();
  void BuildWeaponAnchors();
  void BindWeaponAnchorPointer(engine::SceneObject& target, int index);
  void OpenCreator(std::shared_ptr<VeduvezWorkshopDraft> next);
  void RefreshObjectCreator(bool enabled);
  void RefreshPersonCreator(bool enabled);
  void RefreshWeaponCreator();
  void RefreshWeaponAnchors(bool enabled);
  void ReleaseWeaponCreator();
  void LayoutCreator(float width, float height);
  void LayoutPersonCreator(float W, float H);
  void LayoutObjectCreator(float W, float H);
  void LayoutWeaponCreator(float W, float H);
  void LayoutWeaponAnchors();
  // Takes the new sheet by value, so the caller builds a changed copy and the shared sheets, which
  // are const, stay as they were. The returned status says whether the change was accepted.
  VeduvezWorkshopStatus CommitSheet(Picture next);
  void ClearPartSource(int i);
  // Static and given only the index, so a piece's rectangle does not depend on which sheet is
  // loaded; the same rectangle serves the default sheet and an edited one.
  static engine::Rect PartUV(int i);
  void TakePicture(const VeduvezWorkshopFiles::Result& result, int piece);
  VeduvezWorkshopWeapon::PictureSize CurrentWeaponImageSize() const;
  const Picture* ShownSheet() const;
  bool CreatorEnabled() const;
  void PlaceName(engine::RectTransform* parent, float x, float y, float width, float height);

  std::shared_ptr<engine::Font> font_;
  std::function<void()> closed_;
  std::shared_ptr<VeduvezWorkshopDraft> draft_;
  // A copy rather than a pointer to the tile's entry, so the question stays valid even if the
  // library list is rebuilt while the dialog is open. Empty means nothing is waiting to be
  // deleted.
  std::optional<VeduvezWorkshopEntry> pendingDelete_;
  // wasBusy_ keeps an earlier answer of Busy, which makes the moment when file work ends visible
  // as a change from true to false.
  bool initialized_ = false, editing_ = false, binding_ = false, wasBusy_ = false;
  int requestGeneration_ = 0;
  // Starts at a size no screen has, as does the safe area below, so the first comparison with real
  // values always finds a difference.
  engine::Vec2 lastSize_{-1, -1};
  engine::Rect lastSafeArea_{-1, -1, -1, -1};
  engine::Ref<engine::SceneObject> lastSelection_;

  engine::Ref<engine::RectTransform> root_, safe_, home_, creationPanel_, creationChip_, creationBadge_, libraryPanel_,
      libraryViewport_, libraryContent_, dialog_, dialogCard_, deleteDialog_, deleteDialogCard_;
  engine::Ref<engine::ScrollView> libraryScroll_;
  engine::Ref<engine::Text> title_, status_, creationHeading_, creationEyebrow_, creationHint_, creationBadgeText_,
      libraryTitle_, libraryEmpty_, dialogText_, deleteDialogText_;
  engine::Ref<engine::Button> back_, save_, finish_, dialogSave_, dialogDiscard_, dialogContinue_, deleteCancel_,
      deleteConfirm_;
  // The category lists below run parallel to these buttons: one index picks the button, icon,
  // label, hint and state of the same card.
  std::vector<engine::Ref<engine::Button>> createButtons_;
  std::vector<engine::Ref<engine::RectTransform>> categoryIcons_, categoryWells_, categoryTags_, categoryArrows_;
  std::vector<engine::Ref<engine::Text>> categoryLabels_, categoryHints_, categoryStates_, categoryIndices_;
  // These lists and the tile lists below describe the library together. Entry j must belong to the
  // same work in each, so add and clear them as one.
  std::vector<engine::Ref<engine::Button>> tiles_, deleteButtons_, excludeButtons_;
  std::vector<engine::Ref<engine::RawImage>> tileImages_;
  // Shared ownership of the tiles' textures; removing an entry gives up this panel's hold on that
  // texture.
  std::vector<std::shared_ptr<engine::Texture>> thumbnails_;
  std::vector<float> tileAspects_;
  std::vector<engine::Ref<engine::Text>> tileLabels_;
  std::vector<VeduvezWorkshopEntry> tileEntries_;

  // Shared creator state.
  engine::Ref<engine::RectTransform> creator_;
  engine::Ref<engine::CanvasGroup> creatorGroup_;
  engine::Ref<engine::TextField> creatorName_;
  int selectedPart_ = 0;
  // A null entry means that the piece has no source picture of its own, which is what
  // HasPartSource tests.
  std::array<PicturePtr, PieceCount> partSources_{};
  // Value-initialised, so every scale begins at 0 and not at 1. A real scale has to be written
  // before a piece is drawn or adjusted with it.
  std::array<float, PieceCount> partScales_{};
  std::array<int, PieceCount> partTurns_{};
  std::array<bool, PieceCount> partMirrors_{};
  // Pointers to const pictures, so keeping an older sheet for undo costs no pixel copy and later
  // edits cannot alter it.
  PicturePtr defaultSheet_, undoSheet_, measuredSheet_;
  // HasUndo reads this flag and not undoSheet_, so the flag and the sheet have to be set and
  // cleared together.
  bool hasUndo_ = false, measured_ = false;
  std::array<bool, PieceCount> customParts_{};
  // A strength from 1 to 3, not an array index; the starting value corresponds to the middle
  // button.
  int lastObjectStrength_ = 2;

  // The person creator.
  engine::Ref<engine::RectTransform> personStage_, personTools_, personIdentity_, partToolsViewport_, partToolsContent_,
      body_, outline_, partPreviewWell_;
  engine::Ref<engine::Text> personHeading_, stageHint_, personNameLabel_, personCounter_, personHelp_, partHeading_,
      partState_, uploadHint_, adjustLabel_;
  std::array<engine::Ref<engine::RectTransform>, PieceCount> connections_;
  // Each piece has two buttons, one on the body and one as a label, and both are found under the
  // same piece index.
  std::array<engine::Ref<engine::Button>, PieceCount> bodyButtons_, partLabels_;
  std::array<engine::Ref<engine::RawImage>, PieceCount> bodyImages_;
  std::array<engine::Ref<engine::Text>, PieceCount> partLabelTexts_;
  std::array<engine::Ref<engine::RectTransform>, 4> outlineEdges_;
  engine::Ref<engine::RawImage> partPreview_;
  engine::Ref<engine::Button> partUpload_, partSmaller_, partLarger_, partRotate_, partMirror_, partCopy_, partReset_,
      partUndo_;
  Shown shownSheet_, shownPartPreview_;
  std::shared_ptr<const Picture> partPreviewPicture_;

  // The object creator.
  engine::Ref<engine::RectTransform> objectStage_, objectWell_, objectSettings_, objectViewport_, objectContent_,
      massGroup_;
  engine::Ref<engine::RawImage> objectImage_;
  engine::Ref<engine::Text> objectHeading_, objectEmpty_, objectHint_, objectNameLabel_, objectCounter_, objectHelp_,
      sizeLabel_, sizeValue_, massLabel_, massValue_, strengthLabel_;
  engine::Ref<engine::Button> objectUpload_, sizeDown_, sizeUp_, massDown_, massUp_;
  engine::Ref<engine::Toggle> breakable_;
  std::array<engine::Ref<engine::Button>, 3> strengthButtons_;
  Shown shownObject_;

  // The weapon creator.
  engine::Ref<engine::RectTransform> weaponStage_, weaponWell_, weaponSettings_, weaponViewport_, weaponContent_;
  engine::Ref<engine::Text> weaponHeading_, weaponHint_, weaponNameLabel_, weaponCounter_, weaponHelp_,
      weaponTemplatesLabel_, weaponReferenceLabel_;
  engine::Ref<engine::RawImage> weaponImage_, weaponReference_;
  std::array<engine::Ref<engine::Button>, 3> weaponAnchorButtons_;
  std::array<engine::Ref<engine::RectTransform>, 3> weaponAnchorMarkers_;
  std::array<engine::Ref<engine::Image>, 3> weaponAnchorSelections_;
  std::array<engine::Ref<engine::Text>, 3> weaponAnchorCaptions_;
  std::array<engine::Ref<engine::CanvasGroup>, 3> weaponAnchorGroups_;
  std::vector<engine::Ref<engine::Button>> weaponTemplates_;
  std::array<engine::Ref<engine::Slider>, 3> weaponSliders_;
  std::array<engine::Ref<engine::Text>, 3> weaponSliderLabels_;
  engine::Ref<engine::Button> weaponUpload_, weaponReset_, weaponSupportToggle_, weaponAnchorReset_;
  Shown shownWeapon_, shownReference_;
  std::string weaponReferenceId_;
  // Zero is a valid slot in the anchor arrays, so draggingWeaponAnchor_ alone cannot tell whether
  // a drag is under way.
  int selectedWeaponAnchor_ = 0, draggingWeaponAnchor_ = 0;
  // Optional because 0 can be a genuine pointer id. Empty means no pointer holds an anchor;
  // otherwise it names the one pointer whose moves and release count.
  std::optional<int> anchorPointerId_;
};
