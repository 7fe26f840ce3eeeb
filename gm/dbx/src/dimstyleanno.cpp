// The annotative test of dimension styles: the second integer of the
// "AcadAnnotative" extended data.
#include "krv_dimstyleanno.h"

#include "krvresbuf.h"

#include "db/dbobject.h"
#include "filer/resbuf.h"

bool krv_isDimStyleAnnotative(AcDbObject* object)
{
  if (!object) return false;
  resbuf* chain = object->xData(L"AcadAnnotative");
  if (!chain) return false;
  int seen = 0;
  bool annotative = false;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    if (rb->restype != 1070) continue;
    if (++seen == 2) {
      annotative = static_cast<short>(rb->resval.rint) != 0;
      break;
    }
  }
  krv_relrb(chain);
  return annotative;
}
