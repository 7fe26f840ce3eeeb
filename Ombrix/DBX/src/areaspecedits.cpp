// Assignment, and the deletions that a carpet's area hands on to the area
// entity it comes from.
#include "KRV_COMBRIX_AreaSpec.h"

// Assignment copies the listed members one by one and does nothing when an entity is assigned to
// itself. The deletions change only the held area.
KRV_COMBRIX_AreaSpec& KRV_COMBRIX_AreaSpec::operator=(const KRV_COMBRIX_AreaSpec& other)
{
  if (this == &other) return *this;
  m_coordSystem = other.m_coordSystem;
  m_area = other.m_area;
  m_showLowerXsi = other.m_showLowerXsi;
  m_showLowerEta = other.m_showLowerEta;
  m_showUpperXsi = other.m_showUpperXsi;
  m_showUpperEta = other.m_showUpperEta;
  m_showInModelSpace = other.m_showInModelSpace;
  m_feFactor = other.m_feFactor;
  m_feObject = other.m_feObject;
  m_feSelPoint = other.m_feSelPoint;
  m_usesOldAreas = other.m_usesOldAreas;
  m_reserved = other.m_reserved;
  return *this;
}

// assertWriteEnabled comes before the change so that undo records the area as it was; the same
// order holds in the two deletions by marker.
void KRV_COMBRIX_AreaSpec::deleteArea(const KRV_COMBRIX_Area::ReinforcementArea& area)
{
  assertWriteEnabled();
  m_area.deleteArea(area);
}

void KRV_COMBRIX_AreaSpec::deleteArea(int marker)
{
  assertWriteEnabled();
  m_area.deleteArea(marker);
}

void KRV_COMBRIX_AreaSpec::deleteHole(int marker)
{
  assertWriteEnabled();
  m_area.deleteHole(marker);
}
