// TqlFormStorage on a registry in a temporary folder: saving on destruction, restoring after
// loading, the roll-back, the root and key settings, streaming, and the owners it refuses.
#include "engine/placement/form_storage.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "../engine_fixture.h"
#include "platform/classes/class_registry.h"
#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"
#include "platform/rtl/text_compare.h"
#include "platform/streaming/form_resource.h"
#include "platform/streaming/form_text.h"
#include "platform/typinfo/prop_list.h"
#include "platform/typinfo/prop_values.h"
#include "tests/platform/registry/registry_fixture.h"

namespace ql::engine_test {
namespace {

using plat::HKEY;
using plat::TCustomForm;
using plat::TForm;
using plat::TRegistry;

constexpr const char* kKey = "Software\\qltest\\Main";

// A window read from a form resource with a form storage on it.
class TPlacementForm : public TForm {
  QL_CLASS(TPlacementForm, TForm)

 public:
  explicit TPlacementForm(plat::TComponent* owner) : TForm(owner) {}
};
plat::TClass TPlacementForm::StaticClass() {
  return plat::DefineClass<TPlacementForm>("TPlacementForm");
}

struct Placement {
  int left, top, width, height;
  plat::TWindowState state;
  bool operator==(const Placement&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Placement& p) {
  return os << p.left << "," << p.top << " " << p.width << "x" << p.height << " state "
            << int(p.state);
}
Placement Of(const TCustomForm& form) {
  return {form.Left(), form.Top(), form.Width(), form.Height(), form.WindowState()};
}

constexpr Placement kDesigned{10, 20, 300, 200, plat::wsNormal};

class FormStorageTest : public plat::RegistryFixture {
 protected:
  static void SetUpTestSuite() { EngineTest::SetUpTestSuite(); }

  // A form with the designed placement and a storage on kKey, loaded the way the form reader
  // loads it: the storage's settings first, then its loaded hook.
  struct Window {
    plat::Owned<TForm> form{new TForm(nullptr)};
    TqlFormStorage* storage = nullptr;
  };
  static Window Open(const std::function<void(TqlFormStorage&)>& settings = {}) {
    Window w;
    w.form->SetBounds(kDesigned.left, kDesigned.top, kDesigned.width, kDesigned.height);
    w.storage = new TqlFormStorage(w.form.get());
    w.storage->SetLoading(true);
    w.storage->SetSubKey(kKey);
    if (settings) settings(*w.storage);
    w.storage->Loaded();
    return w;
  }

  // Stores values under kKey of the current user's root: integers, and "State" as given.
  static void Store(const char* state, std::initializer_list<std::pair<const char*, int>> ints,
                    HKEY root = plat::HKEY_CURRENT_USER) {
    TRegistry reg(root);
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    if (state != nullptr) reg.WriteString("State", state);
    for (auto [name, value] : ints) reg.WriteInteger(name, value);
  }
  static void StoreBounds(int left, int top, int width, int height) {
    Store(nullptr, {{"Top", top}, {"Left", left}, {"Height", height}, {"Width", width}});
  }

  // The values under kKey as "Name=value" in stored order; empty without the key.
  static std::vector<std::string> Stored(HKEY root = plat::HKEY_CURRENT_USER) {
    TRegistry reg(root);
    std::vector<std::string> lines;
    if (!reg.OpenKey(kKey, false)) return lines;
    for (const std::string& name : reg.GetValueNames()) {
      lines.push_back(name + "=" +
                      (reg.GetDataType(name) == plat::rdString
                           ? reg.ReadString(name)
                           : std::to_string(reg.ReadInteger(name))));
    }
    return lines;
  }
  using Lines = std::vector<std::string>;
};

TEST_F(FormStorageTest, FirstRunKeepsTheDesignAndStoresItOnClose) {
  Window w = Open();
  EXPECT_EQ(Of(*w.form), kDesigned);
  w.form->SetBounds(40, 50, 640, 480);
  w.form.reset();
  EXPECT_EQ(Stored(), (Lines{"State=Normal", "Top=50", "Left=40", "Height=480", "Width=640"}));

  Window again = Open();
  EXPECT_EQ(Of(*again.form), (Placement{40, 50, 640, 480, plat::wsNormal}));
}

TEST_F(FormStorageTest, RunEndingMaximizedKeepsTheLastNormalBounds) {
  StoreBounds(40, 50, 640, 480);
  Store("Normal", {});
  {
    Window w = Open();
    w.form->SetBounds(1, 2, 3, 4);  // what a maximized window of the system would report
    w.form->SetWindowState(plat::wsMaximized);
  }
  EXPECT_EQ(Stored(), (Lines{"Top=50", "Left=40", "Height=480", "Width=640", "State=Maximized"}));
  Window w = Open();
  EXPECT_EQ(Of(*w.form), (Placement{40, 50, 640, 480, plat::wsMaximized}));
}

TEST_F(FormStorageTest, FirstRunEndingMaximizedRestoresNothing) {
  {
    Window w = Open();
    w.form->SetWindowState(plat::wsMaximized);
  }
  EXPECT_EQ(Stored(), (Lines{"State=Maximized"}));
  Window w = Open();
  EXPECT_EQ(Of(*w.form), kDesigned);
}

// Whatever fails after "State" is found puts back every bound and the state.
TEST_F(FormStorageTest, AnyErrorRollsBackTheWholePlacement) {
  struct Row {
    const char* rule;
    std::function<void()> store;
  };
  const Row rows[] = {
      {"height missing after top and left were applied",
       [] {
         Store("Minimized", {{"Top", 1}, {"Left", 2}, {"Width", 3}});
       }},
      {"width stored as text",
       [] {
         Store("Maximized", {{"Top", 1}, {"Left", 2}, {"Height", 3}});
         TRegistry reg;
         reg.OpenKey(kKey, false);
         reg.WriteString("Width", "640");
       }},
      {"State not a string",
       [] {
         StoreBounds(1, 2, 3, 4);
         TRegistry reg;
         reg.OpenKey(kKey, false);
         reg.WriteInteger("State", 2);
       }},
      {"damaged store file",
       [] {
         WriteFile(plat::RegistryFileName(plat::HKEY_CURRENT_USER),
                   "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software");
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    std::filesystem::remove_all(root_ / "config");
    row.store();
    Window w = Open([](TqlFormStorage& s) {
      // A state read from the form resource is put back too.
      s.Form()->SetWindowState(plat::wsMinimized);
    });
    EXPECT_EQ(Of(*w.form), (Placement{10, 20, 300, 200, plat::wsMinimized}));
  }
  // The damaged file was kept aside, and the save at the close of that run started a new one
  // (a minimized form stores its state only).
  bool kept = false;
  for (const auto& entry : std::filesystem::directory_iterator(root_ / "config/qltest")) {
    kept = kept || entry.path().filename().string().starts_with("HKEY_CURRENT_USER.reg.damaged-");
  }
  EXPECT_TRUE(kept);
  EXPECT_EQ(Stored(), (Lines{"State=Minimized"}));
}

TEST_F(FormStorageTest, TheThirdCharacterOfStateSetsTheState) {
  struct Row {
    const char* state;
    plat::TWindowState expected;  // from a form that starts maximized
    bool bounds_applied;
  };
  const Row rows[] = {
      {"Normal", plat::wsNormal, true},       {"Minimized", plat::wsMinimized, true},
      {"Maximized", plat::wsMaximized, true}, {"Mixed", plat::wsMaximized, true},
      {"No", plat::wsMaximized, true},        {"NORMAL", plat::wsMaximized, true},
      {"Iconic", plat::wsMaximized, true},    {"", plat::wsMaximized, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state);
    StoreBounds(40, 50, 640, 480);
    Store(row.state, {});
    Window w = Open([](TqlFormStorage& s) { s.Form()->SetWindowState(plat::wsMaximized); });
    Placement expected = row.bounds_applied ? Placement{40, 50, 640, 480, row.expected}
                                            : Placement{10, 20, 300, 200, row.expected};
    EXPECT_EQ(Of(*w.form), expected);
    w.storage->SetActive(false);  // keep the store for the next row
  }
}

TEST_F(FormStorageTest, InactiveReadsAndWritesNothing) {
  StoreBounds(40, 50, 640, 480);
  Store("Maximized", {});
  const Lines before = Stored();
  {
    Window w = Open([](TqlFormStorage& s) { s.SetActive(false); });
    EXPECT_EQ(Of(*w.form), kDesigned);
    w.form->SetBounds(1, 2, 3, 4);
  }
  EXPECT_EQ(Stored(), before);

  // Designing: the same.
  {
    Window w = Open([](TqlFormStorage& s) { s.SetDesigning(true); });
    EXPECT_EQ(Of(*w.form), kDesigned);
    w.form->SetBounds(1, 2, 3, 4);
  }
  EXPECT_EQ(Stored(), before);
}

TEST_F(FormStorageTest, RootKeySelectsTheRootOfTheNextSave) {
  const std::pair<TMyHKeyType, HKEY> rows[] = {
      {qlHKEY_CURRENT_USER, plat::HKEY_CURRENT_USER},
      {qlHKEY_CLASSES_ROOT, plat::HKEY_CLASSES_ROOT},
      {qlHKEY_LOCAL_MACHINE, plat::HKEY_LOCAL_MACHINE},
      {qlHKEY_USERS, plat::HKEY_USERS},
      {qlHKEY_CURRENT_CONFIG, plat::HKEY_CURRENT_CONFIG},
      {qlHKEY_DYN_DATA, plat::HKEY_DYN_DATA},
  };
  for (auto [type, root] : rows) {
    SCOPED_TRACE(kMyHKeyTypeNames[type]);
    {
      Window w = Open([](TqlFormStorage& s) { s.SetActive(false); });
      w.storage->SetRegRootKey(type);  // at run time: only where the save goes
      w.storage->SetActive(true);
    }
    EXPECT_EQ(Stored(root),
              (Lines{"State=Normal", "Top=20", "Left=10", "Height=200", "Width=300"}));
  }
  // The local machine's root is its own file, in the machine-wide folder.
  EXPECT_TRUE(std::filesystem::exists(root_ / "machine/qltest/HKEY_LOCAL_MACHINE.reg"));

  // An empty SubKey is the root key itself.
  {
    Window w = Open([](TqlFormStorage& s) { s.SetSubKey(""); });
  }
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("", false));
  EXPECT_EQ(reg.ReadString("State"), "Normal");
  EXPECT_EQ(reg.ReadInteger("Width"), 300);
}

// A save that cannot be written is reported on the application's error channel, and the form is
// destroyed all the same.
TEST_F(FormStorageTest, FailedSaveIsReportedAndDestructionCompletes) {
  WriteFile(root_ / "machine", "a file where the machine-wide folder would be");
  std::vector<std::string> reported;
  plat::Application->OnException = [&](plat::TObject* sender, const plat::Exception& e) {
    EXPECT_TRUE(sender != nullptr && sender->Is<TqlFormStorage>());
    reported.push_back(e.Message());
  };
  bool destroyed = false;
  {
    Window w = Open([](TqlFormStorage& s) { s.SetRegRootKey(qlHKEY_LOCAL_MACHINE); });
    EXPECT_EQ(Of(*w.form), kDesigned) << "restoring failed quietly";
    EXPECT_TRUE(reported.empty());
    w.form->OnDestroy = [&](plat::TObject*) { destroyed = true; };
    w.form->SetBounds(1, 2, 3, 4);
  }
  plat::Application->OnException = nullptr;
  EXPECT_TRUE(destroyed);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("Cannot write registry file \"" + (root_ / "machine").string() +
                             "/qltest/HKEY_LOCAL_MACHINE.reg\""),
            std::string::npos)
      << reported[0];
}

TEST_F(FormStorageTest, OwnerThatIsNoFormIsAnInvalidCast) {
  plat::Owned<plat::TComponent> owner{new plat::TComponent(nullptr)};
  try {
    new TqlFormStorage(owner.get());
    ADD_FAILURE() << "created on a component that is no form";
  } catch (const plat::EInvalidCast& e) {
    EXPECT_EQ(e.Message(), "Invalid class typecast");
  }
  EXPECT_EQ(owner->ComponentCount(), 0) << "the failed component left its owner";
}

TEST_F(FormStorageTest, WithoutOwnerItDoesNothing) {
  Store("Maximized", {});
  const Lines before = Stored();
  plat::Owned<TqlFormStorage> storage{new TqlFormStorage(nullptr)};
  EXPECT_EQ(storage->Form(), nullptr);
  storage->SetSubKey(kKey);
  storage->SetLoading(true);
  storage->Loaded();
  storage.reset();
  EXPECT_EQ(Stored(), before);
}

TEST_F(FormStorageTest, StreamsWithItsFormAndRestoresAfterLoading) {
  EXPECT_EQ(plat::GetClass("TqlFormStorage"), TqlFormStorage::StaticClass())
      << "registered by the engine's start-up";
  plat::RegisterFormResource("TPlacementForm",
                             plat::ObjectTextToBinary(R"(object PlacementForm: TPlacementForm
  Left = 10
  Top = 20
  Width = 300
  Height = 200
  WindowState = wsMaximized
  object FormStorage1: TqlFormStorage
    RegRootKey = qlHKEY_LOCAL_MACHINE
    SubKey = 'Software\qltest\Main'
  end
end
)"));
  Store("Normal", {{"Top", 50}, {"Left", 40}, {"Height", 480}, {"Width", 640}},
        plat::HKEY_LOCAL_MACHINE);
  {
    plat::Owned<TCustomForm> form{plat::CreateForm(TPlacementForm::StaticClass(), nullptr)};
    auto* storage = plat::CastTo<TqlFormStorage>(form->FindComponent("FormStorage1"));
    EXPECT_TRUE(storage->Active());
    EXPECT_EQ(storage->RegRootKey(), qlHKEY_LOCAL_MACHINE);
    EXPECT_EQ(Of(*form), (Placement{40, 50, 640, 480, plat::wsNormal}));
    form->SetWindowState(plat::wsMinimized);
  }
  EXPECT_EQ(Stored(plat::HKEY_LOCAL_MACHINE),
            (Lines{"State=Minimized", "Top=50", "Left=40", "Height=480", "Width=640"}));

  // Published with their defaults: the writer leaves out what is at its default.
  struct Row {
    const char* name;
    const char* type_name;
    bool has_default;
    int64_t default_value;
  };
  const Row rows[] = {{"Active", "Boolean", true, 1},
                      {"RegRootKey", "TMyHKeyType", true, qlHKEY_CURRENT_USER},
                      {"SubKey", "string", false, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    plat::PPropInfo prop = plat::GetPropInfo(TqlFormStorage::StaticClass(), row.name);
    ASSERT_NE(prop, nullptr);
    EXPECT_TRUE(plat::SameText(prop->TypeName(), row.type_name)) << prop->TypeName();
    EXPECT_EQ(prop->HasDefault(), row.has_default);
    if (row.has_default) {
      EXPECT_EQ(prop->Default(), row.default_value);
    }
  }
}

// A damaged store found by the save at a window's close is kept aside; the placement goes to a new
// store.
TEST_F(FormStorageTest, DamagedStoreAtCloseIsKeptAsideAndThePlacementSaved) {
  const std::string damaged = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\K";
  {
    Window w = Open();
    WriteFile(UserFile(), damaged);
    w.form->SetBounds(40, 50, 640, 480);
  }
  EXPECT_EQ(Stored(), (Lines{"State=Normal", "Top=50", "Left=40", "Height=480", "Width=640"}));
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(UserFile().parent_path())) {
    if (entry.path().filename().string().starts_with("HKEY_CURRENT_USER.reg.damaged-")) {
      ++kept;
      EXPECT_EQ(ReadFile(entry.path()), damaged);
    }
  }
  EXPECT_EQ(kept, 1);
}

// Processes killed at random moments while they close windows, one after another: the store
// always holds one close's placement whole, never the bounds of two closes mixed. Each close
// stores generation g as Left g, Top 2g, Width 1000 + g, Height 2000 + g.
TEST_F(FormStorageTest, KilledCloseLeavesTheOldOrTheNewPlacementWhole) {
  constexpr int kKills = 200;
  // Kills come at any moment of up to two closes after the child's first one.
  const auto start = std::chrono::steady_clock::now();
  for (int g = 0; g < 3; ++g) {
    Window w = Open();
    w.form->SetBounds(g, 2 * g, 1000 + g, 2000 + g);
  }
  const auto close_time = (std::chrono::steady_clock::now() - start) / 3;
  std::mt19937 random(2026);
  std::uniform_int_distribution<int64_t> delay_us(
      0, 2 * std::chrono::duration_cast<std::chrono::microseconds>(close_time).count());
  int generation = 0;
  int kills_mid_write = 0;  // the store's next version was being written when the kill came
  for (int round = 0; round < kKills; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      try {
        for (bool first = true;; first = false) {
          Window w = Open();
          const int g = w.form->Left() + 1;  // the next generation after the one restored
          w.form->SetBounds(g, 2 * g, 1000 + g, 2000 + g);
          w.form.reset();
          if (first && ::write(ready[1], "x", 1) != 1) ::_exit(4);
        }
      } catch (...) {
        ::_exit(3);
      }
    }
    ::close(ready[1]);
    // One close is done: the kill comes during one of the closes after it.
    char byte = 0;
    const ssize_t got = ::read(ready[0], &byte, 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "the child ended before its first close, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    kills_mid_write += std::filesystem::exists(UserFile().string() + ".new");

    SCOPED_TRACE("kill " + std::to_string(round));
    const Lines stored = Stored();
    ASSERT_EQ(stored.size(), 5u);
    const int g = std::stoi(stored[2].substr(5));  // "Left=<g>"
    EXPECT_EQ(stored,
              (Lines{"State=Normal", "Top=" + std::to_string(2 * g), "Left=" + std::to_string(g),
                     "Height=" + std::to_string(2000 + g), "Width=" + std::to_string(1000 + g)}));
    ASSERT_GT(g, generation) << "the close before the kill was lost";
    generation = g;
  }
  std::printf("%d kills, %d of them while the store's next version was being written\n", kKills,
              kills_mid_write);
}

}  // namespace
}  // namespace ql::engine_test
