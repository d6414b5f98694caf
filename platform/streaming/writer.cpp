/*
 * Stores a component tree as a binary component stream. Each value is built by a BinaryBuilder
 * inside Emit and appended to buffer_, which FlushBuffer hands to the stream; WriteDescendent
 * flushes once at the end, and the destructor flushes whatever is left. WriteComponent and
 * WriteData write a component's header, then its properties through WriteProperties and
 * WriteProperty, then its children recursively. Along the way Ancestor(), ancestor_list_,
 * ancestor_pos_ and child_pos_ track the ancestor's counterpart so that only differing values are
 * stored. Because bytes stay buffered until flushed, WriteData can cut an unchanged inherited
 * component back out, and CollectionBytes can render a collection just to compare it.
 */
#include "platform/streaming/writer.h"

#include <cmath>
#include <utility>

#include "platform/classes/streams.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/text_compare.h"
#include "platform/streaming/integer_consts.h"
#include "platform/typinfo/prop_list.h"
#include "platform/typinfo/prop_values.h"
#include "platform/typinfo/published_members.h"
#include "platform/typinfo/type_info.h"

namespace plat {

TClass TWriter::StaticClass() {
  return DefineClass<TWriter>("TWriter");
}

namespace {

// Runs a restoring action when the scope ends, also by an exception.
template <class F>
class Restore {
 public:
  explicit Restore(F f) : f_(std::move(f)) {}
  ~Restore() { f_(); }
  // Copying is deleted so the restoring action runs exactly once, from the one owning scope.
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  F f_;
};

// These are the kinds read through GetOrdProp and encoded by WriteOrdinal; tkInt64 takes its own
// branch in WriteProperty.
bool IsOrdinalKind(TTypeKind kind) {
  return kind == tkInteger || kind == tkChar || kind == tkWChar || kind == tkEnumeration ||
         kind == tkSet;
}

// Float properties whose type name matches one of these, in any letter case, are written as date
// values instead of extended floats.
bool IsDateType(std::string_view name) {
  return SameText(name, "TDateTime") || SameText(name, "TDate") || SameText(name, "TTime");
}

}  // namespace

TWriter::TWriter(TStream& stream) : TFiler(stream) {}

TWriter::~TWriter() {
  try {
    FlushBuffer();
  } catch (...) {
    // A destructor cannot report; callers that need to know flush first.
  }
}

// The buffer is cleared only after WriteBuffer returns, so if the stream throws, the bytes stay
// buffered. Adding to flushed_ keeps Position continuous across flushes.
void TWriter::FlushBuffer() {
  if (buffer_.empty()) return;
  Stream().WriteBuffer(buffer_.data(), static_cast<int64_t>(buffer_.size()));
  flushed_ += static_cast<int64_t>(buffer_.size());
  buffer_.clear();
}

// For example, 100 bytes already flushed plus 12 still buffered gives 112.
int64_t TWriter::Position() const noexcept {
  return flushed_ + static_cast<int64_t>(buffer_.size());
}

// --- Values --------------------------------------------------------------------------------------

void TWriter::WriteSignature() {
  Emit([](BinaryBuilder& b) { b.WriteSignature(); });
}
void TWriter::WriteListBegin() {
  Emit([](BinaryBuilder& b) { b.WriteListBegin(); });
}
void TWriter::WriteListEnd() {
  Emit([](BinaryBuilder& b) { b.WriteListEnd(); });
}
void TWriter::WriteString(std::string_view value) {
  Emit([value](BinaryBuilder& b) { b.WriteString(value); });
}
void TWriter::WriteWideString(std::u16string_view value) {
  Emit([value](BinaryBuilder& b) { b.WriteWideString(value); });
}
void TWriter::WriteInteger(int64_t value) {
  Emit([value](BinaryBuilder& b) { b.WriteInteger(value); });
}
void TWriter::WriteBoolean(bool value) {
  Emit([value](BinaryBuilder& b) { b.WriteBoolean(value); });
}
void TWriter::WriteChar(char value) {
  // A char is stored as a one-character string value.
  Emit([value](BinaryBuilder& b) { b.WriteString(std::string_view(&value, 1)); });
}
void TWriter::WriteFloat(long double value) {
  Emit([value](BinaryBuilder& b) { b.WriteExtended(value); });
}
void TWriter::WriteSingle(float value) {
  Emit([value](BinaryBuilder& b) { b.WriteSingle(value); });
}
void TWriter::WriteCurrency(double value) {
  // Scales by 10000 and rounds to the nearest integer, halves away from zero; for example 1.23456
  // becomes 12345.6 and is stored as 12346.
  const auto scaled = static_cast<int64_t>(std::llround(value * 10000.0));
  Emit([scaled](BinaryBuilder& b) { b.WriteCurrency(scaled); });
}
void TWriter::WriteDate(double value) {
  Emit([value](BinaryBuilder& b) { b.WriteDate(value); });
}
void TWriter::WriteIdent(std::string_view ident) {
  Emit([ident](BinaryBuilder& b) { b.WriteIdent(ident); });
}
void TWriter::WriteStr(std::string_view value) {
  Emit([value](BinaryBuilder& b) { b.WriteShortString(value); });
}

void TWriter::WritePropName(std::string_view name) {
  // Prepends prop_path_, so Size inside a Font property is written as "Font.Size". The lambda
  // captures full by reference, which holds because Emit runs it before returning.
  const std::string full = prop_path_ + std::string(name);
  Emit([&full](BinaryBuilder& b) { b.WritePropertyName(full); });
}

// --- Defined properties --------------------------------------------------------------------------

void TWriter::DefineProperty(std::string_view name, const TReaderProc& read,
                             const TWriterProc& write, bool has_data) {
  // Nothing is written when there is no data or no write procedure. The write procedure puts its
  // values through this writer right after the name.
  if (!has_data || !write) return;
  WritePropName(name);
  write(*this);
}

void TWriter::DefineBinaryProperty(std::string_view name, const TStreamProc& read,
                                   const TStreamProc& write, bool has_data) {
  if (!has_data || !write) return;
  // The write procedure fills a temporary memory stream, and its whole content becomes one binary
  // value. bytes views data's memory, which lives until this function returns, after Emit has run.
  TMemoryStream data;
  write(data);
  const std::string_view bytes(static_cast<const char*>(data.Memory()),
                               static_cast<size_t>(data.Size()));
  WritePropName(name);
  Emit([bytes](BinaryBuilder& b) { b.WriteBinary(bytes); });
}

// --- Properties ----------------------------------------------------------------------------------

void TWriter::WriteProperties(TPersistent* instance) {
  // Properties come in GetPropList order, and the defined properties come after all published
  // ones.
  for (PPropInfo prop : GetPropList(instance, tkAny)) {
    if (!prop->IsStored(instance)) continue;
    if (!prop->CanWrite()) {
      // Read-only object properties (a font, a list) are filled in place by the reader.
      if (prop->Kind() != tkClass) continue;
      TObject* value = GetObjectProp(instance, prop);
      // A null object or one that is not a TPersistent is skipped before value is dereferenced.
      // Read-only component references are skipped too, since only objects filled in place can be
      // read back.
      if (As<TPersistent>(value) == nullptr || value->Is<TComponent>()) continue;
    }
    WriteProperty(instance, prop);
  }
  DefineAllProperties(instance, this);
}

void TWriter::WriteProperty(TPersistent* instance, PPropInfo prop) {
  // The ancestor's counterpart of the property; compared against only outside collection items.
  TPersistent* ancestor = Ancestor();
  PPropInfo ancestor_prop = ancestor != nullptr ? GetPropInfo(ancestor, prop->Name()) : nullptr;
  // A same-named ancestor property of another kind is ignored, so the value is compared against
  // its declared default instead.
  if (ancestor_prop != nullptr && ancestor_prop->Kind() != prop->Kind()) ancestor_prop = nullptr;
  const bool compare = ancestor_prop != nullptr && collection_depth_ == 0;
  const TTypeKind kind = prop->Kind();

  // Against an ancestor, an equal value is omitted. Otherwise it is omitted only when it equals
  // the declared default, and a property with no default is always written; for example Width 10
  // with default 10 writes nothing.
  if (IsOrdinalKind(kind)) {
    const int64_t value = GetOrdProp(instance, prop);
    if (compare) {
      if (value == GetOrdProp(ancestor, ancestor_prop)) return;
    } else if (prop->HasDefault() && value == prop->Default()) {
      return;
    }
    WritePropName(prop->Name());
    WriteOrdinal(prop, value);
    return;
  }
  switch (kind) {
    case tkFloat: {
      const double value = GetFloatProp(instance, prop);
      // Floats have no declared default, so outside an ancestor comparison a value of 0.0 is never
      // written.
      const double base = compare ? GetFloatProp(ancestor, ancestor_prop) : 0.0;
      if (value == base) return;
      WritePropName(prop->Name());
      // The type name picks the encoding in this order: an exact "Single", the date names,
      // "Currency" in any case, else an extended float.
      if (prop->TypeName() == "Single") {
        WriteSingle(static_cast<float>(value));
      } else if (IsDateType(prop->TypeName())) {
        WriteDate(value);
      } else if (SameText(prop->TypeName(), "Currency")) {
        WriteCurrency(value);
      } else {
        WriteFloat(value);
      }
      return;
    }
    case tkString:
    case tkLString: {
      const std::string value = GetStrProp(instance, prop);
      const std::string base = compare ? GetStrProp(ancestor, ancestor_prop) : std::string();
      if (value == base) return;
      WritePropName(prop->Name());
      WriteString(value);
      return;
    }
    case tkWString: {
      const std::u16string value = GetWideStrProp(instance, prop);
      const std::u16string base =
          compare ? GetWideStrProp(ancestor, ancestor_prop) : std::u16string();
      if (value == base) return;
      WritePropName(prop->Name());
      WriteWideString(value);
      return;
    }
    case tkInt64: {
      const int64_t value = GetInt64Prop(instance, prop);
      if (compare) {
        if (value == GetInt64Prop(ancestor, ancestor_prop)) return;
      } else if (prop->HasDefault() && value == prop->Default()) {
        return;
      }
      WritePropName(prop->Name());
      WriteInteger(value);
      return;
    }
    case tkClass:
      // Class properties get the ancestor whenever a counterpart exists, even inside collections:
      // WriteObjectProp makes its own comparison decision, but still uses the ancestor's object as
      // Ancestor for nested properties.
      WriteObjectProp(instance, prop, ancestor_prop != nullptr ? ancestor : nullptr, ancestor_prop);
      return;
    case tkMethod:
      WriteMethodProp(instance, prop, compare ? ancestor : nullptr,
                      compare ? ancestor_prop : nullptr);
      return;
    default:
      return;
  }
}

void TWriter::WriteOrdinal(PPropInfo prop, int64_t value) {
  switch (prop->Kind()) {
    case tkInteger:
      // A named constant for this integer type is written as an identifier when IntToIdent finds
      // one; otherwise the number is written.
      if (std::optional<std::string> ident = IntToIdent(prop->TypeName(), value)) {
        WriteIdent(*ident);
      } else {
        WriteInteger(value);
      }
      return;
    case tkChar:
      // The cast keeps only the low 8 bits of the ordinal.
      WriteChar(static_cast<char>(value));
      return;
    case tkWChar:
      // A wide char becomes a one-unit wide string, which the builder may store as 8-bit when the
      // unit is ASCII.
      WriteWideString(std::u16string(1, static_cast<char16_t>(value)));
      return;
    case tkEnumeration:
      WriteIdent(GetEnumName(prop->PropType(), value));
      return;
    case tkSet: {
      PTypeInfo element = prop->PropType()->CompType();
      std::vector<std::string> names;
      // Each set bit becomes the element name of its ordinal; for example a value of 5 (bits 0 and
      // 2) yields the names of ordinals 0 and 2.
      for (int bit = 0; bit < 64; ++bit) {
        if ((static_cast<uint64_t>(value) >> bit) & 1) names.push_back(GetEnumName(element, bit));
      }
      Emit([&names](BinaryBuilder& b) { b.WriteSet(names); });
      return;
    }
    default:
      return;
  }
}

// Two nulls, or the same pointer, match, but a single null does not. The root matches the ancestor
// root. Other components match when the roots own them and their names are equal ignoring case.
bool TWriter::SameComponents(TComponent* value, TComponent* ancestor_value) const {
  if (value == ancestor_value) return true;
  if (value == nullptr || ancestor_value == nullptr) return false;
  if (value == LookupRoot() && ancestor_value == root_ancestor_) return true;
  return value->Owner() == LookupRoot() && ancestor_value->Owner() == root_ancestor_ &&
         root_ancestor_ != nullptr && SameText(value->Name(), ancestor_value->Name());
}

// The order of tests matters. A component the lookup root owns gives its bare name; the root
// itself gives "Owner"; a named component with a named owner gives, for example, "Form2.Button1";
// a named component whose owner is missing or unnamed gives "Button1.Owner". An unnamed component
// gives an empty string, and the caller then writes nothing.
std::string TWriter::ComponentReference(TComponent* component) const {
  if (component->Owner() == LookupRoot()) return component->Name();
  if (component == LookupRoot()) return "Owner";
  if (component->Owner() != nullptr && !component->Owner()->Name().empty() &&
      !component->Name().empty()) {
    return component->Owner()->Name() + "." + component->Name();
  }
  if (!component->Name().empty()) return component->Name() + ".Owner";
  return {};
}

void TWriter::WriteObjectProp(TPersistent* instance, PPropInfo prop, TPersistent* ancestor,
                              PPropInfo ancestor_prop) {
  const bool compare = ancestor_prop != nullptr && collection_depth_ == 0;
  TObject* value = GetObjectProp(instance, prop);
  TObject* ancestor_value =
      ancestor_prop != nullptr ? GetObjectProp(ancestor, ancestor_prop) : nullptr;
  TClass cls = GetObjectPropClass(prop);
  // The actual object's class decides when it is non-null; for a null value the property's
  // declared class decides, so an empty component property is still treated as a reference.
  const bool reference = value != nullptr
                             ? value->Is<TComponent>()
                             : cls != nullptr && cls->InheritsFrom(TComponent::StaticClass());
  if (reference) {
    if (!prop->CanWrite()) return;
    auto* component = As<TComponent>(value);
    // Without an ancestor only null is skipped. Against one, "nil" is written only when the
    // ancestor held a component that this instance does not.
    if (compare ? SameComponents(component, As<TComponent>(ancestor_value))
                : component == nullptr) {
      return;
    }
    if (component == nullptr) {
      WritePropName(prop->Name());
      WriteIdent("nil");
      return;
    }
    const std::string name = ComponentReference(component);
    if (name.empty()) return;
    WritePropName(prop->Name());
    WriteIdent(name);
    return;
  }

  auto* persistent = As<TPersistent>(value);
  if (persistent == nullptr) return;
  // Ancestor is restored on every exit, including the collection path and exceptions.
  TPersistent* const saved_ancestor = Ancestor();
  Restore restore_ancestor([this, saved_ancestor] { SetAncestor(saved_ancestor); });
  if (auto* collection = As<TCollection>(persistent)) {
    auto* ancestor_collection = As<TCollection>(ancestor_value);
    // Both collections are rendered without ancestor and compared byte for byte; identical bytes
    // mean nothing needs to be stored.
    if (compare && ancestor_collection != nullptr &&
        CollectionBytes(collection) == CollectionBytes(ancestor_collection)) {
      return;
    }
    WritePropName(prop->Name());
    // The ancestor collection, possibly null, becomes Ancestor so that WriteCollection pairs items
    // by index.
    SetAncestor(ancestor_collection);
    WriteCollection(collection);
    return;
  }
  const std::string saved_path = prop_path_;
  Restore restore_path([this, &saved_path] { prop_path_ = saved_path; });
  SetAncestor(As<TPersistent>(ancestor_value));
  // The nested object's properties are written inline under the extended path, against the
  // ancestor's object of that property.
  prop_path_ += prop->Name() + ".";
  WriteProperties(persistent);
}

std::string TWriter::MethodNameOf(const TMethod& method, const TComponent* root) const {
  // A handler counts only when it is bound to the given root object; any other handler yields an
  // empty name.
  if (method.Code == nullptr || method.Data == nullptr || method.Data != root) return {};
  return MethodName(method.Code);
}

void TWriter::WriteMethodProp(TPersistent* instance, PPropInfo prop, TPersistent* ancestor,
                              PPropInfo ancestor_prop) {
  // The instance's handler is resolved against LookupRoot and the ancestor's against
  // root_ancestor_. Equal names, ignoring case and including both empty, write nothing; an empty
  // name that differs is written as "nil".
  const std::string name = MethodNameOf(GetMethodProp(instance, prop), LookupRoot());
  const std::string ancestor_name =
      ancestor_prop != nullptr
          ? MethodNameOf(GetMethodProp(ancestor, ancestor_prop), root_ancestor_)
          : std::string();
  if (SameText(name, ancestor_name)) return;
  WritePropName(prop->Name());
  WriteIdent(name.empty() ? std::string_view("nil") : std::string_view(name));
}

void TWriter::WriteCollection(TCollection* collection) {
  // The ancestor collection is taken from Ancestor() before the loop replaces it per item.
  auto* ancestor_collection = As<TCollection>(Ancestor());
  TPersistent* const saved_ancestor = Ancestor();
  Emit([](BinaryBuilder& b) { b.WriteCollectionBegin(); });
  ++collection_depth_;
  Restore restore([this, saved_ancestor] {
    --collection_depth_;
    SetAncestor(saved_ancestor);
  });
  if (collection != nullptr) {
    for (int i = 0; i < collection->Count(); ++i) {
      Emit([](BinaryBuilder& b) { b.WriteCollectionItemBegin(); });
      // Items past the ancestor's count have no ancestor.
      SetAncestor(ancestor_collection != nullptr && i < ancestor_collection->Count()
                      ? ancestor_collection->Items(i)
                      : nullptr);
      WriteProperties(collection->Items(i));
      WriteListEnd();
    }
  }
  // Closes the collection; a null collection is written as an empty one.
  WriteListEnd();
}

std::string TWriter::CollectionBytes(TCollection* collection) {
  // Output is redirected into an empty buffer, and Ancestor and the path are cleared, so the bytes
  // depend only on the collection itself. The restore puts all three back, even on an exception.
  std::string saved_buffer;
  saved_buffer.swap(buffer_);
  TPersistent* const saved_ancestor = Ancestor();
  std::string saved_path;
  saved_path.swap(prop_path_);
  Restore restore([&] {
    buffer_.swap(saved_buffer);
    SetAncestor(saved_ancestor);
    prop_path_.swap(saved_path);
  });
  SetAncestor(nullptr);
  WriteCollection(collection);
  return buffer_;  // copied before the restore swaps the buffers back
}

// --- Components ----------------------------------------------------------------------------------

void TWriter::WriteRootComponent(TComponent* root) {
  WriteDescendent(root, nullptr);
}

void TWriter::WriteDescendent(TComponent* root, TComponent* ancestor) {
  // root_ancestor_ is what SameComponents, ComponentReference and MethodNameOf compare against.
  // The final flush sends the whole tree to the stream.
  SetRoot(root);
  SetLookupRoot(root);
  root_ancestor_ = ancestor;
  SetAncestor(ancestor);
  WriteSignature();
  WriteComponent(root);
  FlushBuffer();
}

void TWriter::WriteComponent(TComponent* component) {
  // Called directly with no root set, the component becomes both Root and LookupRoot.
  if (Root() == nullptr) {
    SetRoot(component);
    SetLookupRoot(component);
  }
  TPersistent* const saved_ancestor = Ancestor();
  Restore restore([this, component, saved_ancestor] {
    component->SetWriting(false);
    SetAncestor(saved_ancestor);
  });
  component->SetWriting(true);
  // The ancestor is the first of the parent's ancestor children with the same name, ignoring case,
  // or null so that a new child is written plainly. Without a list, the Ancestor set by the caller
  // stays.
  if (has_ancestor_list_) {
    TComponent* found = nullptr;
    for (TComponent* candidate : ancestor_list_) {
      if (SameText(candidate->Name(), component->Name())) {
        found = candidate;
        break;
      }
    }
    SetAncestor(found);
  }
  WriteData(component);
}

void TWriter::WriteData(TComponent* instance) {
  auto* ancestor = As<TComponent>(Ancestor());
  TFilerFlags flags;
  if (ancestor != nullptr) flags.Include(ffInherited);
  // For example, with ancestor children A and B and B written first: slot 0 holds A, not B, so B
  // gets ffChildPos with position 0. Past the end of the list, such as a child appended after all
  // inherited ones, no position is stored.
  const bool in_ancestor_order = has_ancestor_list_ && ancestor_pos_ < ancestor_list_.size();
  if (in_ancestor_order && (ancestor == nullptr || ancestor_list_[ancestor_pos_] != ancestor)) {
    flags.Include(ffChildPos);
  }
  // start allows the whole entry to be cut back out below.
  const size_t start = buffer_.size();
  const int32_t child_pos = child_pos_;
  Emit([&](BinaryBuilder& b) {
    b.WriteObjectHeader(flags, child_pos, instance->ClassName(), instance->Name());
  });
  const size_t properties_start = buffer_.size();
  // ancestor_pos_ advances only for inherited children, while child_pos_ counts every child
  // written in ancestor order.
  if (in_ancestor_order) {
    if (ancestor != nullptr) ++ancestor_pos_;
    ++child_pos_;
  }
  WriteProperties(instance);
  WriteListEnd();

  {
    // Children use their own ancestor list and counters; the parent's list and counters are saved
    // and restored so this component's later siblings continue where they left off.
    std::vector<TComponent*> saved_list;
    saved_list.swap(ancestor_list_);
    const bool saved_has_list = has_ancestor_list_;
    const size_t saved_pos = ancestor_pos_;
    const int saved_child_pos = child_pos_;
    Restore restore([&] {
      ancestor_list_.swap(saved_list);
      has_ancestor_list_ = saved_has_list;
      ancestor_pos_ = saved_pos;
      child_pos_ = saved_child_pos;
    });
    has_ancestor_list_ = false;
    ancestor_pos_ = 0;
    child_pos_ = 0;
    if (!IgnoreChildren()) {
      if (ancestor != nullptr) {
        has_ancestor_list_ = true;
        // Collected with root_ancestor_ as the root, so the ancestor's children pair up by name
        // with this component's children.
        ancestor->GetChildren([this](TComponent* child) { ancestor_list_.push_back(child); },
                              root_ancestor_);
      }
      instance->GetChildren([this](TComponent* child) { WriteComponent(child); }, Root());
    }
  }
  WriteListEnd();
  // An inherited component that differs in nothing from its ancestor is left out.
  if (instance != Root() && flags == TFilerFlags{ffInherited} &&
      buffer_.size() == properties_start + 2) {
    buffer_.resize(start);
  }
}

}  // namespace plat
