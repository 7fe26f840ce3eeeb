#include "viewobjtdbx_label_texts.h"

#include "krvb_drawnlinks.h"

#include "db/dbproxygraphics.h"
#include "gi/gitextstyle.h"

#include <cstdint>
#include <utility>

namespace krv {
namespace reinf {

// The host draws on one thread: one block at a time, nested ones inside.
LabelTexts* LabelTexts::s_current = nullptr;
LabelTexts::SharedTexts* LabelTexts::s_shared = nullptr;
unsigned long LabelTexts::s_blocks = 0;

namespace {

// The last fill of a text style: by whom, from which record, in which
// block, in which draw of a view and in which save's graphics (0 outside
// any). The styles filled lately keep theirs; one more takes the place of
// the one noted longest ago.
struct LastFill {
  const void* owner = nullptr;
  CString name;
  unsigned long block = 0;
  unsigned long draw = 0;
  std::uint64_t save = 0;
};
constexpr std::size_t kKeptFills = 8;
LastFill s_fills[kKeptFills];
std::size_t s_nextFill = 0;

}  // namespace

LabelTexts::LabelTexts(const KRV_CViewObject* view, const AcGiCommonDraw* draw)
    : m_outer(s_current), m_block(++s_blocks), m_view(view), m_draw(draw),
      m_store(s_shared && s_shared->m_view == view ? &s_shared->m_store : &m_own)
{
  s_current = this;
}

LabelTexts::SharedTexts::SharedTexts(const KRV_CViewObject* view) : m_view(view)
{
  if (s_shared && s_shared->m_view == view) return;
  m_outer = s_shared;
  m_sharing = true;
  s_shared = this;
}

LabelTexts::SharedTexts::~SharedTexts()
{
  if (m_sharing) s_shared = m_outer;
}

bool LabelTexts::filledAlready(const void* owner, const CString& name)
{
  const unsigned long block = s_current ? s_current->m_block : 0;
  const unsigned long draw = DrawnLinks::serial();
  // A save's graphics are made of tables no entity changes meanwhile.
  const std::uint64_t save = plat::db::ProxyGraphicsSave::current();
  LastFill* fill = nullptr;
  for (LastFill& kept : s_fills)
    if (kept.owner == owner) {
      fill = &kept;
      break;
    }
  if (fill) {
    const bool sameTime = (block != 0 && fill->block == block) || (draw != 0 && fill->draw == draw) ||
                          (save != 0 && fill->save == save);
    if (sameTime && fill->name == name) return true;
  } else {
    fill = &s_fills[s_nextFill];
    s_nextFill = (s_nextFill + 1) % kKeptFills;
  }
  fill->owner = owner;
  fill->name = name;
  fill->block = block;
  fill->draw = draw;
  fill->save = save;
  return false;
}

void LabelTexts::fillTextStyle(AcGiTextStyle& style, const CString& name)
{
  if (filledAlready(&style, name)) return;
  try {
    AcGiTextStyle filled = style;
    if (fromAcDbTextStyle(filled, name.GetString()) == Acad::eOk) {
      filled.loadStyleRec(nullptr);
      style = std::move(filled);
    }
  } catch (...) {
    // The text style keeps what it held.
  }
}

LabelTexts::~LabelTexts() { s_current = m_outer; }

}  // namespace reinf
}  // namespace krv
