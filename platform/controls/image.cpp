/*
 * Registers the properties TImage publishes and implements how it shows its picture. The picture's
 * change callback resizes the image when AutoSize is on and then notifies the peer. Each display
 * setter only stores its flag and notifies the peer, so nothing is recomputed until the next
 * paint. PaintOn draws the graphic into the rectangle DestRect computes from the current flags and
 * sizes.
 */
#include "platform/controls/image.h"

#include "platform/controls/publish_controls.h"

namespace plat {

namespace {

void DescribeImage(TTypeBuilder& b) {
  PublishBounds<TImage>(b);
  Publish<TImage>(b)
      .Property("Anchors", &TControl::Anchors, &TControl::SetAnchors)
      .Default(TAnchors{akLeft, akTop})
      .Property("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize)
      .Default(false)
      .Property("Center", &TImage::Center, &TImage::SetCenter)
      .Default(false)
      .Property("Hint", &TControl::Hint, &TControl::SetHint)
      .Property("Picture", &TImage::Picture, &TImage::SetPicture)
      .Property("Proportional", &TImage::Proportional, &TImage::SetProportional)
      .Default(false)
      .Property("Stretch", &TImage::Stretch, &TImage::SetStretch)
      .Default(false)
      .Property("Transparent", &TImage::Transparent, &TImage::SetTransparent)
      .Default(false)
      .Property("Visible", &TControl::Visible, &TControl::SetVisible)
      .Default(true)
      .Property("OnClick", &TControl::OnClick)
      .Property("OnDblClick", &TControl::OnDblClick);
}

}  // namespace

TClass TImage::StaticClass() {
  return DefineClass<TImage>("TImage", &DescribeImage);
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 105, 105);
  // The callback captures this, so the destructor clears it before the image's members are torn
  // down.
  picture_.OnChange() = [this](TObject*) { PictureChanged(); };
}

TImage::~TImage() {
  picture_.OnChange().Clear();
}

void TImage::PictureChanged() {
  // A picture with zero width or height leaves the bounds unchanged, so an empty picture never
  // shrinks an auto-sized image to nothing.
  if (auto_size_ && picture_.Width() > 0 && picture_.Height() > 0) {
    SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
  }
  NotifyPeer(TPeerChange::Picture);
}

void TImage::SetAutoSize(bool v) {
  auto_size_ = v;
  if (v) PictureChanged();
}
void TImage::SetStretch(bool v) {
  stretch_ = v;
  NotifyPeer(TPeerChange::Picture);
}
void TImage::SetCenter(bool v) {
  center_ = v;
  NotifyPeer(TPeerChange::Picture);
}
void TImage::SetProportional(bool v) {
  proportional_ = v;
  NotifyPeer(TPeerChange::Picture);
}
void TImage::SetTransparent(bool v) {
  transparent_ = v;
  NotifyPeer(TPeerChange::Picture);
}

TRect TImage::DestRect() const {
  int pw = picture_.Width();
  int ph = picture_.Height();
  int cw = Width();
  int ch = Height();
  int w = pw;
  int h = ph;
  // The picture is scaled when Stretch is set, or when Proportional is set and the picture is
  // larger than the client in either direction. With Proportional, the side that limits the fit is
  // chosen by cross-multiplying in 64 bits. Example: a 200x100 picture in a 100x100 image gives
  // 100*100=10000, which is not greater than 100*200=20000, so w=100 and h=MulDiv(100,100,200)=50.
  if (pw > 0 && ph > 0 && (stretch_ || (proportional_ && (pw > cw || ph > ch)))) {
    if (proportional_) {
      if (static_cast<int64_t>(cw) * ph > static_cast<int64_t>(ch) * pw) {
        h = ch;
        w = MulDiv(pw, ch, ph);
      } else {
        w = cw;
        h = MulDiv(ph, cw, pw);
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  // Centring uses the space left over on each side: the 100x50 result above gets y=(100-50)/2=25.
  // An unscaled picture wider than the client gets a negative x, for example (100-200)/2=-50.
  int x = center_ ? (cw - w) / 2 : 0;
  int y = center_ ? (ch - h) / 2 : 0;
  return Bounds(x, y, w, h);
}

void TImage::PaintOn(TCanvasDevice& device) {
  TGraphic* graphic = picture_.Graphic();
  if (graphic == nullptr || graphic->Empty()) return;
  // A temporary canvas wraps the device for the length of this one paint.
  TCanvas canvas;
  canvas.SetDevice(&device);
  canvas.StretchDraw(DestRect(), graphic);
}

}  // namespace plat
