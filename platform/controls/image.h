// TImage: shows a picture (a bitmap or an icon), unscaled at its top-left corner, centred, or
// stretched to its bounds (keeping the aspect ratio with Proportional). With AutoSize on it takes
// the picture's size whenever the picture changes.
#pragma once

#include "platform/controls/control.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/picture.h"

namespace plat {

class TImage : public TGraphicControl {
  QL_CLASS(TImage, TGraphicControl)

 public:
  explicit TImage(TComponent* owner);
  ~TImage() override;

  TPicture* Picture() noexcept { return &picture_; }
  // Copies value's graphic.
  void SetPicture(TPicture* value) { picture_.Assign(value); }
  bool AutoSize() const noexcept { return auto_size_; }
  void SetAutoSize(bool v);
  bool Stretch() const noexcept { return stretch_; }
  void SetStretch(bool v);
  bool Center() const noexcept { return center_; }
  void SetCenter(bool v);
  bool Proportional() const noexcept { return proportional_; }
  void SetProportional(bool v);
  bool Transparent() const noexcept { return transparent_; }
  void SetTransparent(bool v);

  // Where the picture is drawn inside the image's client area.
  TRect DestRect() const;
  // Draws the picture on device (the window system calls this when the image paints).
  void PaintOn(TCanvasDevice& device);

 private:
  void PictureChanged();

  TPicture picture_;
  bool auto_size_ = false;
  bool stretch_ = false;
  bool center_ = false;
  bool proportional_ = false;
  bool transparent_ = false;
};

}  // namespace plat
