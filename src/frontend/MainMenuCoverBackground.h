#pragma once
// The main menu's cover picture, fitted to the screen as a strip mesh: on wide
// screens it covers the screen, darkened on the left behind the menu text; on
// tall ones it sits at the top and fades into one colour of the picture.
#include <memory>

#include "engine/ui/RawImage.h"

/// Raw image of the packaged picture "Menu/VeduvezCover"; a flat (10, 27, 48) rectangle without it.
class MainMenuCoverBackground : public engine::RawImage {
 public:
  static constexpr const char* PicturePath = "Menu/VeduvezCover";

  const char* TypeName() const override { return "MainMenuCoverBackground"; }
  void OnEnable() override;
  void OnDestroy() override;
  /// Loads a packaged PNG picture by resource path; nullptr when missing or unreadable.
  static std::shared_ptr<engine::Texture> LoadPicture(const char* resourcePath);

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  std::shared_ptr<engine::Texture> picture_;
  bool loaded_ = false;
};
