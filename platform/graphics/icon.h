// TIcon: a small picture with transparency, held as 32-bit pixels. Its file format is the icon
// file: LoadFromStream takes the first image of the file (a bitmap image at any depth TBitmap
// reads; an icon's own AND mask is not applied, and compressed PNG images raise EInvalidGraphic);
// SaveToStream writes one 32-bit image. LoadSystemIcon gives the system's four message icons.
#pragma once

#include <cstdint>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphic.h"

namespace plat {

// The system icons of message dialogs, by their system identifiers.
inline constexpr int IDI_HAND = 32513;         // error (stop)
inline constexpr int IDI_QUESTION = 32514;     // confirmation
inline constexpr int IDI_EXCLAMATION = 32515;  // warning
inline constexpr int IDI_ASTERISK = 32516;     // information

class TIcon : public TGraphic {
  QL_CLASS(TIcon, TGraphic)

 public:
  TIcon() = default;

  int Width() const override { return image_.Width(); }
  int Height() const override { return image_.Height(); }
  bool Empty() const override { return image_.Empty(); }
  const TBitmap& Image() const noexcept { return image_; }

  void Draw(TCanvas& canvas, const TRect& rect) override;
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) const override;
  void Assign(TPersistent* source) override;

  // Makes this icon the 32 x 32 system icon with the identifier; other identifiers raise
  // EInvalidGraphic "Unknown system icon <id>".
  void LoadSystemIcon(int identifier);

 private:
  TBitmap image_;
};

}  // namespace plat
