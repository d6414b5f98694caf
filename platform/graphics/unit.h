// Start-up of the graphics layer: registers its classes (TFont, TBitmap, TIcon, TPicture, ...)
// with the class registry and the graphic kinds with TPicture, and the identifiers of colours
// ("clBtnFace") and charsets ("DEFAULT_CHARSET") with the component streams.
#pragma once

namespace plat {

void InitializeGraphicsUnit();

}  // namespace plat
