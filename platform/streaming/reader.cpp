/*
 * Reads a binary component stream into live components. The constructor takes the rest of the
 * stream into buffer_, cursor_ decodes it, and FlushBuffer seeks the stream to just past what the
 * cursor consumed. A component read goes ReadRootComponent or ReadComponent → ReadComponentAt →
 * ReadData, which reads properties (ReadProperty → ReadPropertyPath → ReadPropValue, or the
 * DefineProperty callbacks) and then the children recursively. Component references are queued as
 * fixups while collecting_fixups_ is set, and the outermost ReadData resolves them. FinishRead
 * then runs Loaded, and CleanUpAfterError frees what created_ lists.
 */
#include "platform/streaming/reader.h"

#include <algorithm>

#include "platform/classes/class_registry.h"
#include "platform/classes/streams.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/strutils.h"
#include "platform/rtl/text_compare.h"
#include "platform/streaming/component_lookup.h"
#include "platform/streaming/integer_consts.h"
#include "platform/typinfo/prop_list.h"
#include "platform/typinfo/prop_values.h"
#include "platform/typinfo/published_members.h"
#include "platform/typinfo/type_info.h"

namespace plat {

TClass TReader::StaticClass() {
  return DefineClass<TReader>("TReader");
}

namespace {

[[noreturn]] void PropValueError() {
  throw EReadError("Invalid property value");
}

[[noreturn]] void PropertyError(std::string_view name) {
  throw EReadError("Property " + PrintableText(name) + " does not exist");
}

// The bytes from the stream's position to its end.
std::string ReadRest(TStream& stream) {
  // Position or Size may not give a usable range; in that case nothing is buffered.
  const int64_t position = stream.Position();
  const int64_t size = stream.Size();
  std::string bytes;
  if (position >= 0 && size > position) {
    bytes.resize(static_cast<size_t>(size - position));
    // Read may deliver fewer bytes than asked, so the buffer is shrunk to the count actually read.
    bytes.resize(static_cast<size_t>(stream.Read(bytes.data(), size - position)));
  }
  return bytes;
}

bool IsIntegerKind(TValueType kind) {
  return kind == vaInt8 || kind == vaInt16 || kind == vaInt32 || kind == vaInt64;
}

}  // namespace

// --- TLoadedComponents ---------------------------------------------------------------------------

bool TLoadedComponents::Add(TComponent* component) {
  // The set gives the duplicate check; the vector keeps the first-read order, which a repeated Add
  // leaves unchanged.
  if (!set_.insert(component).second) return false;
  items_.push_back(component);
  return true;
}

void TLoadedComponents::Remove(TComponent* component) {
  // Only listed components cost a scan of the vector.
  if (set_.erase(component) == 0) return;
  std::erase(items_, component);
}

void TLoadedComponents::Clear() {
  items_.clear();
  set_.clear();
}

// --- Construction and the stream position ------------------------------------------------------

TReader::TReader(TStream& stream) : TFiler(stream), buffer_(ReadRest(stream)), cursor_(buffer_) {
  // Computed after the read, so it is the offset of buffer_[0]: a stream read from position 10
  // with 90 bytes leaves position 100 and gives origin_ 10.
  origin_ = stream.Position() - static_cast<int64_t>(buffer_.size());
}

TReader::~TReader() {
  // The stream is left just past the bytes the reader consumed, not at the end it buffered up to.
  FlushBuffer();
}

void TReader::FlushBuffer() {
  // A cursor at 25 with origin_ 10 seeks the stream to 35.
  Stream().Seek(origin_ + static_cast<int64_t>(cursor_.Position()), soBeginning);
}

// --- Values --------------------------------------------------------------------------------------

TValueType TReader::NextValue() {
  return cursor_.NextValue();
}
TValueType TReader::ReadValue() {
  return cursor_.ReadValueType();
}
bool TReader::EndOfList() {
  return cursor_.EndOfList();
}
void TReader::ReadListEnd() {
  cursor_.ReadListEnd();
}
void TReader::SkipValue() {
  cursor_.SkipValue();
}
std::string TReader::ReadStr() {
  // Names carry no kind byte, only a length byte.
  return std::string(cursor_.ReadShortString());
}

void TReader::ReadListBegin() {
  if (ReadValue() != vaList) PropValueError();
}

std::string TReader::ReadString() {
  switch (ReadValue()) {
    case vaString:
      return std::string(cursor_.ReadShortString());
    case vaLString:
      return std::string(cursor_.ReadLongString());
    case vaWString:
      // Wide and UTF-8 payloads go through code page conversion, so characters outside the system
      // code page can be lost.
      return WideToAnsi(cursor_.ReadWideString());
    case vaUTF8String:
      return Utf8ToAnsi(cursor_.ReadLongString());
    default:
      PropValueError();
  }
}

std::u16string TReader::ReadWideString() {
  switch (ReadValue()) {
    case vaString:
      return AnsiToWide(cursor_.ReadShortString());
    case vaLString:
      return AnsiToWide(cursor_.ReadLongString());
    case vaWString:
      return cursor_.ReadWideString();
    case vaUTF8String:
      return Utf8ToWide(cursor_.ReadLongString());
    default:
      PropValueError();
  }
}

int32_t TReader::ReadInteger() {
  const TValueType kind = ReadValue();
  // vaInt64 is refused here even when its value would fit in 32 bits.
  if (kind != vaInt8 && kind != vaInt16 && kind != vaInt32) PropValueError();
  return static_cast<int32_t>(cursor_.ReadIntegerPayload(kind));
}

int64_t TReader::ReadInt64() {
  const TValueType kind = ReadValue();
  if (!IsIntegerKind(kind)) PropValueError();
  return cursor_.ReadIntegerPayload(kind);
}

bool TReader::ReadBoolean() {
  const TValueType kind = ReadValue();
  if (kind != vaTrue && kind != vaFalse) PropValueError();
  return kind == vaTrue;
}

char TReader::ReadChar() {
  const TValueType kind = ReadValue();
  // An integer kind is truncated to its low byte.
  if (IsIntegerKind(kind)) return static_cast<char>(cursor_.ReadIntegerPayload(kind));
  if (kind != vaString) PropValueError();
  const std::string_view text = cursor_.ReadShortString();
  if (text.size() != 1) PropValueError();
  return text[0];
}

double TReader::ReadFloat() {
  const TValueType kind = ReadValue();
  switch (kind) {
    case vaExtended:
      return static_cast<double>(cursor_.ReadExtended());
    case vaSingle:
      return cursor_.ReadSingle();
    case vaDate:
      // A date payload is read as a raw double.
      return cursor_.ReadDouble();
    case vaCurrency:
      // Currency is stored as int64 times 10000: 125000 reads as 12.5.
      return static_cast<double>(cursor_.ReadInt64()) / 10000.0;
    default:
      if (!IsIntegerKind(kind)) PropValueError();
      return static_cast<double>(cursor_.ReadIntegerPayload(kind));
  }
}

std::string TReader::ReadIdent() {
  // The kinds with their own byte (True, False, nil, Null) map back to identifiers, so enumeration
  // values and method names read uniformly.
  switch (ReadValue()) {
    case vaIdent:
      return std::string(cursor_.ReadShortString());
    case vaFalse:
      return "False";
    case vaTrue:
      return "True";
    case vaNil:
      return "nil";
    case vaNull:
      return "Null";
    default:
      PropValueError();
  }
}

// A set is a list of element names ended by an empty name; each name's ordinal sets one bit of the
// mask. Names with ordinals 0 and 3 give 9, and a stored empty set gives 0. Ordinals of 64 or more
// do not fit the mask and are refused; a null element_type refuses every name.
int64_t TReader::ReadSet(PTypeInfo element_type) {
  if (ReadValue() != vaSet) PropValueError();
  int64_t mask = 0;
  for (;;) {
    const std::string_view name = cursor_.ReadShortString();
    if (name.empty()) break;
    const int value = element_type != nullptr ? GetEnumValue(element_type, name) : -1;
    if (value < 0 || value >= 64) PropValueError();
    mask |= int64_t{1} << value;
  }
  return mask;
}

void TReader::ReadCollection(TCollection* collection) {
  if (collection == nullptr) PropValueError();
  // Decrementing before the throw keeps the counter balanced, because the catch below is not yet
  // active.
  if (++collection_depth_ > kMaxStreamNesting) {
    --collection_depth_;
    throw EReadError("Stream nesting too deep");
  }
  // Every path pairs BeginUpdate with EndUpdate. An error from EndUpdate during unwinding is
  // swallowed so that the original error propagates.
  collection->BeginUpdate();
  try {
    // A stored empty list keeps the existing items. Otherwise pending references aimed at the
    // current items are dropped before Clear removes those items.
    if (!EndOfList()) {
      DropFixupsOf(collection);
      collection->Clear();
    }
    while (!EndOfList()) {
      // An item may be preceded by an integer index; it is read and discarded.
      if (NextValue() != vaList) ReadInt64();  // the item's stored order; items keep stream order
      TCollectionItem* item = collection->Add();
      ReadListBegin();
      while (!EndOfList()) ReadProperty(item);
      ReadListEnd();
    }
    ReadListEnd();
  } catch (...) {
    --collection_depth_;
    try {
      collection->EndUpdate();
    } catch (...) {
    }
    throw;
  }
  --collection_depth_;
  collection->EndUpdate();
}

// --- Properties ----------------------------------------------------------------------------------

std::string TReader::ErrorContext(const std::string& path) const {
  // For example "Error reading Button1.Font.Size: ".
  std::string context = "Error reading ";
  if (current_component_ != nullptr && !current_component_->Name().empty()) {
    context += current_component_->Name() + ".";
  }
  return context + PrintableText(path) + ": ";
}

void TReader::ReadProperty(TPersistent* instance) {
  const std::string path = ReadStr();
  // Only the outermost property records its path and prefixes the message. Properties read inside
  // it (collection items, define procedures) therefore add no second prefix.
  const bool outermost = property_depth_ == 0;
  if (outermost) property_path_ = path;
  ++property_depth_;
  try {
    ReadPropertyPath(instance, path);
  } catch (Exception& e) {
    --property_depth_;
    // The message is amended in place and rethrown, so the exception keeps its class.
    if (outermost) e.SetMessage(ErrorContext(path) + e.Message());
    throw;
  } catch (...) {
    // Other exceptions pass through unchanged; only the depth is restored.
    --property_depth_;
    throw;
  }
  --property_depth_;
}

void TReader::ReadPropertyPath(TPersistent* instance, const std::string& path) {
  // For "Font.Style" the walk moves to the object in Font and then reads Style on it. Each
  // intermediate name must be a class property holding a non-null TPersistent.
  TPersistent* target = instance;
  std::string_view rest = path;
  std::string_view name;
  for (;;) {
    const size_t dot = rest.find('.');
    if (dot == std::string_view::npos) {
      name = rest;
      break;
    }
    name = rest.substr(0, dot);
    rest = rest.substr(dot + 1);
    PPropInfo prop = GetPropInfo(target, name);
    TPersistent* next = nullptr;
    if (prop != nullptr && prop->Kind() == tkClass) {
      next = As<TPersistent>(GetObjectProp(target, prop));
    }
    if (next == nullptr) PropertyError(name);
    target = next;
  }
  if (PPropInfo prop = GetPropInfo(target, name)) {
    ReadPropValue(target, prop);
    return;
  }
  // Not published: offer the name to the object's defined properties.
  std::string saved_name = std::move(defined_name_);
  const bool saved_handled = defined_handled_;
  defined_name_ = std::string(name);
  defined_handled_ = false;
  bool handled = false;
  try {
    // DefineProperty and DefineBinaryProperty below set defined_handled_ when the name matches and
    // its read procedure runs.
    DefineAllProperties(target, this);
    handled = defined_handled_;
  } catch (...) {
    defined_name_ = std::move(saved_name);
    defined_handled_ = saved_handled;
    throw;
  }
  defined_name_ = std::move(saved_name);
  defined_handled_ = saved_handled;
  if (!handled) PropertyError(name);
}

void TReader::ReadPropValue(TPersistent* instance, PPropInfo prop) {
  const TTypeKind kind = prop->Kind();
  // Class properties pass this check because collections are filled in place; the nil and
  // identifier cases recheck writability themselves.
  if (!prop->CanWrite() && kind != tkClass) throw EReadError("Property is read-only");
  switch (kind) {
    case tkInteger: {
      int64_t value = 0;
      if (NextValue() == vaIdent) {
        const std::string ident = ReadIdent();
        // The identifier is looked up under the property's declared type name, as registered
        // through RegisterIntegerConsts, for example clBtnFace for TColor.
        const std::optional<int64_t> known = IdentToInt(prop->TypeName(), ident);
        if (!known) PropValueError();
        value = *known;
      } else {
        value = ReadInt64();
      }
      SetOrdProp(instance, prop, value);
      return;
    }
    case tkChar:
      // The cast through unsigned char keeps bytes 0x80 and above as positive ordinals.
      SetOrdProp(instance, prop, static_cast<unsigned char>(ReadChar()));
      return;
    case tkWChar: {
      int64_t value = 0;
      // A wide char is either an integer or a string of exactly one UTF-16 unit.
      if (IsIntegerKind(NextValue())) {
        value = ReadInt64();
      } else {
        const std::u16string text = ReadWideString();
        if (text.size() != 1) PropValueError();
        value = text[0];
      }
      SetOrdProp(instance, prop, value);
      return;
    }
    case tkEnumeration: {
      const int value = GetEnumValue(prop->PropType(), ReadIdent());
      // GetEnumValue's negative result marks an unknown name.
      if (value < 0) PropValueError();
      SetOrdProp(instance, prop, value);
      return;
    }
    case tkSet:
      SetOrdProp(instance, prop, ReadSet(prop->PropType()->CompType()));
      return;
    case tkFloat:
      SetFloatProp(instance, prop, ReadFloat());
      return;
    case tkString:
    case tkLString:
      SetStrProp(instance, prop, ReadString());
      return;
    case tkWString:
      SetWideStrProp(instance, prop, ReadWideString());
      return;
    case tkInt64:
      SetInt64Prop(instance, prop, ReadInt64());
      return;
    case tkClass:
      // Every branch of this switch returns or throws, so control never falls into the tkMethod
      // case.
      switch (NextValue()) {
        case vaCollection:
          ReadValue();
          // The collection is filled into the object the property already holds; a null or
          // non-collection object raises through ReadCollection.
          ReadCollection(As<TCollection>(GetObjectProp(instance, prop)));
          return;
        case vaNil:
          ReadValue();
          if (!prop->CanWrite()) throw EReadError("Property is read-only");
          SetObjectProp(instance, prop, nullptr);
          return;
        case vaIdent: {
          if (!prop->CanWrite()) throw EReadError("Property is read-only");
          TClass cls = GetObjectPropClass(prop);
          // Only component classes can be referenced by name.
          if (cls == nullptr || !cls->InheritsFrom(TComponent::StaticClass())) PropValueError();
          // The context is captured now, because current_component_ and property_path_ will have
          // changed by the time the reference is resolved.
          fixups_.push_back(Fixup{instance, prop, ReadIdent(), ErrorContext(property_path_)});
          // Outside any component read, the reference is resolved at once.
          if (!collecting_fixups_) ResolveFixups();
          return;
        }
        default:
          PropValueError();
      }
    case tkMethod: {
      if (NextValue() == vaNil) {
        ReadValue();
        SetMethodProp(instance, prop, TMethod{});
        return;
      }
      const std::string name = ReadIdent();
      TComponent* root = Root();
      // The handler is looked up by name among the root's methods and bound with the root as its
      // data.
      PMethodInfo method = root != nullptr ? MethodAddress(root, name) : nullptr;
      if (method == nullptr) throw EMethodNotFound("Method " + QuotedText(name) + " not found");
      SetMethodProp(instance, prop, TMethod{method, root});
      return;
    }
    default:
      PropValueError();
  }
}

void TReader::DefineProperty(std::string_view name, const TReaderProc& read,
                             const TWriterProc& write, bool has_data) {
  // Only the first read procedure whose name matches, ignoring case, runs; later matches and
  // procedures without a read part are passed over.
  if (defined_handled_ || !read || !SameText(name, defined_name_)) return;
  defined_handled_ = true;
  read(*this);
}

void TReader::DefineBinaryProperty(std::string_view name, const TStreamProc& read,
                                   const TStreamProc& write, bool has_data) {
  if (defined_handled_ || !read || !SameText(name, defined_name_)) return;
  defined_handled_ = true;
  // The payload is copied into a memory stream rewound to 0, so the procedure reads it from the
  // start.
  if (ReadValue() != vaBinary) PropValueError();
  const std::string_view bytes = cursor_.ReadLongString();
  TMemoryStream data;
  data.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  data.SetPosition(0);
  read(data);
}

// --- References ----------------------------------------------------------------------------------

void TReader::ResolveFixups() {
  std::vector<Fixup> pending;
  // The swap empties fixups_ before any setter runs, so references queued while resolving land in
  // fixups_ and do not disturb this loop.
  pending.swap(fixups_);
  // Names resolve against LookupRoot when one is set, otherwise against Root.
  TComponent* lookup = LookupRoot() != nullptr ? LookupRoot() : Root();
  for (const Fixup& fixup : pending) {
    TComponent* target = ResolveComponentReference(lookup, fixup.name);
    if (target == nullptr) continue;  // a reference to a component that is not there stays unset
    TClass cls = GetObjectPropClass(fixup.prop);
    // The target must be of the property's declared class, checked only after it is found.
    if (!target->InheritsFrom(cls)) {
      throw EReadError(fixup.context + "Invalid property value");
    }
    SetObjectProp(fixup.instance, fixup.prop, target);
  }
}

void TReader::DropFixupsOf(const TCollection* collection) {
  if (fixups_.empty()) return;
  std::unordered_set<const TPersistent*> items;
  // The items' addresses are collected first, then every fixup whose instance is one of them is
  // erased.
  for (int i = 0; i < collection->Count(); ++i) items.insert(collection->Items(i));
  std::erase_if(fixups_, [&](const Fixup& f) { return items.contains(f.instance); });
}

// --- Components ----------------------------------------------------------------------------------

void TReader::ReadSignature() {
  cursor_.ReadSignature();
}

TComponent* TReader::CreateComponent(std::string_view class_name, TComponent* owner) {
  TClass cls = FindClass(class_name);
  // Only component classes that can be instantiated are accepted; anything else reports the class
  // as not found.
  if (!cls->InheritsFrom(TComponent::StaticClass()) || !cls->CanCreate()) {
    throw EClassNotFound("Class " + PrintableText(class_name) + " not found");
  }
  auto* component = static_cast<TComponent*>(cls->Create(owner));
  // Created components are recorded so that CleanUpAfterError can free them.
  created_.push_back(component);
  return component;
}

std::string TReader::FindUniqueName(TComponent* root, const std::string& base) {
  // With base "Form1", if a sibling under root's owner or a global component holds that name, the
  // candidates become "Form1_1", "Form1_2", and so on. Root itself holding the name does not
  // count. An empty base is returned as it is.
  if (base.empty()) return base;
  auto taken = [root](const std::string& name) {
    if (TComponent* owner = root->Owner()) {
      TComponent* sibling = owner->FindComponent(name);
      if (sibling != nullptr && sibling != root) return true;
    }
    TComponent* global = FindGlobalComponent(name);
    return global != nullptr && global != root;
  };
  std::string candidate = base;
  for (int i = 1; taken(candidate); ++i) candidate = base + "_" + std::to_string(i);
  return candidate;
}

TComponent* TReader::ReadRootComponent(TComponent* root) {
  // entry_depth_ lets a ReadComponent nested inside this read see that it is not outermost, so it
  // neither finishes nor cleans up.
  ++entry_depth_;
  TComponent* result = root;
  try {
    ReadSignature();
    cursor_.ReadPrefix();  // the root's flags mean nothing to its reader
    const std::string class_name = ReadStr();
    const std::string name = ReadStr();
    // A root created here has no owner; it is freed with created_ after an error.
    if (result == nullptr) result = CreateComponent(class_name, nullptr);
    result->SetLoading(true);
    result->SetReading(true);
    LoadedList().Add(result);
    if (!result->ComponentState().Contains(csDesigning)) {
      result->SetName(FindUniqueName(result, name));
    }
    SetRoot(result);
    // The root becomes the lookup root for references and the owner of the first-level children
    // read next.
    SetLookupRoot(result);
    owner_ = result;
    ReadData(result, 0);
    FinishRead();
  } catch (...) {
    --entry_depth_;
    CleanUpAfterError();
    throw;
  }
  --entry_depth_;
  return result;
}

TComponent* TReader::ReadComponent(TComponent* component) {
  // Only a call not nested in another entry point finishes the read or cleans up after an error.
  const bool outermost = entry_depth_ == 0;
  ++entry_depth_;
  TComponent* result = nullptr;
  try {
    result = ReadComponentAt(component, 0);
    if (outermost) FinishRead();
  } catch (...) {
    --entry_depth_;
    if (outermost) CleanUpAfterError();
    throw;
  }
  --entry_depth_;
  return result;
}

TComponent* TReader::ReadComponentAt(TComponent* component, int depth) {
  // A nesting bound on stream-driven recursion.
  if (depth > kMaxStreamNesting) throw EReadError("Stream nesting too deep");
  const TObjectPrefix prefix = cursor_.ReadPrefix();
  const std::string class_name = ReadStr();
  const std::string name = ReadStr();
  const bool inherited = prefix.flags.Contains(ffInherited);
  TComponent* result = component;
  if (result == nullptr) {
    if (inherited) {
      // An inherited component already exists under the owner and is found by its stored name; it
      // is not renamed below.
      result = owner_ != nullptr ? owner_->FindComponent(name) : nullptr;
      if (result == nullptr) throw EReadError("Ancestor for " + QuotedText(name) + " not found");
    } else {
      result = CreateComponent(class_name, owner_);
    }
  }
  // parent_ here is the parent set by the enclosing ReadData for its children.
  TComponent* parent = parent_;
  result->SetLoading(true);
  if (!inherited) result->SetName(name);
  result->SetReading(true);
  LoadedList().Add(result);
  // Only components that report HasParent are given the parent.
  if (parent != nullptr && result->HasParent()) result->SetParentComponent(parent);
  ReadData(result, depth);
  // The child position is applied after the component and its children are read.
  if (prefix.flags.Contains(ffChildPos) && parent != nullptr) {
    parent->SetChildOrder(result, prefix.child_pos);
  }
  return result;
}

void TReader::ReadData(TComponent* instance, int depth) {
  // Only the outermost ReadData resolves fixups, so references may point forward to components
  // read later in the tree.
  const bool outermost = !collecting_fixups_;
  collecting_fixups_ = true;
  TComponent* const saved_current = current_component_;
  current_component_ = instance;
  while (!EndOfList()) ReadProperty(instance);
  ReadListEnd();
  current_component_ = saved_current;

  TComponent* const saved_parent = parent_;
  TComponent* const saved_owner = owner_;
  // Children get their parent and owner from the component's own hooks; both are restored
  // afterwards for the siblings that follow.
  parent_ = instance->GetChildParent();
  owner_ = instance->GetChildOwner();
  // Children belong to the root; a component read on its own, without one, owns its children.
  if (owner_ == nullptr) owner_ = Root() != nullptr ? Root() : instance;
  while (!EndOfList()) ReadComponentAt(nullptr, depth + 1);
  ReadListEnd();
  parent_ = saved_parent;
  owner_ = saved_owner;

  // Fixups are resolved here, but CleanUpAfterError resets collecting_fixups_ if an error leaves
  // this unreached.
  if (outermost) {
    collecting_fixups_ = false;
    ResolveFixups();
  }
}

void TReader::FinishRead() {
  // With a shared list, the holder of the list runs Loaded later.
  if (shared_loaded_ == nullptr) {
    // The list is copied so that Loaded hooks which change it do not disturb this iteration.
    // csReading is cleared on all components before any Loaded runs.
    const std::vector<TComponent*> loaded = own_loaded_.Items();
    for (TComponent* component : loaded) component->SetReading(false);
    for (TComponent* component : loaded) component->Loaded();
    own_loaded_.Clear();
  }
  created_.clear();
}

void TReader::CleanUpAfterError() {
  // Resetting these fields leaves the reader usable for another read.
  fixups_.clear();
  collecting_fixups_ = false;
  property_depth_ = 0;
  collection_depth_ = 0;
  current_component_ = nullptr;
  TLoadedComponents& loaded = LoadedList();
  // Freeing newest first means components created under an owner that this read also created go
  // before that owner.
  for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
    // Each component is removed from the loaded list before it is freed, so the list keeps no
    // freed pointer.
    loaded.Remove(*it);
    TObject::Free(*it);
  }
  created_.clear();
  // The components that remain, those passed in or found as ancestors, are left without csReading
  // or csLoading.
  for (TComponent* component : loaded.Items()) {
    component->SetReading(false);
    component->SetLoading(false);
  }
  if (shared_loaded_ == nullptr) own_loaded_.Clear();
}

}  // namespace plat
