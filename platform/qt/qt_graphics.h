// The font-metrics back end over Qt's font metrics.
#pragma once

#include <memory>

#include "platform/graphics/graphics_backend.h"

namespace plat::qt_internal {

class TFontCache;

// Keeps the Qt fonts it builds and the widths it measures (see TFontCache); the painter device
// of qt_internal uses the same cache while the back end is installed.
class TQtGraphicsBackend final : public TGraphicsBackend {
 public:
  TQtGraphicsBackend();
  ~TQtGraphicsBackend() override;
  TFontMetrics Metrics(const TFontData& font) override;
  int TextWidth(const TFontData& font, std::u16string_view text) override;

 private:
  std::unique_ptr<TFontCache> font_cache_;
};

}  // namespace plat::qt_internal
