#include "viewobjtdbx_label_texts.h"

#include "krvb_drawnlinks.h"

#include "gi/gitextstyle.h"

#include <utility>

namespace krv {
namespace reinf {

// The host draws on one thread: one block at a time, nested ones inside.
LabelTexts* LabelTexts::s_current = nullptr;
unsigned long LabelTexts::s_blocks = 0;

namespace {

// The last fill of a text style: by whom, from which record, in which block
// and in which draw of a view (0 outside any).
struct LastFill {
  const void* owner = nullptr;
  CString name;
  unsigned long block = 0;
  unsigned long draw = 0;
};
LastFill s_lastFill;

}  // namespace

LabelTexts::LabelTexts(const KRV_CViewObject* view, const AcGiCommonDraw* draw)
    : m_outer(s_current), m_block(++s_blocks), m_view(view), m_draw(draw)
{
  s_current = this;
}

bool LabelTexts::filledAlready(const void* owner, const CString& name)
{
  const unsigned long block = s_current ? s_current->m_block : 0;
  const unsigned long draw = DrawnLinks::serial();
  const bool sameTime = (block != 0 && s_lastFill.block == block) || (draw != 0 && s_lastFill.draw == draw);
  if (sameTime && s_lastFill.owner == owner && s_lastFill.name == name) return true;
  s_lastFill.owner = owner;
  s_lastFill.name = name;
  s_lastFill.block = block;
  s_lastFill.draw = draw;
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
