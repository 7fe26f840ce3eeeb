#pragma once
// The texts of the label block of the view being drawn, built once while
// its block is drawn: placing the parts and drawing them ask for the same
// strings, and building them formats numbers and reads the barmark.
#include "tekoralb_export.h"

#include "ge/gevec3d.h"
#include "win/cstring.h"

#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <optional>
#include <utility>

class AcGiCommonDraw;
class AcGiTextStyle;
class KRV_CViewObject;

namespace krv {
namespace reinf {

// The texts one after the other, as appending each in turn to an empty
// text gives, made in one allocation.
inline CString joinedText(std::initializer_list<const CString*> parts)
{
  int length = 0;
  for (const CString* part : parts) length += part->GetLength();
  CString text;
  wchar_t* at = text.GetBufferSetLength(length);
  for (const CString* part : parts) {
    std::wmemcpy(at, part->GetString(), static_cast<std::size_t>(part->GetLength()));
    at += part->GetLength();
  }
  text.ReleaseBuffer(length);
  return text;
}

class LabelTexts {
public:
  enum Slot { kNrDiam, kNrDiamTrailing, kDist, kMult, kText, kSlots };

private:
  struct Store {
    std::optional<CString> texts[kSlots];
    std::optional<std::pair<double, CString>> length;
  };

public:

  // Keeps the texts of `view` drawn by `draw` until it goes; a block drawn
  // inside keeps its own, and each draw of a block builds its texts anew.
  TEKORALB_EXPORT LabelTexts(const KRV_CViewObject* view, const AcGiCommonDraw* draw);
  TEKORALB_EXPORT ~LabelTexts();
  LabelTexts(const LabelTexts&) = delete;
  LabelTexts& operator=(const LabelTexts&) = delete;

  // The slot's text of `view` drawn by `draw`: kept from the block drawn
  // now, else built by `build` (and kept while that block is drawn).
  template <class Build>
  static CString get(const KRV_CViewObject* view, const AcGiCommonDraw* draw, Slot slot, Build build)
  {
    CString scratch;
    return get(view, draw, slot, scratch, build);
  }
  // The same text without a copy: the kept one, or else the one built into
  // `scratch`.
  template <class Build>
  static const CString& get(const KRV_CViewObject* view, const AcGiCommonDraw* draw, Slot slot, CString& scratch,
                            Build build)
  {
    LabelTexts* kept = s_current;
    if (!kept || kept->m_view != view || kept->m_draw != draw) {
      scratch = build();
      return scratch;
    }
    std::optional<CString>& text = kept->m_store->texts[slot];
    if (!text) text = build();
    return *text;
  }

  // The slot's text of `view` where the text rests on the view alone, not
  // on the draw (the multiplier, the free text): kept from the block of
  // that view drawn now, else built by `build`. Placing the parts and
  // drawing them both ask.
  template <class Build>
  static CString getOfView(const KRV_CViewObject* view, Slot slot, Build build)
  {
    LabelTexts* kept = s_current;
    if (!kept || kept->m_view != view) return build();
    std::optional<CString>& text = kept->m_store->texts[slot];
    if (!text) text = build();
    return *text;
  }

  // The length of the barmark of `view` drawn by `draw` in its style's
  // unit, with the unit's text, as `build` answers them: kept like the
  // texts. Placing the spacing part and building its text both ask.
  template <class Build>
  static double barLength(const KRV_CViewObject* view, const AcGiCommonDraw* draw, CString& unitText, Build build)
  {
    LabelTexts* kept = s_current;
    if (!kept || kept->m_view != view || kept->m_draw != draw) return build(unitText);
    std::optional<std::pair<double, CString>>& keptLength = kept->m_store->length;
    if (!keptLength) {
      CString unit;
      const double length = build(unit);
      keptLength.emplace(length, unit);
    }
    unitText = keptLength->second;
    return keptLength->first;
  }

  // The texts of `view` shared by the blocks of it drawn while it lives,
  // by whatever draw: a laying-line view draws its block into the record
  // that finds where its group line ends and then draws it, and nothing is
  // edited in between. Texts keyed by the draw rest on the view alone (the
  // draw they are asked with reaches none of them). One for a view already
  // sharing changes nothing.
  class SharedTexts {
  public:
    TEKORALB_EXPORT explicit SharedTexts(const KRV_CViewObject* view);
    TEKORALB_EXPORT ~SharedTexts();
    SharedTexts(const SharedTexts&) = delete;
    SharedTexts& operator=(const SharedTexts&) = delete;

  private:
    friend class LabelTexts;
    SharedTexts* m_outer = nullptr;
    const KRV_CViewObject* m_view;
    bool m_sharing = false;
    Store m_store;
  };

  // What the block asks of its view over and over: its style, and its
  // kinds and links as the label's helpers tell them.
  enum Fact { kFactStyle, kFactBMView, kFactLayingLine, kFactSetList, kFactShape, kFacts };

  // The fact of `view` as `compute` answers it: kept from the block of
  // that view drawn now (its links and kind do not change while it is
  // drawn), else computed.
  template <class T, class Compute>
  static const T* keptPointer(const KRV_CViewObject* view, Fact which, Compute compute)
  {
    return static_cast<const T*>(keptFact(view, which, &KeptFact::pointer, [&]() -> const void* { return compute(); }));
  }
  template <class Compute>
  static int keptNumber(const KRV_CViewObject* view, Fact which, Compute compute)
  {
    return keptFact(view, which, &KeptFact::number, compute);
  }

  // The flips krv_arrangeTextDir gives a text of `normal` and `dir` drawn
  // by `draw`, as `arrange` answers them: kept from the block drawn now by
  // that draw for the same vectors (bit for bit) when `keepable` says, on
  // the block's first ask, that the answers rest on nothing that changes
  // while a block is drawn. Zero vectors are asked each time.
  template <class Keepable, class Arrange>
  static void flips(const AcGiCommonDraw* draw, const AcGeVector3d& normal, const AcGeVector3d& dir,
                    bool& flipNormal, bool& flipDir, Keepable keepable, Arrange arrange)
  {
    LabelTexts* kept = s_current;
    if (kept && kept->m_draw == draw && kept->m_flipsKept == 0) kept->m_flipsKept = keepable() ? 1 : -1;
    if (!kept || kept->m_draw != draw || kept->m_flipsKept < 0) {
      arrange(flipNormal, flipDir);
      return;
    }
    for (int i = 0; i < kept->m_flipCount; ++i) {
      const KeptFlips& entry = kept->m_flips[i];
      if (entry.normal.x == normal.x && entry.normal.y == normal.y && entry.normal.z == normal.z &&
          entry.dir.x == dir.x && entry.dir.y == dir.y && entry.dir.z == dir.z &&
          std::memcmp(&entry.normal, &normal, sizeof normal) == 0 && std::memcmp(&entry.dir, &dir, sizeof dir) == 0) {
        flipNormal = entry.flipNormal;
        flipDir = entry.flipDir;
        return;
      }
    }
    arrange(flipNormal, flipDir);
    if (kept->m_flipCount < kFlipRoom && !normal.isZeroLength() && !dir.isZeroLength())
      kept->m_flips[kept->m_flipCount++] = KeptFlips{normal, dir, flipNormal, flipDir};
  }

  // Whether `owner` already filled its text style from the record named
  // `name` in the block drawn now, in the draw of a view going on or in the
  // graphics a save is making, with no other fill of it since; notes this
  // fill. The records do not change while a block or a view is drawn, nor
  // while a save makes the graphics of its entities.
  static bool filledAlready(const void* owner, const CString& name);
  // Fills `style` from the text style record named `name` unless it was
  // filled from that record already so (`filledAlready`); a record the
  // drawing lacks, or a fill that fails, leaves it as it was.
  static void fillTextStyle(AcGiTextStyle& style, const CString& name);

private:
  struct KeptFlips {
    AcGeVector3d normal;
    AcGeVector3d dir;
    bool flipNormal;
    bool flipDir;
  };
  static constexpr int kFlipRoom = 4;

  struct KeptFact {
    bool known = false;
    const void* pointer = nullptr;
    int number = 0;
  };

  template <class T, class Compute>
  static T keptFact(const KRV_CViewObject* view, Fact which, T KeptFact::*field, Compute compute)
  {
    LabelTexts* kept = s_current;
    if (!kept || kept->m_view != view) return compute();
    KeptFact& fact = kept->m_facts[which];
    if (!fact.known) {
      fact.*field = compute();
      fact.known = true;
    }
    return fact.*field;
  }

  static LabelTexts* s_current;
  static SharedTexts* s_shared;
  static unsigned long s_blocks;
  LabelTexts* m_outer;
  unsigned long m_block;
  const KRV_CViewObject* m_view;
  const AcGiCommonDraw* m_draw;
  Store m_own;
  Store* m_store;  // m_own, or the shared texts of the view
  KeptFlips m_flips[kFlipRoom];
  int m_flipCount = 0;
  // Whether the block keeps its flips: 0 not yet asked, 1 yes, -1 no.
  int m_flipsKept = 0;
  KeptFact m_facts[kFacts];
};

}  // namespace reinf
}  // namespace krv
