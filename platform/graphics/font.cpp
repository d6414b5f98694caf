/*
 * Holds the property setters and Assign for the font, brush and pen objects, and registers each
 * class's published properties for streaming. Each setter returns without notifying when the value
 * does not change. Otherwise it stores the value and calls the object's OnChange event once. The
 * font's data_ snapshot holds everything except colour and resolution. Size is not stored
 * separately: it is computed from Height and pixels_per_inch_ in both directions.
 */
#include "platform/graphics/font.h"

#include "platform/graphics/geometry.h"
#include "platform/typinfo/publish.h"

namespace plat {

namespace {

void DescribeFont(TTypeBuilder& b) {
  Publish<TFont>(b)
      .Property("Charset", &TFont::Charset, &TFont::SetCharset)
      .TypeName("TFontCharset")
      .NoDefault()
      .Property("Color", &TFont::Color, &TFont::SetColor)
      .TypeName("TColor")
      .NoDefault()
      .Property("Height", &TFont::Height, &TFont::SetHeight)
      .NoDefault()
      .Property("Name", &TFont::Name, &TFont::SetName)
      .TypeName("TFontName")
      .Property("Pitch", &TFont::Pitch, &TFont::SetPitch)
      .Default(fpDefault)
      .Property("Size", &TFont::Size, &TFont::SetSize)
      .Stored(false)
      .Property("Style", &TFont::Style, &TFont::SetStyle)
      .NoDefault();
}

void DescribeBrush(TTypeBuilder& b) {
  Publish<TBrush>(b)
      .Property("Color", &TBrush::Color, &TBrush::SetColor)
      .TypeName("TColor")
      .Default(clWhite)
      .Property("Style", &TBrush::Style, &TBrush::SetStyle)
      .Default(bsSolid);
}

void DescribePen(TTypeBuilder& b) {
  Publish<TPen>(b)
      .Property("Color", &TPen::Color, &TPen::SetColor)
      .TypeName("TColor")
      .Default(clBlack)
      .Property("Style", &TPen::Style, &TPen::SetStyle)
      .Default(psSolid)
      .Property("Width", &TPen::Width, &TPen::SetWidth)
      .Default(1);
}

}  // namespace

TClass TFont::StaticClass() {
  return DefineClass<TFont>("TFont", &DescribeFont);
}
TClass TBrush::StaticClass() {
  return DefineClass<TBrush>("TBrush", &DescribeBrush);
}
TClass TPen::StaticClass() {
  return DefineClass<TPen>("TPen", &DescribePen);
}

void TFont::Changed() {
  on_change_(this);
}

void TFont::SetName(const std::string& value) {
  // An empty name is ignored, so the font always keeps a name.
  if (value.empty() || value == data_.Name) return;
  data_.Name = value;
  Changed();
}

void TFont::SetHeight(int value) {
  if (value == data_.Height) return;
  data_.Height = value;
  Changed();
}

int TFont::Size() const noexcept {
  // For example, the default Height -11 at 96 pixels per inch is -11 * 72 / 96 = -8.25, so Size is
  // 8.
  return -MulDiv(data_.Height, 72, pixels_per_inch_);
}

void TFont::SetSize(int points) {
  // For example, 9 points at 96 pixels per inch is 9 * 96 / 72 = 12, so Height becomes -12, the
  // character height without internal leading.
  SetHeight(-MulDiv(points, pixels_per_inch_, 72));
}

void TFont::SetStyle(TFontStyles value) {
  if (value == data_.Style) return;
  data_.Style = value;
  Changed();
}

void TFont::SetCharset(TFontCharset value) {
  if (value == data_.Charset) return;
  data_.Charset = value;
  Changed();
}

void TFont::SetColor(TColor value) {
  if (value == color_) return;
  color_ = value;
  Changed();
}

void TFont::SetPitch(TFontPitch value) {
  if (value == data_.Pitch) return;
  data_.Pitch = value;
  Changed();
}

void TFont::Assign(TPersistent* source) {
  if (auto* font = As<TFont>(source)) {
    if (font == this) return;
    // The comparison must be made before copying, so that Changed fires only when some setting
    // really differs. Resolution and the OnChange handler are not copied.
    bool differs = !Equals(*font);
    data_ = font->data_;
    color_ = font->color_;
    if (differs) Changed();
    return;
  }
  inherited::Assign(source);
}

void TBrush::SetColor(TColor value) {
  if (value == color_) return;
  color_ = value;
  // Setting a colour on a clear brush makes it solid, so the new colour actually fills. Both
  // changes share one notification.
  if (style_ == bsClear) style_ = bsSolid;
  on_change_(this);
}

void TBrush::SetStyle(TBrushStyle value) {
  if (value == style_) return;
  style_ = value;
  on_change_(this);
}

void TBrush::Assign(TPersistent* source) {
  if (auto* brush = As<TBrush>(source)) {
    color_ = brush->color_;
    // Unlike TFont::Assign, this notifies even when nothing changed.
    style_ = brush->style_;
    on_change_(this);
    return;
  }
  inherited::Assign(source);
}

void TPen::SetColor(TColor value) {
  if (value == color_) return;
  color_ = value;
  on_change_(this);
}

void TPen::SetWidth(int value) {
  // Negative widths are ignored and leave the old width in place. A width of 0 is accepted.
  if (value < 0 || value == width_) return;
  width_ = value;
  on_change_(this);
}

void TPen::SetStyle(TPenStyle value) {
  if (value == style_) return;
  style_ = value;
  on_change_(this);
}

void TPen::Assign(TPersistent* source) {
  if (auto* pen = As<TPen>(source)) {
    color_ = pen->color_;
    width_ = pen->width_;
    style_ = pen->style_;
    on_change_(this);
    return;
  }
  inherited::Assign(source);
}

}  // namespace plat
