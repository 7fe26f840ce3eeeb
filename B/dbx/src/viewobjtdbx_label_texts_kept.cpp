#include "viewobjtdbx_label_texts.h"

namespace krv {
namespace reinf {

// The host draws on one thread: one block at a time, nested ones inside.
LabelTexts* LabelTexts::s_current = nullptr;

LabelTexts::LabelTexts(const KRV_CViewObject* view, const AcGiCommonDraw* draw)
    : m_outer(s_current), m_view(view), m_draw(draw)
{
  s_current = this;
}

LabelTexts::~LabelTexts() { s_current = m_outer; }

}  // namespace reinf
}  // namespace krv
