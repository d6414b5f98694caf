/*
 * Keeps a registry of graphic classes, guarded by a mutex, that the picture reader looks names up
 * in. TPicture owns at most one graphic and forwards that graphic's change notifications as its
 * own. It streams the graphic as a one-byte-length class name followed by the graphic's ReadData
 * and WriteData form.
 */
#include "platform/graphics/picture.h"

#include <mutex>
#include <vector>

#include "platform/classes/streams.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics_error.h"
#include "platform/graphics/icon.h"
#include "platform/rtl/text_compare.h"
#include "platform/streaming/filer.h"

namespace plat {

namespace {

std::mutex g_graphic_classes_mutex;
std::vector<TClass>& GraphicClasses() {
  static std::vector<TClass> classes;
  return classes;
}

}  // namespace

void RegisterGraphicClass(TClass graphic_class) {
  std::lock_guard lock(g_graphic_classes_mutex);
  for (TClass c : GraphicClasses()) {
    // Registering a class twice has no effect.
    if (c == graphic_class) return;
  }
  GraphicClasses().push_back(graphic_class);
}

TClass FindGraphicClass(std::string_view class_name) {
  std::lock_guard lock(g_graphic_classes_mutex);
  for (TClass c : GraphicClasses()) {
    // Names are compared with SameText, so a stored name matches whatever spelling the stream
    // uses.
    if (SameText(c->Name(), class_name)) return c;
  }
  return nullptr;
}

TClass TPicture::StaticClass() {
  return DefineClass<TPicture>("TPicture");
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Replace(TGraphic* graphic) {
  graphic_.reset(graphic);
  // The graphic's own change event is overwritten with a handler that reports the change as the
  // picture's.
  if (graphic_) graphic_->OnChange() = [this](TObject*) { Changed(); };
  Changed();
}

void TPicture::SetGraphic(TGraphic* value) {
  if (value == nullptr) {
    Replace(nullptr);
    return;
  }
  // The copy is made from the source's own class, so it keeps the source's kind. If Assign throws,
  // the copy is freed and the picture keeps its old graphic.
  auto* copy = static_cast<TGraphic*>(value->ClassType()->Create());
  try {
    copy->Assign(value);
  } catch (...) {
    TObject::Free(copy);
    throw;
  }
  Replace(copy);
}

TBitmap* TPicture::Bitmap() {
  if (auto* bmp = As<TBitmap>(graphic_.get())) return bmp;
  // A picture holding another kind loses that graphic and gets an empty bitmap.
  Replace(new TBitmap());
  return static_cast<TBitmap*>(graphic_.get());
}

TIcon* TPicture::Icon() {
  if (auto* icon = As<TIcon>(graphic_.get())) return icon;
  Replace(new TIcon());
  return static_cast<TIcon*>(graphic_.get());
}

void TPicture::Assign(TPersistent* source) {
  if (source == nullptr) {
    SetGraphic(nullptr);
  } else if (auto* picture = As<TPicture>(source)) {
    // Assigning a picture to itself is skipped, so its graphic is kept as it is.
    if (picture != this) SetGraphic(picture->Graphic());
  } else if (auto* graphic = As<TGraphic>(source)) {
    SetGraphic(graphic);
  } else {
    inherited::Assign(source);
  }
}

void TPicture::DefineProperties(TFiler* filer) {
  inherited::DefineProperties(filer);
  filer->DefineBinaryProperty(
      "Data", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); },
      graphic_ != nullptr && !graphic_->Empty());
}

void TPicture::ReadData(TStream& stream) {
  uint8_t length = 0;
  if (stream.Read(&length, 1) != 1) RaiseInvalidGraphic("Picture data is truncated");
  std::string name(length, '\0');
  if (length > 0 && stream.Read(name.data(), length) != length) {
    RaiseInvalidGraphic("Picture data is truncated");
  }
  // A zero-length name stands for an empty picture, as WriteData writes it when there is no
  // graphic.
  if (name.empty()) {
    Replace(nullptr);
    return;
  }
  TClass cls = FindGraphicClass(name);
  if (cls == nullptr) RaiseInvalidGraphic("Unknown picture format " + name);
  // The new graphic stays owned while it loads, so a failing ReadData frees it and leaves the
  // current graphic in place.
  Owned<TGraphic> graphic(static_cast<TGraphic*>(cls->Create()));
  graphic->ReadData(stream);
  Replace(graphic.release());
}

void TPicture::WriteData(TStream& stream) const {
  std::string name = graphic_ ? graphic_->ClassName() : std::string();
  uint8_t length = static_cast<uint8_t>(name.size());
  stream.WriteBuffer(&length, 1);
  stream.WriteBuffer(name.data(), length);
  if (graphic_) graphic_->WriteData(stream);
}

}  // namespace plat
