// TFont: the font of a control or a canvas. Height is in pixels: a negative value is the height of
// the characters, a positive one the height of the whole character cell (characters plus internal
// leading). Size is in points at the font's PixelsPerInch (96): setting Size sets Height to
// -Size * 96 / 72. Charset picks the code page in which 8-bit text shown in the font is decoded
// (DEFAULT_CHARSET: the system code page). Every change calls OnChange once (Assign: once in all).
#pragma once

#include <cstdint>
#include <string>

#include "platform/classes/event.h"
#include "platform/classes/persistent.h"
#include "platform/graphics/color.h"
#include "platform/rtl/enum_names.h"
#include "platform/rtl/set.h"

namespace plat {

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
inline constexpr std::string_view kFontStyleNames[] = {"fsBold", "fsItalic", "fsUnderline",
                                                       "fsStrikeOut"};
constexpr TEnumNames DescribeEnum(TFontStyle) {
  return {"TFontStyle", kFontStyleNames, "TFontStyles"};
}
using TFontStyles = TSet<TFontStyle>;

enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };
inline constexpr std::string_view kFontPitchNames[] = {"fpDefault", "fpVariable", "fpFixed"};
constexpr TEnumNames DescribeEnum(TFontPitch) {
  return {"TFontPitch", kFontPitchNames};
}

using TFontCharset = uint8_t;

// What a back end needs to make a real font: a plain snapshot of a TFont.
struct TFontData {
  std::string Name = "MS Sans Serif";
  int Height = -11;
  TFontStyles Style;
  TFontCharset Charset = 1;
  TFontPitch Pitch = fpDefault;
  bool operator==(const TFontData&) const = default;
};

class TFont : public TPersistent {
  QL_CLASS(TFont, TPersistent)

 public:
  TFont() = default;

  const std::string& Name() const noexcept { return data_.Name; }
  void SetName(const std::string& value);
  int Height() const noexcept { return data_.Height; }
  void SetHeight(int value);
  // Points, rounded: -Height * 72 / PixelsPerInch for a negative Height.
  int Size() const noexcept;
  void SetSize(int points);
  TFontStyles Style() const noexcept { return data_.Style; }
  void SetStyle(TFontStyles value);
  TFontCharset Charset() const noexcept { return data_.Charset; }
  void SetCharset(TFontCharset value);
  TColor Color() const noexcept { return color_; }
  void SetColor(TColor value);
  TFontPitch Pitch() const noexcept { return data_.Pitch; }
  void SetPitch(TFontPitch value);
  int PixelsPerInch() const noexcept { return pixels_per_inch_; }
  void SetPixelsPerInch(int value) noexcept { pixels_per_inch_ = value > 0 ? value : 96; }

  const TFontData& Data() const noexcept { return data_; }

  TNotifyEvent& OnChange() noexcept { return on_change_; }
  void SetOnChange(TNotifyEvent e) { on_change_ = std::move(e); }

  // Takes name, height, style, charset, colour and pitch of another font; any other source raises
  // EConvertError.
  void Assign(TPersistent* source) override;
  // Whether every setting equals other's.
  bool Equals(const TFont& other) const noexcept {
    return data_ == other.data_ && color_ == other.color_;
  }

 protected:
  virtual void Changed();

 private:
  TFontData data_;
  TColor color_ = clWindowText;
  int pixels_per_inch_ = 96;
  TNotifyEvent on_change_;
};

enum TBrushStyle : uint8_t {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};
inline constexpr std::string_view kBrushStyleNames[] = {"bsSolid",    "bsClear",     "bsHorizontal",
                                                        "bsVertical", "bsFDiagonal", "bsBDiagonal",
                                                        "bsCross",    "bsDiagCross"};
constexpr TEnumNames DescribeEnum(TBrushStyle) {
  return {"TBrushStyle", kBrushStyleNames};
}

// The fill of a canvas: a colour and a style (only bsSolid and bsClear fill differently here).
class TBrush : public TPersistent {
  QL_CLASS(TBrush, TPersistent)

 public:
  TColor Color() const noexcept { return color_; }
  void SetColor(TColor value);
  TBrushStyle Style() const noexcept { return style_; }
  void SetStyle(TBrushStyle value);
  TNotifyEvent& OnChange() noexcept { return on_change_; }
  void Assign(TPersistent* source) override;

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
  TNotifyEvent on_change_;
};

enum TPenStyle : uint8_t {
  psSolid,
  psDash,
  psDot,
  psDashDot,
  psDashDotDot,
  psClear,
  psInsideFrame
};
inline constexpr std::string_view kPenStyleNames[] = {
    "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"};
constexpr TEnumNames DescribeEnum(TPenStyle) {
  return {"TPenStyle", kPenStyleNames};
}

// The lines of a canvas: colour, width in pixels and style.
class TPen : public TPersistent {
  QL_CLASS(TPen, TPersistent)

 public:
  TColor Color() const noexcept { return color_; }
  void SetColor(TColor value);
  int Width() const noexcept { return width_; }
  void SetWidth(int value);
  TPenStyle Style() const noexcept { return style_; }
  void SetStyle(TPenStyle value);
  TNotifyEvent& OnChange() noexcept { return on_change_; }
  void Assign(TPersistent* source) override;

 private:
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
  TNotifyEvent on_change_;
};

}  // namespace plat
