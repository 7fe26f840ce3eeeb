/*
 * Lays out multi-line text in two passes. The parser turns the contents into paragraphs of units,
 * each with its own copy of the format in force, so that later codes cannot change earlier
 * characters. The layout then breaks each paragraph into lines by the units' advances, joins
 * neighbours of equal format into runs, and last sets the base lines from the line heights, which
 * are known only then.
 */
#include "mtextlayout.h"

#include "gi/textmetric.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>

namespace plat::db::mtext {
namespace {

constexpr double kLineSpacing = 5.0 / 3.0;

// One character, or one stacked pair, with the format it is shown in.
struct Unit {
  std::wstring top;
  std::wstring bottom;
  bool stacked = false;
  bool blank = false;
  Format format;

  // A stacked pair takes the room of its longer part at half size: 12 over 3 at height 2, with
  // both factors 1, advances 0.6 x 0.5 x 2 x 2 = 1.2.
  double advance() const
  {
    if (!stacked)
      return gi::kCharAdvance * format.height * format.widthFactor * format.tracking;
    const std::size_t n = std::max(top.size(), bottom.size());
    return gi::kCharAdvance * 0.5 * format.height * format.widthFactor * format.tracking * static_cast<double>(n);
  }
};

struct Paragraph {
  std::vector<Unit> units;
  // Height of a line of this paragraph that holds no units, which have no format to take it from.
  double emptyHeight = 0.0;
};

class Parser {
public:
  Parser(const std::wstring& s, const Format& base) : mText(s), mFormat(base) {}

  // Good for one call, as the paragraphs are moved out at the end. The format runs on from one
  // paragraph to the next; only a closing brace takes it back.
  std::vector<Paragraph> run()
  {
    const std::size_t n = mText.size();
    std::size_t i = 0;
    while (i < n) {
      const wchar_t c = mText[i];
      if (c == L'{') {
        mGroups.push_back(mFormat);
        ++i;
      } else if (c == L'}') {
        // A closing brace without an opening one is dropped and leaves the format alone.
        if (!mGroups.empty()) {
          mFormat = mGroups.back();
          mGroups.pop_back();
        }
        // A backslash that ends the text has no code letter after it and falls through to the last
        // branch, which shows it.
        ++i;
      } else if (c == L'\\' && i + 1 < n) {
        i = code(i);
      } else if (c == L'%' && i + 2 < n && mText[i + 1] == L'%') {
        i = percent(i);
      } else {
        add(std::wstring(1, c), c == L' ');
        ++i;
      }
    }
    // The last paragraph has no break after it, so it is closed here; a text of just \P thus gives
    // two empty paragraphs.
    closeParagraph();
    return std::move(mParagraphs);
  }

private:
  void add(const std::wstring& shown, bool blank)
  {
    for (wchar_t ch : shown) {
      Unit u;
      u.top.assign(1, ch);
      u.blank = blank;
      u.format = mFormat;
      push(std::move(u));
    }
  }

  // A paragraph has no more units than the text has characters: room for
  // those of a short one at its first.
  void push(Unit&& u)
  {
    if (mCurrent.units.capacity() == 0)
      mCurrent.units.reserve(std::min<std::size_t>(mText.size(), 32));
    mCurrent.units.push_back(std::move(u));
  }

  void closeParagraph()
  {
    mCurrent.emptyHeight = mFormat.height;
    mParagraphs.push_back(std::move(mCurrent));
    mCurrent = Paragraph();
  }

  // The end of a code's argument: the index after its ';' (or the end).
  std::size_t argumentEnd(std::size_t from, std::wstring& argument) const
  {
    const std::size_t semi = mText.find(L';', from);
    const std::size_t end = semi == std::wstring::npos ? mText.size() : semi;
    argument = mText.substr(from, end - from);
    return semi == std::wstring::npos ? mText.size() : semi + 1;
  }

  // Sets a factor or height from a code's argument: at height 2.5, "2x" gives 5 and "2" gives 2.
  // An argument that is empty, not wholly a number, not finite or not above 0 leaves the target as
  // it was, so advances stay positive.
  static void applyValue(const std::wstring& argument, double& target)
  {
    if (argument.empty())
      return;
    const bool relative = argument.back() == L'x' || argument.back() == L'X';
    const std::wstring number = relative ? argument.substr(0, argument.size() - 1) : argument;
    wchar_t* end = nullptr;
    const double v = std::wcstod(number.c_str(), &end);
    if (end == number.c_str() || *end != L'\0' || !std::isfinite(v) || !(v > 0.0))
      return;
    target = relative ? target * v : v;
  }

  std::size_t code(std::size_t i)
  {
    const wchar_t d = mText[i + 1];
    std::wstring argument;
    switch (d) {
    case L'P':
    case L'N':
      closeParagraph();
      return i + 2;
    case L'~':
      // Not marked blank, so a line never wraps here.
      add(std::wstring(1, L'\u00A0'), false);
      return i + 2;
    case L'H': {
      const std::size_t next = argumentEnd(i + 2, argument);
      applyValue(argument, mFormat.height);
      return next;
    }
    case L'W': {
      const std::size_t next = argumentEnd(i + 2, argument);
      applyValue(argument, mFormat.widthFactor);
      return next;
    }
    case L'T': {
      const std::size_t next = argumentEnd(i + 2, argument);
      applyValue(argument, mFormat.tracking);
      return next;
    }
    case L'S': {
      const std::size_t next = argumentEnd(i + 2, argument);
      Unit u;
      u.stacked = true;
      u.format = mFormat;
      // The first separator splits the pair, 1/2 into 1 and 2; without one the whole argument
      // becomes the upper part. The pair is pushed as one unit, so no wrap can part it.
      const std::size_t split = argument.find_first_of(L"^/#");
      u.top = argument.substr(0, split);
      if (split != std::wstring::npos)
        u.bottom = argument.substr(split + 1);
      push(std::move(u));
      return next;
    }
    case L'A':
    case L'C':
    case L'c':
    case L'F':
    case L'f':
    case L'p':
    case L'Q':
      return argumentEnd(i + 2, argument);
    case L'L':
    case L'l':
    case L'O':
    case L'o':
    case L'K':
    case L'k':
      return i + 2;
    case L'U':
      // All of \U+0041 is seven characters, hence the step of 7. If four hex digits do not follow,
      // the U is shown and reading goes on at the character after it.
      if (i + 6 < mText.size() && mText[i + 2] == L'+') {
        const std::wstring hex = mText.substr(i + 3, 4);
        if (hex.size() == 4 && std::all_of(hex.begin(), hex.end(), [](wchar_t h) { return std::iswxdigit(h); })) {
          add(std::wstring(1, static_cast<wchar_t>(std::wcstol(hex.c_str(), nullptr, 16))), false);
          return i + 7;
        }
      }
      add(std::wstring(1, d), false);
      return i + 2;
    default:
      add(std::wstring(1, d), d == L' ');
      return i + 2;
    }
  }

  // Takes %% with three digits (five characters) or with a known letter (three). Otherwise one
  // percent sign is shown and the second is read again as ordinary text.
  std::size_t percent(std::size_t i)
  {
    const std::size_t n = mText.size();
    std::size_t length = 0;
    if (i + 4 < n && std::iswdigit(mText[i + 2]) && std::iswdigit(mText[i + 3]) && std::iswdigit(mText[i + 4]))
      length = 5;
    else if (std::wcschr(L"dDpPcCuUoO%", mText[i + 2]) != nullptr)
      length = 3;
    if (length == 0) {
      add(L"%", false);
      return i + 1;
    }
    add(gi::shownText(mText.c_str() + i, static_cast<int>(length), false), false);
    return i + length;
  }

  const std::wstring& mText;
  Format mFormat;
  std::vector<Format> mGroups;
  Paragraph mCurrent;
  std::vector<Paragraph> mParagraphs;
};

bool sameFormat(const Format& a, const Format& b)
{
  return a.height == b.height && a.widthFactor == b.widthFactor && a.tracking == b.tracking;
}

// Builds the line of the units from `from` up to, not including, `to`; an empty range gives a line
// without runs, of the height passed in.
Line makeLine(const std::vector<Unit>& units, std::size_t from, std::size_t to, double emptyHeight)
{
  Line line;
  line.height = from < to ? 0.0 : emptyHeight;
  double x = 0.0;
  for (std::size_t k = from; k < to; ++k) {
    const Unit& u = units[k];
    const double advance = u.advance();
    line.height = std::max(line.height, u.format.height);
    // A stacked pair has a run of its own, and the character after it starts another, since a run
    // holds just one lower part.
    if (u.stacked || line.runs.empty() || line.runs.back().stacked || !sameFormat(line.runs.back().format, u.format)) {
      Run run;
      run.stacked = u.stacked;
      run.format = u.format;
      run.x = x;
      if (u.stacked)
        run.bottom = u.bottom;
      line.runs.push_back(run);
    }
    Run& run = line.runs.back();
    run.text += u.top;
    run.width += advance;
    x += advance;
  }
  line.width = x;
  return line;
}

}  // namespace

Layout layout(const std::wstring& contents, const Format& base, double referenceWidth)
{
  Layout result;
  if (contents.empty())
    return result;
  const std::vector<Paragraph> paragraphs = Parser(contents, base).run();
  for (const Paragraph& p : paragraphs) {
    const std::vector<Unit>& units = p.units;
    std::size_t start = 0;
    // Index of the last blank met on the current line; npos while there is none, and then the line
    // cannot be wrapped.
    std::size_t lastBlank = std::wstring::npos;
    double x = 0.0;
    for (std::size_t k = 0; k < units.size(); ++k) {
      const double advance = units[k].advance();
      // A blank itself never causes a wrap, so it may stand past the width. The small allowance
      // keeps a line that just fills the width from wrapping through rounding.
      if (referenceWidth > 0.0 && !units[k].blank && x + advance > referenceWidth * (1.0 + 1e-12) &&
          lastBlank != std::wstring::npos && lastBlank >= start) {
        result.lines.push_back(makeLine(units, start, lastBlank, p.emptyHeight));
        start = lastBlank + 1;
        lastBlank = std::wstring::npos;
        x = 0.0;
        // Units after the blank were already passed and now open the new line. With "ab cde" at
        // height 1 and width 3.2, the e would reach 3.6: "ab" is put out and x restarts at 1.2 for
        // c and d.
        for (std::size_t j = start; j < k; ++j)
          x += units[j].advance();
      }
      if (units[k].blank)
        lastBlank = k;
      x += advance;
    }
    result.lines.push_back(makeLine(units, start, units.size(), p.emptyHeight));
  }
  double baseline = 0.0;
  for (std::size_t k = 0; k < result.lines.size(); ++k) {
    Line& line = result.lines[k];
    // Heights 1 and 3 give base lines at 1 and 1 + 5/3 x 3 = 6.
    baseline += k == 0 ? line.height : kLineSpacing * line.height;
    line.baseline = baseline;
    result.width = std::max(result.width, line.width);
  }
  result.height = baseline;
  return result;
}

}  // namespace plat::db::mtext
