#pragma once
// What the weld seam and the shear cut share: their record (version, the
// segmented curve's record, the program's record, index, stages and the
// names of the two vertices) and their viewport label and arrow.
#include "segments/yqxSegmentParts.h"

#include "geomSegmentedCurve.h"
#include "krv_blob.h"

class AcGiViewportDraw;

namespace krv {
namespace yqx {

struct TwoVertexFields {
  Blob& record;
  Adesk::Int32& subElemIndex;
  Adesk::Int32& stageBirth;
  Adesk::Int32& stageDeath;
  VertexNames& names;
};

Acad::ErrorStatus writeTwoVertexRecord(const geom::KRV_SegmentedCurve& curve, AcDbDwgFiler* filer,
                                       const TwoVertexFields& fields);
// A version above the module's answers eMakeMeProxy before anything else
// is read.
Acad::ErrorStatus readTwoVertexRecord(geom::KRV_SegmentedCurve& curve, AcDbDwgFiler* filer,
                                      const TwoVertexFields& fields);

enum class PartArrow { WithShaft, HeadOnly, None };

// The viewport draw of the two parts in a drawing with the structural
// system: the companion's preparation, then, with a current main frame and
// a record, the title (switch titleSwitch) and the direction arrow.
// `arrow` says how the arrow looks once switch 210 or the highlight asks
// for it.
void drawPartLabel(AcDbEntity& entity, const geom::KRV_SegmentedCurve& curve, const Blob& record,
                   AcGiViewportDraw* draw, unsigned int titleSwitch, bool highlighted, PartArrow arrow);

}  // namespace yqx
}  // namespace krv
