// TGraphic: a picture that can draw itself on a canvas and stream itself. TBitmap and TIcon are
// its kinds; TPicture holds one of them.
#pragma once

#include "platform/classes/event.h"
#include "platform/classes/persistent.h"
#include "platform/graphics/geometry.h"

namespace plat {

class TCanvas;
class TStream;

class TGraphic : public TPersistent {
  QL_CLASS(TGraphic, TPersistent)

 public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const = 0;
  // Draws the graphic scaled into rect on canvas (nothing when empty or the canvas has no device).
  virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;
  // The graphic's file format, read from the stream's position to its end, and written at the
  // stream's position. Bad input raises EInvalidGraphic and leaves the graphic unchanged.
  virtual void LoadFromStream(TStream& stream) = 0;
  virtual void SaveToStream(TStream& stream) const = 0;
  void LoadFromFile(const std::string& file_name);
  void SaveToFile(const std::string& file_name) const;
  // The streamed form of the graphic inside a component stream: a 32-bit byte count, then the
  // file format. ReadData raises EInvalidGraphic when the count exceeds the stream.
  virtual void ReadData(TStream& stream);
  virtual void WriteData(TStream& stream) const;

  TNotifyEvent& OnChange() noexcept { return on_change_; }
  // Announces a change made without notification (pixels written one by one).
  void Modified() { Changed(); }

 protected:
  void Changed() { on_change_(this); }

 private:
  TNotifyEvent on_change_;
};

}  // namespace plat
