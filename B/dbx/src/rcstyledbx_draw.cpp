// Applying a reinforcement style's line and text entries to a draw context.
#include "KRV_CRcStyle.h"

#include "KRV_CBMGrid.h"

#include "krv_setupaccess.h"
#include "krvcommondraw.h"
#include "krvlinetypeid.h"
#include "krvvpdraw.h"
#include "rcstyledbx_check.h"
#include "viewobjtdbx_label_texts.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbsymtb.h"
#include "gi/gidraw.h"
#include "gi/gitextstyle.h"
#include "gi/gitraits.h"

// Turns the line and text entries of a style into draw traits, sizes and text style data. Line
// lengths are scaled by the drawing scale from the setup, and text heights all come from
// textHeight, so set_RcText and getRcTextId agree for equal arguments. set_RcText fills one text
// style object owned by the style and returns a reference to it, so the next call changes what an
// earlier reference shows.
double KRV_CRcStyle::set_RcLine(AcGiCommonDraw* draw, const AcDbEntity* entity, KRV_CRcEnums::LineName kind) const
{
  const KRV_CStyleLine& line = m_RcLine[kind];
  const AcDbObjectId linetype = krvGetLinetypeId(entity, line.m_Linetype);
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  traits.setColor(static_cast<Adesk::UInt16>(line.m_Color));
  traits.setLineType(linetype);
  traits.setLineTypeScale(1.0);
  traits.setLineWeight(line.m_LineWeight);
  return getRcLineSize(kind);
}

double KRV_CRcStyle::getRcLineSize(KRV_CRcEnums::LineName kind) const
{
  const KRV_CStyleLine& line = m_RcLine[kind];
  // An unset length is passed on unscaled, so that the caller can still recognise it.
  if (krv::reinf::isUnset(line.m_Length)) return line.m_Length;
  // Lengths count as given for a scale of 50: a length of 0.5 becomes 1.0 at scale 100 and 0.25 at
  // scale 25.
  return line.m_Length * krv_getDwgScaleFromSetup() / 50.0;
}

// The barmark grids' viewport correction (1.0 until the companion sets it)
// divides this height.
double KRV_CRcStyle::textHeight(AcGiCommonDraw* draw, KRV_CRcEnums::TextName kind, double factor) const
{
  // The factor counts only when size adjustment is switched on; otherwise a factor of 2 has the
  // same effect as 1.
  const double f = m_AdjSize != 0 ? factor : 1.0;
  return krvGetTextSize(draw, f, m_RcText[kind].m_Height) / KRV_CBMGrid::getVPCorrect();
}

const AcGiTextStyle& KRV_CRcStyle::set_RcText(AcGiCommonDraw* draw, KRV_CRcEnums::TextName kind, double factor) const
{
  const KRV_CStyleText& text = m_RcText[kind];
  // Without a draw context only the text style is filled and sized; no traits are set and nothing
  // is drawn.
  if (draw) {
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setColor(static_cast<Adesk::UInt16>(text.m_Color));
    traits.setLineWeight(text.m_LineWeight);
  }
  // Filling again from the same record changes nothing but the size, which
  // follows.
  krv::reinf::LabelTexts::fillTextStyle(*m_pTextStyle, text.m_TextStyle);
  m_pTextStyle->setTextSize(textHeight(draw, kind, factor));
  if (!draw) return *m_pTextStyle;
  if (m_pTextStyle->textSize() > 1e-4)
    krv_CommonDrawText(draw, AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 0), AcGeVector3d(0, 0, 0), L"", -1, 0,
                       *m_pTextStyle, false, 0.0);
  return *m_pTextStyle;
}

AcDbObjectId KRV_CRcStyle::getRcTextId(AcGiCommonDraw* draw, KRV_CRcEnums::TextName kind, double factor,
                                       int& colour, double& height, AcDb::LineWeight& lineweight) const
{
  const KRV_CStyleText& text = m_RcText[kind];
  colour = text.m_Color;
  lineweight = text.m_LineWeight;
  // Starts as the null id and remains so when the style has no database or the table cannot be
  // opened. Colour, line weight and height are set in those cases too.
  AcDbObjectId id;
  AcDbTextStyleTable* table = nullptr;
  if (database()) KRV_STYLE_CHECK(database()->getTextStyleTable(table, AcDb::kForRead));
  if (table) {
    table->getAt(text.m_TextStyle.GetString(), id);
    KRV_STYLE_CHECK(table->close());
  }
  height = textHeight(draw, kind, factor);
  return id;
}
