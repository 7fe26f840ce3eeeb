#pragma once
// The texts of the label block of the view being drawn, built once while
// its block is drawn: placing the parts and drawing them ask for the same
// strings, and building them formats numbers and reads the barmark.
#include "win/cstring.h"

#include <optional>

class AcGiCommonDraw;
class KRV_CViewObject;

namespace krv {
namespace reinf {

class LabelTexts {
public:
  enum Slot { kNrDiam, kNrDiamTrailing, kDist, kSlots };

  // Keeps the texts of `view` drawn by `draw` until it goes; a block drawn
  // inside keeps its own, and each draw of a block builds its texts anew.
  LabelTexts(const KRV_CViewObject* view, const AcGiCommonDraw* draw);
  ~LabelTexts();
  LabelTexts(const LabelTexts&) = delete;
  LabelTexts& operator=(const LabelTexts&) = delete;

  // The slot's text of `view` drawn by `draw`: kept from the block drawn
  // now, else built by `build` (and kept while that block is drawn).
  template <class Build>
  static CString get(const KRV_CViewObject* view, const AcGiCommonDraw* draw, Slot slot, Build build)
  {
    LabelTexts* kept = s_current;
    if (!kept || kept->m_view != view || kept->m_draw != draw) return build();
    std::optional<CString>& text = kept->m_texts[slot];
    if (!text) text = build();
    return *text;
  }

  // Whether `owner` already filled its text style from the record named
  // `name` in the block drawn now, with no other fill of it since; notes
  // this fill. The records do not change while a block is drawn.
  static bool filledAlready(const void* owner, const CString& name);

private:
  static LabelTexts* s_current;
  static unsigned long s_blocks;
  LabelTexts* m_outer;
  unsigned long m_block;
  const KRV_CViewObject* m_view;
  const AcGiCommonDraw* m_draw;
  std::optional<CString> m_texts[kSlots];
};

}  // namespace reinf
}  // namespace krv
