// TReader: builds components from a binary component stream.
//
// ReadRootComponent reads a whole tree: the root's properties, then its children, each created by
// its stored class name (the class registry) with the root as owner (or found by name when the
// stream marks it inherited), and their children in turn. Every component read carries csLoading
// and csReading until the whole tree is read. References to components are resolved once the tree
// is complete (they may point forward); events are bound by method name on the root as they are
// read. Then Loaded runs for every component read, the root first and the others in the order they
// were read.
//
// Bad input raises EReadError (or its kin EFilerError, EClassNotFound, EMethodNotFound) and never
// reads past the bytes of the stream. An error while reading a property names it: "Error reading
// Button1.Caption: <reason>" (an exception raised by a setter keeps its class). After an error the
// components this read created are freed (the root too when the read created it), pending
// references are dropped and csLoading/csReading are cleared on the components that remain.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/classes/collection.h"
#include "platform/classes/component.h"
#include "platform/streaming/binary_cursor.h"
#include "platform/streaming/filer.h"
#include "platform/streaming/value_type.h"
#include "platform/typinfo/prop_info.h"

namespace plat {

// Components read whose Loaded hooks are due, in the order they were first read; each once.
class TLoadedComponents {
 public:
  // False when component is already listed.
  bool Add(TComponent* component);
  void Remove(TComponent* component);
  bool Contains(TComponent* component) const { return set_.contains(component); }
  const std::vector<TComponent*>& Items() const noexcept { return items_; }
  void Clear();

 private:
  std::vector<TComponent*> items_;
  std::unordered_set<TComponent*> set_;
};

class TReader : public TFiler {
  QL_CLASS(TReader, TFiler)

 public:
  // Reads from the stream's current position; the rest of the stream is taken in at once.
  explicit TReader(TStream& stream);
  // Leaves the stream positioned just past the bytes that were read.
  ~TReader() override;

  // Reads the signature and one component tree. With root null the root is created from the stored
  // class name (raising EClassNotFound "Class <name> not found" when it is not registered) without
  // owner; otherwise the stream is read into root. The stored name becomes the root's name, with
  // "_1", "_2", ... appended when another component of the root's owner or a global component has
  // it (the name is kept as it is while designing). Returns the root.
  TComponent* ReadRootComponent(TComponent* root);
  // Reads one component (its prefix, class name, name, properties and children) into component,
  // or, when null, into a new one of the stored class owned by Owner() (an inherited one is found
  // by name among Owner()'s components: EReadError "Ancestor for '<name>' not found"). Its
  // children are owned by Root(), or by the component itself when there is no root. Called on its
  // own (not from a read procedure), it completes like a root read: references resolved, Loaded
  // run, and the same clean-up after an error.
  TComponent* ReadComponent(TComponent* component);
  // Raises EReadError "Invalid stream format" unless the next bytes are the stream signature.
  void ReadSignature();

  // The owner of the components created while reading children, and their parent.
  TComponent* Owner() const noexcept { return owner_; }
  void SetOwner(TComponent* value) noexcept { owner_ = value; }
  TComponent* Parent() const noexcept { return parent_; }
  void SetParent(TComponent* value) noexcept { parent_ = value; }
  // Lets several reads (the levels of an inherited form) share one list: components read are added
  // to list and their Loaded hooks are left to the list's holder. Null returns to the reader's own.
  void ShareLoadedList(TLoadedComponents* list) noexcept { shared_loaded_ = list; }

  // Values, for DefineProperty read procedures. Each raises EReadError "Invalid property value"
  // when the next value is not of a kind it accepts.
  TValueType NextValue();
  TValueType ReadValue();
  bool EndOfList();
  void ReadListBegin();
  void ReadListEnd();
  // A length byte and that many bytes (names), without a kind byte.
  std::string ReadStr();
  // Any string kind; wide and UTF-8 text converted to the system code page.
  std::string ReadString();
  // Any string kind; 8-bit text decoded from the system code page.
  std::u16string ReadWideString();
  // vaInt8/16/32.
  int32_t ReadInteger();
  // vaInt8/16/32/64.
  int64_t ReadInt64();
  // vaTrue or vaFalse.
  bool ReadBoolean();
  // A one-byte string or an integer.
  char ReadChar();
  // Any float kind (extended, single, date, currency) or an integer.
  double ReadFloat();
  // vaIdent; vaTrue, vaFalse and vaNil read as "True", "False" and "nil".
  std::string ReadIdent();
  // Replaces the items of collection with the stored ones (a stored empty collection keeps them).
  void ReadCollection(TCollection* collection);
  void SkipValue();
  // Reads one property record (path and value) into instance.
  void ReadProperty(TPersistent* instance);

  void DefineProperty(std::string_view name, const TReaderProc& read, const TWriterProc& write,
                      bool has_data) override;
  void DefineBinaryProperty(std::string_view name, const TStreamProc& read,
                            const TStreamProc& write, bool has_data) override;
  void FlushBuffer() override;

 private:
  struct Fixup {
    TPersistent* instance;
    PPropInfo prop;
    std::string name;     // the stored reference
    std::string context;  // "<component>.<property path>" for error messages
  };

  TLoadedComponents& LoadedList() { return shared_loaded_ ? *shared_loaded_ : own_loaded_; }
  TComponent* ReadComponentAt(TComponent* component, int depth);
  void ReadData(TComponent* instance, int depth);
  void ReadPropertyPath(TPersistent* instance, const std::string& path);
  void ReadPropValue(TPersistent* instance, PPropInfo prop);
  // Resolves references, then runs the Loaded hooks (unless the list is shared).
  void FinishRead();
  int64_t ReadSet(PTypeInfo element_type);
  TComponent* CreateComponent(std::string_view class_name, TComponent* owner);
  std::string FindUniqueName(TComponent* root, const std::string& base);
  void ResolveFixups();
  void DropFixupsOf(const TCollection* collection);
  // Frees what this read created and leaves no component flagged as loading.
  void CleanUpAfterError();
  std::string ErrorContext(const std::string& path) const;

  std::string buffer_;
  BinaryCursor cursor_;
  int64_t origin_ = 0;
  bool flushed_ = false;

  TComponent* owner_ = nullptr;
  TComponent* parent_ = nullptr;
  TComponent* current_component_ = nullptr;  // the component whose properties are being read
  TLoadedComponents own_loaded_;
  TLoadedComponents* shared_loaded_ = nullptr;
  std::vector<TComponent*> created_;  // by this read, in creation order
  std::vector<Fixup> fixups_;
  bool collecting_fixups_ = false;
  int property_depth_ = 0;
  std::string property_path_;  // of the outermost property being read, for messages
  int entry_depth_ = 0;
  // The last name of the property path being read, for DefineProperty; cleared once handled.
  std::string defined_name_;
  bool defined_handled_ = false;
  int collection_depth_ = 0;
};

}  // namespace plat
