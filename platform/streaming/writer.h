// TWriter: stores components as a binary component stream.
//
// A component is stored as its class name and name, its properties, then its children (what
// GetChildren names). Published properties go in declaration order, each only when it is stored
// (its stored condition) and differs from its default, or, while a descendant is written against
// its ancestor (WriteDescendent), from the ancestor's value; then the defined properties whose
// has_data is true. Values use the canonical encodings of the byte-level builder.
//
// Against an ancestor, a child that the ancestor also has (same name) is marked inherited and
// stores only what differs; one that differs in nothing is left out; children whose order differs
// from the ancestor's carry their position.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/collection.h"
#include "platform/classes/component.h"
#include "platform/streaming/binary_builder.h"
#include "platform/streaming/filer.h"
#include "platform/typinfo/prop_info.h"

namespace plat {

class TWriter : public TFiler {
  QL_CLASS(TWriter, TFiler)

 public:
  // Writes at the stream's current position.
  explicit TWriter(TStream& stream);
  // Writes out what is still buffered.
  ~TWriter() override;

  // The signature and root with its tree, no ancestor.
  void WriteRootComponent(TComponent* root);
  // The signature and root with its tree, storing what differs from ancestor (an instance of the
  // class root inherits from, built from its own stored form). Null ancestor: WriteRootComponent.
  void WriteDescendent(TComponent* root, TComponent* ancestor);
  // One component with its children, against the ancestor component of the same name when one is
  // known. Raises EWriteError for names too long for the stream.
  void WriteComponent(TComponent* component);
  void WriteSignature();
  // The stored published properties of instance, then its defined properties (no list end).
  void WriteProperties(TPersistent* instance);
  // A collection value: vaCollection, each item's properties, the end.
  void WriteCollection(TCollection* collection);
  // The ancestor root of WriteDescendent; null otherwise.
  TComponent* RootAncestor() const noexcept { return root_ancestor_; }

  // Values, for DefineProperty write procedures.
  void WriteListBegin();
  void WriteListEnd();
  void WriteString(std::string_view value);
  // 8-bit when all code units are ASCII, else wide.
  void WriteWideString(std::u16string_view value);
  void WriteInteger(int64_t value);
  void WriteBoolean(bool value);
  void WriteChar(char value);
  void WriteFloat(long double value);
  void WriteSingle(float value);
  // Rounded to four decimals.
  void WriteCurrency(double value);
  void WriteDate(double value);
  // vaTrue, vaFalse, vaNil for those words, else vaIdent.
  void WriteIdent(std::string_view ident);
  // A length byte and the bytes (names), without a kind byte.
  void WriteStr(std::string_view value);
  // Bytes written so far, counted from the stream position the writer started at.
  int64_t Position() const noexcept;

  void DefineProperty(std::string_view name, const TReaderProc& read, const TWriterProc& write,
                      bool has_data) override;
  void DefineBinaryProperty(std::string_view name, const TStreamProc& read,
                            const TStreamProc& write, bool has_data) override;
  void FlushBuffer() override;

 private:
  template <class F>
  void Emit(F&& write) {
    BinaryBuilder builder;
    write(builder);
    buffer_ += builder.Bytes();
  }
  void WriteData(TComponent* instance);
  void WriteProperty(TPersistent* instance, PPropInfo prop);
  void WriteOrdinal(PPropInfo prop, int64_t value);
  void WriteObjectProp(TPersistent* instance, PPropInfo prop, TPersistent* ancestor,
                       PPropInfo ancestor_prop);
  void WriteMethodProp(TPersistent* instance, PPropInfo prop, TPersistent* ancestor,
                       PPropInfo ancestor_prop);
  void WritePropName(std::string_view name);
  std::string ComponentReference(TComponent* component) const;
  bool SameComponents(TComponent* value, TComponent* ancestor_value) const;
  std::string MethodNameOf(const TMethod& method, const TComponent* root) const;
  // The bytes of a collection written without ancestor, for comparing two collections.
  std::string CollectionBytes(TCollection* collection);

  std::string buffer_;
  int64_t flushed_ = 0;
  TComponent* root_ancestor_ = nullptr;
  std::string prop_path_;  // "Font." while the properties of a nested object are written
  // Inside collection items published properties are compared with their defaults, because the
  // reader rebuilds items from scratch; Ancestor() still names the ancestor's item of that index.
  int collection_depth_ = 0;
  // The ancestor's children while the children of a component with an ancestor are written.
  std::vector<TComponent*> ancestor_list_;
  bool has_ancestor_list_ = false;
  size_t ancestor_pos_ = 0;
  int child_pos_ = 0;
};

}  // namespace plat
