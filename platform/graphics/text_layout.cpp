/*
 * Lays text out into lines for drawing. LayoutText strips the & mnemonic markers and splits the
 * text into paragraphs at line breaks. When word breaking is asked for, it wraps each paragraph to
 * a width. TLineMeasurer measures each line through the graphics back end, splitting it into runs
 * at tabs. The position and width of the mnemonic's underline are recorded on the line that holds
 * it.
 */
#include "platform/graphics/text_layout.h"

#include <algorithm>

#include "platform/graphics/graphics_backend.h"

namespace plat {

namespace {

// Measures and splits one line (no line breaks in it) into runs at its tabs.
class TLineMeasurer {
 public:
  TLineMeasurer(const TFontData& font, bool expand_tabs) : font_(font), expand_tabs_(expand_tabs) {
    // Tab stops fall every eight average character widths, and never closer than 8 pixels: an
    // AveCharWidth of 5 gives 40.
    tab_width_ = 8 * std::max(1, GraphicsBackend().Metrics(font).AveCharWidth);
  }

  int Width(std::u16string_view text) const { return Build(text, nullptr); }

  TTextLine Line(std::u16string_view text) const {
    TTextLine line;
    line.Width = Build(text, &line.Runs);
    return line;
  }

  // Horizontal offset of the character at index within text.
  int OffsetOf(std::u16string_view text, size_t index) const {
    // A character's offset is the width of the text before it.
    return Width(text.substr(0, index));
  }

 private:
  int Build(std::u16string_view text, std::vector<TTextRun>* runs) const {
    int x = 0;
    size_t start = 0;
    TGraphicsBackend& backend = GraphicsBackend();
    while (true) {
      size_t tab = text.find(u'\t', start);
      std::u16string_view piece = text.substr(
          start, tab == std::u16string_view::npos ? std::u16string_view::npos : tab - start);
      if (!piece.empty()) {
        if (runs != nullptr) runs->push_back({x, std::u16string(piece)});
        x += backend.TextWidth(font_, piece);
      }
      if (tab == std::u16string_view::npos) break;
      // A tab always moves to the next stop: with stops every 40, both x = 45 and x = 40 go to 80.
      // Without tab expansion, a tab adds no width.
      if (expand_tabs_) x = (x / tab_width_ + 1) * tab_width_;
      start = tab + 1;
    }
    return x;
  }

  const TFontData& font_;
  bool expand_tabs_;
  int tab_width_ = 8;
};

bool IsBlank(char16_t c) {
  return c == u' ';
}

// Splits a paragraph into the ranges [begin, end) of its wrapped lines.
std::vector<std::pair<size_t, size_t>> WrapParagraph(std::u16string_view text,
                                                     const TLineMeasurer& measure, int width) {
  std::vector<std::pair<size_t, size_t>> lines;
  size_t line_start = 0;
  size_t n = text.size();
  while (true) {
    // Extend word by word while the line fits.
    size_t end = line_start;
    size_t pos = line_start;
    bool first = true;
    // A word is any leading blanks plus the following non-blank characters. The candidate line is
    // measured whole from its start, so its tabs are measured as they will be drawn.
    while (pos < n) {
      size_t word_end = pos;
      while (word_end < n && IsBlank(text[word_end])) ++word_end;
      while (word_end < n && !IsBlank(text[word_end])) ++word_end;
      int w = measure.Width(text.substr(line_start, word_end - line_start));
      // The first word is always taken even when it is too wide, so each line advances and the
      // loop ends.
      if (!first && w > width) break;
      end = word_end;
      pos = word_end;
      first = false;
    }
    // An empty paragraph still yields one empty line, range [0, 0).
    lines.emplace_back(line_start, end);
    // The blanks where the line broke are not carried to the next line.
    size_t next = end;
    while (next < n && IsBlank(text[next])) ++next;
    // Blanks at the very end create no extra line.
    if (next >= n) break;
    line_start = next;
  }
  return lines;
}

}  // namespace

std::u16string StripMnemonics(std::u16string_view text, int* mnemonic) {
  std::u16string out;
  out.reserve(text.size());
  int marked = -1;
  for (size_t i = 0; i < text.size(); ++i) {
    // A doubled & gives a literal & and marks nothing; & before any other character marks that
    // character's index in the output. A final lone & is kept, and a later mark replaces an
    // earlier one. For example, "&File" gives "File" with mnemonic 0.
    if (text[i] == u'&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != u'&') marked = static_cast<int>(out.size());
    }
    out.push_back(text[i]);
  }
  if (mnemonic != nullptr) *mnemonic = marked;
  return out;
}

TTextLayout LayoutText(std::u16string_view text, const TFontData& font, uint32_t flags,
                       int wrap_width) {
  TTextLayout layout;
  // Every line is given the same height, the font's ascent plus descent.
  layout.LineHeight = GraphicsBackend().Metrics(font).Height();
  TLineMeasurer measure(font, (flags & DT_EXPANDTABS) != 0);

  int mnemonic = -1;
  std::u16string clean =
      (flags & DT_NOPREFIX) != 0 ? std::u16string(text) : StripMnemonics(text, &mnemonic);

  // Paragraphs: [begin, end) ranges of clean text between line breaks.
  std::vector<std::pair<size_t, size_t>> paragraphs;
  if ((flags & DT_SINGLELINE) != 0) {
    for (char16_t& c : clean) {
      // A single line turns each line break character into a space, so the text still draws on one
      // line.
      if (c == u'\r' || c == u'\n') c = u' ';
    }
    paragraphs.emplace_back(0, clean.size());
  } else {
    size_t start = 0;
    for (size_t i = 0; i <= clean.size(); ++i) {
      if (i == clean.size() || clean[i] == u'\r' || clean[i] == u'\n') {
        paragraphs.emplace_back(start, i);
        // CR LF counts as one break: "a\r\nb" gives paragraphs [0, 1) and [3, 4). A break at the
        // very end adds a last, empty paragraph.
        if (i < clean.size() && clean[i] == u'\r' && i + 1 < clean.size() && clean[i + 1] == u'\n')
          ++i;
        start = i + 1;
      }
    }
  }

  bool wrap = (flags & DT_WORDBREAK) != 0 && (flags & DT_SINGLELINE) == 0;
  std::u16string_view all(clean);
  for (auto [pbegin, pend] : paragraphs) {
    std::u16string_view para = all.substr(pbegin, pend - pbegin);
    std::vector<std::pair<size_t, size_t>> ranges;
    if (wrap) {
      ranges = WrapParagraph(para, measure, wrap_width);
    } else {
      ranges.emplace_back(0, para.size());
    }
    for (auto [b, e] : ranges) {
      std::u16string_view piece = para.substr(b, e - b);
      TTextLine line = measure.Line(piece);
      size_t global = pbegin + b;
      // The mnemonic index refers to the cleaned text, so it is checked against this line's range.
      // A mnemonic that falls on blanks dropped at a wrap gets no underline.
      if (mnemonic >= 0 && static_cast<size_t>(mnemonic) >= global &&
          static_cast<size_t>(mnemonic) < global + piece.size()) {
        size_t local = static_cast<size_t>(mnemonic) - global;
        line.UnderlineX = measure.OffsetOf(piece, local);
        // The underline spans exactly the marked character's width, measured with the line's tabs.
        line.UnderlineWidth = measure.OffsetOf(piece, local + 1) - line.UnderlineX;
      }
      layout.Width = std::max(layout.Width, line.Width);
      layout.Lines.push_back(std::move(line));
    }
  }
  return layout;
}

}  // namespace plat
