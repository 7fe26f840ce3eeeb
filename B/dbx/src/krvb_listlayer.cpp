/*
 * Writes one listing line with an entity's layer name.
 */
#include "krvb_listlayer.h"

#include "krvb_resources.h"

#include "krvostream.h"

#include "db/dbentity.h"
#include "rx/acutmem.h"

void krv::reinf::listLayerLine(const AcDbEntity& entity, const wchar_t* indent)
{
  // layer() hands out a string that the caller must free; a null name prints as empty.
  ACHAR* layerName = entity.layer();
  krvBeep << indent << krv_loadResString(kIdsLayer, L"Layer") << L" : " << (layerName ? layerName : L"") << endl;
  acutDelBuffer(layerName);
}
