/*
 * Holds the drawing properties an entity sets before each primitive, so the recorder can read them
 * back when it stores a shape. The setters store what they are given without checking it, and a
 * value stays in force until it is set again.
 */
#include "KRV_CGiSubEntityTraits.h"

#include "rx/rxboiler.h"

ACRX_NO_CONS_DEFINE_MEMBERS(KRV_CGiSubEntityTraits, AcGiSubEntityTraits)

KRV_CGiSubEntityTraits::KRV_CGiSubEntityTraits() = default;
KRV_CGiSubEntityTraits::KRV_CGiSubEntityTraits(const KRV_CGiSubEntityTraits& other) = default;
KRV_CGiSubEntityTraits& KRV_CGiSubEntityTraits::operator=(const KRV_CGiSubEntityTraits& other) = default;
KRV_CGiSubEntityTraits::~KRV_CGiSubEntityTraits() = default;

// Clearing the flag makes the index the valid colour again; the last of setColor and setTrueColor
// wins.
void KRV_CGiSubEntityTraits::setColor(const Adesk::UInt16 color)
{
  m_color = color;
  m_useTrueColor = 0;
}

// The colour is kept in its packed form, and the index from setColor is left untouched.
void KRV_CGiSubEntityTraits::setTrueColor(const AcCmEntityColor& color)
{
  m_trueColor = color.color();
  m_useTrueColor = 1;
}

void KRV_CGiSubEntityTraits::setLayer(const AcDbObjectId layerId) { m_layer = layerId; }
void KRV_CGiSubEntityTraits::setLineType(const AcDbObjectId linetypeId) { m_linetype = linetypeId; }
void KRV_CGiSubEntityTraits::setSelectionMarker(const Adesk::LongPtr markerId) { m_selectionMarker = markerId; }
void KRV_CGiSubEntityTraits::setFillType(const AcGiFillType fillType) { m_fillType = fillType; }
void KRV_CGiSubEntityTraits::setLineWeight(const AcDb::LineWeight lw) { m_lineWeight = lw; }
void KRV_CGiSubEntityTraits::setLineTypeScale(double dScale) { m_lineTypeScale = dScale; }
void KRV_CGiSubEntityTraits::setThickness(double dThickness) { m_thickness = dThickness; }

Adesk::UInt16 KRV_CGiSubEntityTraits::color() const { return m_color; }

// Rebuilds the colour from the packed value. It does so even after setColor, when the value may be
// outdated.
AcCmEntityColor KRV_CGiSubEntityTraits::trueColor() const
{
  AcCmEntityColor color;
  color.setColor(m_trueColor);
  return color;
}

AcDbObjectId KRV_CGiSubEntityTraits::layerId() const { return m_layer; }
AcDbObjectId KRV_CGiSubEntityTraits::lineTypeId() const { return m_linetype; }
AcGiFillType KRV_CGiSubEntityTraits::fillType() const { return m_fillType; }
AcDb::LineWeight KRV_CGiSubEntityTraits::lineWeight() const { return m_lineWeight; }
double KRV_CGiSubEntityTraits::lineTypeScale() const { return m_lineTypeScale; }
double KRV_CGiSubEntityTraits::thickness() const { return m_thickness; }
