// Text forms used by the reader and writer tests, in the exact shape the writer stores them.
#pragma once

namespace plat::streaming_test {

// Every property kind, a forward reference from the root and from Comp1 to Comp2, a reference to
// the root ("Owner"), events bound to the root's method, nested font, string list, collection
// items with and without a binary defined property, and the root's binary defined property.
inline constexpr char kRoundTripForm[] = R"(object Form1: TTestForm
  Text = 'Root'
  Count = 3
  Link = Comp2
  OnClick = HandleClick
  Data = {
    0102}
  object Comp1: TTestComp
    Text = 'First'
    Wide = 'Stra'#223'e'
    Count = -70000
    Big = 5000000000
    Ratio = 1.5
    Scale = 2.5s
    When = 45000.5d
    Letter = 'x'
    Kind = kdGamma
    Flags = [tfOne, tfThree]
    Enabled = False
    Color = clRed
    Font.Name = 'Arial'
    Font.Size = 12
    Font.Style = [tfTwo]
    Lines.Strings = (
      'alpha'
      'beta')
    Items = <
      item
        Caption = 'one'
        Width = 5
        ValuesEx = {
          41014201}
      end
      item
        Caption = 'two'
      end>
    Link = Comp2
    OnClick = HandleClick
    Data = {}
  end
  object Comp2: TTestComp
    Text = 'Second'
    Color = 77
    Link = Owner
    Data = {}
  end
end
)";

// An ancestor form and a descendant of it that changes the root and Comp1, keeps Comp2 as it is
// and adds Comp3.
inline constexpr char kAncestorForm[] = R"(object Form1: TTestForm
  Text = 'Base'
  Count = 1
  Data = {
    0A0B}
  object Comp1: TTestComp
    Text = 'C1'
    Count = 7
    OnClick = HandleClick
    Data = {}
  end
  object Comp2: TTestComp
    Text = 'C2'
    Link = Comp1
    Data = {}
  end
end
)";

inline constexpr char kDescendantForm[] = R"(inherited Form1: TTestDescForm
  Text = 'Derived'
  Data = {
    0C}
  inherited Comp1: TTestComp
    Text = 'C1 changed'
    OnClick = OtherClick
  end
  object Comp3: TTestComp
    Text = 'C3'
    Link = Comp2
    Data = {}
  end
end
)";

}  // namespace plat::streaming_test
