// TFiler: what the component reader and writer share. A class streams extra data that is not a
// published property by overriding TPersistent::DefineProperties and declaring each piece there
// with DefineProperty (values through the reader and writer) or DefineBinaryProperty (raw bytes):
//
//   void TMyThing::DefineProperties(TFiler* filer) {
//     inherited::DefineProperties(filer);
//     filer->DefineBinaryProperty("Data", [this](TStream& s) { ReadData(s); },
//                                 [this](TStream& s) { WriteData(s); }, !data_.empty());
//   }
//
// The writer calls each write procedure whose has_data is true, after the published properties;
// the reader calls the read procedure of the name it meets in the stream.
#pragma once

#include <functional>
#include <string_view>

#include "platform/classes/component.h"
#include "platform/classes/persistent.h"

namespace plat {

class TReader;
class TWriter;
class TStream;

using TReaderProc = std::function<void(TReader& reader)>;
using TWriterProc = std::function<void(TWriter& writer)>;
using TStreamProc = std::function<void(TStream& stream)>;

class TFiler : public TObject {
  QL_CLASS(TFiler, TObject)

 public:
  explicit TFiler(TStream& stream) : stream_(stream) {}

  TStream& Stream() const noexcept { return stream_; }
  // The top component of the tree being read or written (a form).
  TComponent* Root() const noexcept { return root_; }
  virtual void SetRoot(TComponent* value) { root_ = value; }
  // The component whose owned components the names of references are looked up in.
  TComponent* LookupRoot() const noexcept { return lookup_root_; }
  // While a descendant is written: the ancestor's counterpart of the object whose properties are
  // being written (the ancestor form, its component of the same name, its nested object, its
  // collection item of the same index). Null otherwise, and always null while reading.
  TPersistent* Ancestor() const noexcept { return ancestor_; }
  void SetAncestor(TPersistent* value) noexcept { ancestor_ = value; }
  // When set, the writer stores no child components.
  bool IgnoreChildren() const noexcept { return ignore_children_; }
  void SetIgnoreChildren(bool value) noexcept { ignore_children_ = value; }

  // Declares a property stored as reader/writer values. The reader calls read when the stream holds
  // a property of this name (ASCII case ignored) on the object; the writer writes the name and
  // calls write when has_data is true. A null procedure leaves that direction out.
  virtual void DefineProperty(std::string_view name, const TReaderProc& read,
                              const TWriterProc& write, bool has_data) = 0;
  // Declares a property stored as a block of bytes (a 32-bit length and the bytes). The reader
  // hands read a stream holding exactly the block, positioned at its start; the writer hands write
  // an empty stream and stores what it wrote.
  virtual void DefineBinaryProperty(std::string_view name, const TStreamProc& read,
                                    const TStreamProc& write, bool has_data) = 0;
  // Brings the underlying stream up to date with what was read or written.
  virtual void FlushBuffer() = 0;

 protected:
  void SetLookupRoot(TComponent* value) noexcept { lookup_root_ = value; }

 private:
  TStream& stream_;
  TComponent* root_ = nullptr;
  TComponent* lookup_root_ = nullptr;
  TPersistent* ancestor_ = nullptr;
  bool ignore_children_ = false;
};

// Declares every extra property of instance to filer: the ones the framework defines itself
// ("Strings" of a string list: its lines as a list of strings), then instance->DefineProperties.
// The reader and writer call this; classes override DefineProperties instead.
void DefineAllProperties(TPersistent* instance, TFiler* filer);

}  // namespace plat
