#pragma once
// Lap-length texts and section-view arrows of placed meshes, with the line
// entries of the mesh style they are drawn in.
#include "tekoralb_export.h"

#include "KRV_CNBEnums.h"

#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "win/cstring.h"

class AcDbEntity;
class AcGiCommonDraw;
class KRV_CMeshPlaced;
class KRV_CMeshStyle;

// The lap-line entry of the mesh view (0 or 1) set on the draw; answers
// its linetype scale, 10.0 when it has none or the view has no entry.
TEKORALB_EXPORT double setLCLapL(const KRV_CMeshStyle& style, AcGiCommonDraw* draw, const AcDbEntity* entity,
                                 int view);
// The section-view arrow entry set on the draw, scaled to the drawing;
// answers its linetype scale (the unset value when it has none).
TEKORALB_EXPORT double setLCArrow(const KRV_CMeshStyle& style, AcGiCommonDraw* draw, const AcDbEntity* entity);

// The lap between the placed mesh and its neighbour (dir 0: in the width
// direction, 1: in the length direction) written near pt, the text placed
// by the corner of the mesh it belongs to. Without a draw context the text
// is added to the drawing. A given once-flag that is 1 draws nothing; one
// that is 0 writes the field's minimal lap instead and becomes 1.
TEKORALB_EXPORT void drawLapLength(AcGiCommonDraw* draw, const KRV_CMeshPlaced& placed, const AcGePoint3d& pt,
                                   KRV_CNBEnums::CornerPT corner, int dir, int row, int* once);

// The lap text as a text entity in the block of the mesh field, in the
// style, colour and height of the lap-text entry of the mesh view; nothing
// when the drawing lacks that text style.
TEKORALB_EXPORT void addLapLengthText(const KRV_CMeshPlaced& placed, const AcGeVector3d& dir, const AcGePoint3d& pos,
                                      const CString& text, int lapDir);

// The section arrows at both ends of the section line p[0]-p[1].
TEKORALB_EXPORT void drawSVArrows(AcGiCommonDraw* draw, const AcGePoint3d* p, const KRV_CMeshPlaced& placed);
