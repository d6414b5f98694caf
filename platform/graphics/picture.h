// TPicture: holds one graphic of any kind (a bitmap, an icon) and streams it as the defined binary
// property "Data": the graphic's class name as a length-prefixed string (one length byte), then the
// graphic's own data. An empty picture writes no "Data"; reading an unknown class name raises
// EInvalidGraphic.
#pragma once

#include <memory>
#include <string_view>

#include "platform/classes/event.h"
#include "platform/classes/persistent.h"
#include "platform/graphics/graphic.h"

namespace plat {

class TBitmap;
class TIcon;
class TFiler;

// Makes a graphic class known to TPicture's reader by its class name (TBitmap and TIcon are known
// from the graphics unit's start-up).
void RegisterGraphicClass(TClass graphic_class);
TClass FindGraphicClass(std::string_view class_name);

class TPicture : public TPersistent {
  QL_CLASS(TPicture, TPersistent)

 public:
  TPicture();
  ~TPicture() override;

  // The graphic held, null when empty. Setting copies the given graphic into a new one of its
  // class (null empties the picture).
  TGraphic* Graphic() const noexcept { return graphic_.get(); }
  void SetGraphic(TGraphic* value);
  // The graphic as a bitmap (or icon): a picture holding another kind, or nothing, is first
  // replaced by an empty one of the asked kind.
  TBitmap* Bitmap();
  TIcon* Icon();
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }

  TNotifyEvent& OnChange() noexcept { return on_change_; }

  // Copies a picture's or a graphic's contents; null empties.
  void Assign(TPersistent* source) override;
  void DefineProperties(TFiler* filer) override;
  void ReadData(TStream& stream);
  void WriteData(TStream& stream) const;

 private:
  void Changed() { on_change_(this); }
  void Replace(TGraphic* graphic);

  Owned<TGraphic> graphic_;
  TNotifyEvent on_change_;
};

}  // namespace plat
