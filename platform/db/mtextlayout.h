#pragma once
// The lines of a multi-line text by the platform's text metric (private to
// db). The contents' format codes are read:
//   \P paragraph (and \N column) break; {...} a group whose changes end with
//   it; \H<v>; and \H<v>x; height (absolute, or times the current one);
//   \W<v>; and \W<v>x; width factor; \T<v>; tracking factor;
//   \S<top>^<bottom>; (also / and #) a stacked pair;
//   \~ non-breaking space; \\ \{ \} the character itself; \U+XXXX a code
//   point; \A \C \c \F \f \p \Q up to their ';' and \L \l \O \o \K \k change
//   nothing measured; %%c, %%d, %%p, %%% and %%nnn one character each, %%u
//   and %%o none (as the text metric reads them).
// Every character shown advances 0.6 x height x width factor x tracking; a
// stacked pair shows its two parts at half the height, one above the other,
// and advances by its longer part. A line is as high as its highest
// character (an empty line as high as the height in force). The base line of
// the first line lies its height below the top; each further line lies 5/3
// of its own height below the one before. With a reference width above 0,
// lines wrap at the last blank that keeps them within it (a word longer
// than the width stays whole); the blank at a wrap is not shown.
#include <string>
#include <vector>

namespace plat::db::mtext {

struct Format {
  double height = 1.0;
  double widthFactor = 1.0;
  double tracking = 1.0;
};

// A piece of one line drawn in one format, starting x from the line's start
// (the base line's left end).
struct Run {
  std::wstring text;    // characters shown (raw)
  std::wstring bottom;  // a stacked pair's lower part; text is the upper one
  bool stacked = false;
  Format format;
  double x = 0.0;
  double width = 0.0;
};

struct Line {
  std::vector<Run> runs;
  double width = 0.0;
  double height = 0.0;
  double baseline = 0.0;  // below the top of the text (positive)
};

struct Layout {
  std::vector<Line> lines;
  double width = 0.0;   // widest line
  double height = 0.0;  // top of the first line to the base line of the last
};

Layout layout(const std::wstring& contents, const Format& base, double referenceWidth);

}  // namespace plat::db::mtext
