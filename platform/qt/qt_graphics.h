// The font-metrics back end over Qt's font metrics.
#pragma once

#include "platform/graphics/graphics_backend.h"

namespace plat::qt_internal {

class TQtGraphicsBackend final : public TGraphicsBackend {
 public:
  TFontMetrics Metrics(const TFontData& font) override;
  int TextWidth(const TFontData& font, std::u16string_view text) override;
};

}  // namespace plat::qt_internal
