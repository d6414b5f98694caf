// What applying reuses instead of looking up again: the components that pruning found by name (for
// the walk that follows and for the next application) and the lines of a string-list value. Each
// must give what a fresh look-up or comparison gives, also when names change in between.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "platform/controls/std_controls.h"
#include "tests/engine/apply_window_classes.h"
#include "tests/engine/engine_fixture.h"

namespace ql::engine_test {
namespace {

using Strings = std::vector<std::string>;
using apply_window::TSortedHolder;

Strings LinesOf(const plat::TStrings* list) {
  Strings lines;
  for (int i = 0; i < list->Count(); ++i) lines.push_back(list->Strings(i));
  return lines;
}

// A window with two labels and two string-list holders, and a language component with two
// languages.
struct Window {
  plat::Owned<apply_window::TApplyWindow> form{new apply_window::TApplyWindow(nullptr)};
  TqlLang* lang = new TqlLang(form.get());
  plat::TLabel* label1 = AddLabel("Label1");
  plat::TLabel* label2 = AddLabel("Label2");
  TSortedHolder* holder1 = AddHolder("Holder1");
  TSortedHolder* holder2 = AddHolder("Holder2");

  Window() {
    form->SetName("Window1");
    lang->SetNumOfLanguages(2);
  }
  plat::TLabel* AddLabel(const std::string& name) {
    auto* label = new plat::TLabel(form.get());
    label->SetName(name);
    label->SetParent(form.get());
    return label;
  }
  TSortedHolder* AddHolder(const std::string& name) {
    auto* holder = new TSortedHolder(form.get());
    holder->SetName(name);
    return holder;
  }
};

class ApplyLookupReuseTest : public EngineTest {};

TEST_F(ApplyLookupReuseTest, NamesChangedBetweenApplicationsAreLookedUpAgain) {
  const struct {
    const char* rule;
    // Changes the window after language 2 is applied; gives the label that should show "One"
    // once language 1 is applied, or null when none should.
    std::function<plat::TLabel*(Window&)> change;
    const char* old_label_shows;  // what the first Label1 shows afterwards (when it still lives)
  } rows[] = {
      {"a renamed component keeps what it shows",
       [](Window& w) -> plat::TLabel* {
         w.label1->SetName("Renamed");
         return nullptr;
       },
       "Eins"},
      {"a renamed component in other letter case is the same component",
       [](Window& w) {
         w.label1->SetName("LABEL1");
         return w.label1;
       },
       "One"},
      {"a component that takes the name takes the entry",
       [](Window& w) {
         w.label1->SetName("Renamed");
         return w.AddLabel("Label1");
       },
       "Eins"},
      {"a freed component is passed over",
       [](Window& w) -> plat::TLabel* {
         plat::TObject::Free(w.label1);
         w.label1 = nullptr;
         return nullptr;
       },
       nullptr},
      {"a freed component's name taken by a new one",
       [](Window& w) {
         plat::TObject::Free(w.label1);
         w.label1 = nullptr;
         return w.AddLabel("Label1");
       },
       nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    Window w;
    SetLines(w.lang->Captions(),
             {"TApplyWindow|Window|Fenster|", "Label1|One|Eins|", "Label2|Two|Zwei|"});
    w.lang->SetActiveLanguage(2);
    ASSERT_EQ(w.label1->Caption(), "Eins");
    plat::TLabel* target = row.change(w);
    w.lang->SetActiveLanguage(1);
    EXPECT_EQ(w.label2->Caption(), "Two");
    if (target != nullptr) {
      EXPECT_EQ(target->Caption(), "One");
    }
    if (w.label1 != nullptr && w.label1 != target) {
      EXPECT_EQ(w.label1->Caption(), row.old_label_shows);
    }
    // The entry stays exactly when some component still carries its name.
    EXPECT_EQ(Lines(w.lang->Captions())[1] == "Label1|One|Eins|", target != nullptr);
  }
}

TEST_F(ApplyLookupReuseTest, NamesChangedWhileTheWalkWritesAreLookedUpAgain) {
  // Holder1's lines are written first; their change event changes what Holder2's entry names.
  const struct {
    const char* rule;
    std::function<TSortedHolder*(Window&)> change;  // gives the holder that should get the lines
  } rows[] = {
      {"freed",
       [](Window& w) -> TSortedHolder* {
         plat::TObject::Free(w.holder2);
         w.holder2 = nullptr;
         return nullptr;
       }},
      {"renamed",
       [](Window& w) -> TSortedHolder* {
         w.holder2->SetName("Gone");
         return nullptr;
       }},
      {"renamed and replaced",
       [](Window& w) {
         w.holder2->SetName("Gone");
         return w.AddHolder("Holder2");
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    Window w;
    w.holder1->Lines()->SetCommaText("a,b");
    w.holder2->Lines()->SetCommaText("c,d");
    SetLines(w.lang->MultiLines(), {"Holder1.Lines|a,b|x,y|", "Holder2.Lines|c,d|u,v|"});
    TSortedHolder* target = nullptr;
    bool changed = false;
    plat::As<plat::TStringList>(w.holder1->Lines())->SetOnChange([&](plat::TObject*) {
      if (!changed) target = row.change(w);
      changed = true;
    });
    w.lang->SetActiveLanguage(2);
    ASSERT_TRUE(changed);
    EXPECT_EQ(LinesOf(w.holder1->Lines()), (Strings{"x", "y"}));
    if (target != nullptr) {
      EXPECT_EQ(LinesOf(target->Lines()), (Strings{"u", "v"}));
    }
    if (w.holder2 != nullptr && w.holder2 != target) {
      EXPECT_EQ(LinesOf(w.holder2->Lines()), (Strings{"c", "d"}));
    }
  }
}

TEST_F(ApplyLookupReuseTest, StringListsAreRewrittenExactlyWhenTheirCommaTextDiffers) {
  const struct {
    const char* rule;
    const char* value;
    Strings lines;
    int changes;  // change events of the target list
  } rows[] = {
      {"the same comma text leaves the list alone", "a,b", {"a", "b"}, 0},
      {"the same lines written with a blank are written again", "a, b", {"a", "b"}, 1},
      {"the same lines written with quotes are written again", "\"a\",b", {"a", "b"}, 1},
      {"other lines replace them", "b,c", {"b", "c"}, 1},
      {"fewer lines", "a", {"a"}, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    Window w;
    w.holder1->Lines()->SetCommaText("a,b");
    w.lang->MultiLines()->Add(D("Holder1.Lines|a,b|") + row.value + D("|"));
    int changes = 0;
    plat::As<plat::TStringList>(w.holder1->Lines())->SetOnChange([&](plat::TObject*) {
      ++changes;
    });
    w.lang->SetActiveLanguage(2);
    EXPECT_EQ(LinesOf(w.holder1->Lines()), row.lines);
    EXPECT_EQ(changes, row.changes);
  }
}

}  // namespace
}  // namespace ql::engine_test
