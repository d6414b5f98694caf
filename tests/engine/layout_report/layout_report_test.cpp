// The layout report: which texts are wider than their controls' room, and which controls it skips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout_report/layout_report.h"
#include "platform/controls/form.h"
#include "platform/controls/list_controls.h"
#include "platform/controls/std_controls.h"
#include "platform/graphics/canvas.h"
#include "tests/engine/engine_fixture.h"

namespace ql::engine_test {
namespace {

using plat::Owned;

// Controls are owned by a form with no owner, placed on it, and given a width; the report is read
// straight from that form.
class LayoutReportTest : public EngineTest {
 protected:
  template <class T>
  T* Add(const std::string& name, int width) {
    T* control = new T(form.get());
    control->SetName(name);
    control->SetParent(form.get());
    control->SetWidth(width);
    return control;
  }
  // Measures text with a canvas that uses the form's font, so the expected numbers follow the font
  // that is in effect.
  int Width(const std::string& text) {
    plat::TCanvas canvas;
    canvas.SetFont(form->Font());
    return canvas.TextWidth(text);
  }
  // Each issue becomes "component.property text_width>room", so a whole report can be compared as
  // a list of lines.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const auto& issue : ReportTruncatedTexts(form.get())) {
      lines.push_back(issue.component + "." + issue.property + " " +
                      std::to_string(issue.text_width) + ">" + std::to_string(issue.room));
    }
    return lines;
  }

  Owned<plat::TForm> form{new plat::TForm(nullptr)};
};

TEST_F(LayoutReportTest, ReportsTextsWiderThanTheirRoom) {
  form->SetName("Main");
  form->SetWidth(400);
  form->SetCaption("Short");
  const std::string long_text = "A caption much too long for it";
  const int needed = Width(long_text);
  // The width is the text width plus kButtonMargin, so the room equals the text width exactly and
  // nothing is reported.
  auto* fits = Add<plat::TButton>("Fits", Width("OK") + kButtonMargin);
  fits->SetCaption("&OK");  // the accelerator mark takes no room
  // A button as wide as the text leaves room of needed - kButtonMargin, too little by exactly that
  // margin.
  auto* cut = Add<plat::TButton>("Cut", needed);
  cut->SetCaption(long_text);
  auto* label = Add<plat::TLabel>("Label1", 20);
  label->SetAutoSize(false);
  label->SetCaption(long_text);
  auto* sized = Add<plat::TLabel>("Sized", 20);
  sized->SetCaption(long_text);
  // A label with AutoSize on is never reported, unlike Label1, which has it off and only 20 px of
  // room.
  sized->SetAutoSize(true);
  auto* list = Add<plat::TListBox>("List1", 60);
  list->Items()->Add("ok");
  list->Items()->Add(long_text);
  auto* hidden = Add<plat::TButton>("Hidden", 10);
  hidden->SetCaption(long_text);
  // A hidden control is skipped even though its 10 px of room is far too little.
  hidden->SetVisible(false);

  // For a list box the room is the client width less kListMargin, and only item 1 is wider than
  // that.
  const int list_room = list->ClientWidth() - kListMargin;
  const std::vector<std::string> expected = {
      "Cut.Caption " + std::to_string(needed) + ">" + std::to_string(needed - kButtonMargin),
      "Label1.Caption " + std::to_string(needed) + ">20",
      "List1.Items[1] " + std::to_string(needed) + ">" + std::to_string(list_room)};
  EXPECT_EQ(Lines(), expected);

  // The form's caption is checked against the form width less kTitleBarReserve, and the form's
  // issue comes before its controls' issues.
  form->SetCaption(std::string(80, 'W'));
  const auto issues = ReportTruncatedTexts(form.get());
  ASSERT_FALSE(issues.empty());
  EXPECT_EQ(issues[0].component, "Main");
  EXPECT_EQ(issues[0].room, 400 - kTitleBarReserve);
  EXPECT_EQ(FormatLayoutIssue(issues[1]), "Main.Cut.Caption: needs " + std::to_string(needed) +
                                              " px, has " + std::to_string(needed - kButtonMargin) +
                                              " px: " + long_text);
}

}  // namespace
}  // namespace ql::engine_test
