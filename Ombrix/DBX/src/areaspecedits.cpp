// Deletions that a carpet's area hands on to the area entity it comes from.
#include "KRV_COMBRIX_AreaSpec.h"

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
