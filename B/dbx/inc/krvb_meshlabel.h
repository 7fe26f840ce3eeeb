#pragma once
// The label block of a placed mesh or of a bending-shape view of a
// stirrup-mesh barmark: the position label in its frame, the type, size,
// free, multiplier and stirrup-bend texts around it and, in the
// mesh-position view, the leaders to the mesh positions. The text styles
// and the frame line come from the mesh style by the kind of text and the
// mesh view (4 for a bending-shape view).
#include "tekoralb_export.h"

#include "KRV_CMSEnums.h"
#include "KRV_CNBEnums.h"

#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "gi/gitextstyle.h"
#include "win/cstring.h"

class AcDbEntity;
class AcDbPolyline;
class AcGiCommonDraw;
class KRV_CMeshPlaced;
class KRV_CMeshStyle;
class KRV_CRcBMView;
class KRV_CTextBlockVecs;

// The text style of a kind of label text, prepared for the draw context by
// the mesh style of the placed mesh (or, without one, of the view); a
// default style where the style or the entry for the mesh view is missing.
TEKORALB_EXPORT AcGiTextStyle getTSPos(const KRV_CMeshPlaced* placed, const KRV_CRcBMView* view, AcGiCommonDraw* draw);
TEKORALB_EXPORT AcGiTextStyle getTSSize(const KRV_CMeshPlaced* placed, const KRV_CRcBMView* view,
                                        AcGiCommonDraw* draw);
TEKORALB_EXPORT AcGiTextStyle getTSText(const KRV_CMeshPlaced* placed, const KRV_CRcBMView* view,
                                        AcGiCommonDraw* draw);
TEKORALB_EXPORT AcGiTextStyle getTSType(const KRV_CMeshPlaced* placed, const KRV_CRcBMView* view,
                                        AcGiCommonDraw* draw);
TEKORALB_EXPORT AcGiTextStyle getTSMult(const KRV_CMeshPlaced* placed, AcGiCommonDraw* draw);
TEKORALB_EXPORT AcGiTextStyle getTSLayDir(const KRV_CMeshPlaced* placed, AcGiCommonDraw* draw);
// flag 0: lap in the width direction, 1: in the length direction.
TEKORALB_EXPORT AcGiTextStyle getTSLapL(const KRV_CMeshPlaced* placed, AcGiCommonDraw* draw, int flag);
// The kinds of label text a block draws with meshLabelTextStyle.
enum class MeshLabelText { kPos, kSize, kText, kType, kMult };
// As getTSPos and the others above, with `style` the mesh style of the
// placed mesh (or of the view) opened already.
TEKORALB_EXPORT AcGiTextStyle meshLabelTextStyle(const KRV_CMeshStyle* style, const KRV_CMeshPlaced* placed,
                                                 const KRV_CRcBMView* view, AcGiCommonDraw* draw, MeshLabelText kind);
// The text colour and lineweight meshLabelTextStyle sets on the draw, alone.
TEKORALB_EXPORT void setMeshLabelTextTraits(const KRV_CMeshStyle* style, const KRV_CMeshPlaced* placed,
                                            const KRV_CRcBMView* view, AcGiCommonDraw* draw, MeshLabelText kind);
// The line entry of label frames for the mesh view (4: a view's block).
TEKORALB_EXPORT void setLCFrame(const KRV_CMeshStyle& style, AcGiCommonDraw* draw, const AcDbEntity* entity,
                                int view);

// A switched-off text: its size is the largest float.
TEKORALB_EXPORT bool isHiddenTextStyle(const AcGiTextStyle& style);

// Negates normal and dir where the view needs it for a readable text.
TEKORALB_EXPORT void arrangeTextVectors(AcGiCommonDraw* draw, AcGeVector3d& normal, AcGeVector3d& dir);

// Draws the whole block of the placed mesh (or, when it is null, of the
// view) at insPt: dir is the text direction before `angle` turns it about
// the block normal of `vecs`; count the number the type text shows (a
// negative count also asks for the lap length); flag selects the mirrored
// readability test. With outPts (six points) the placed texts report their
// points there instead of being drawn. vecs learns which texts were placed.
TEKORALB_EXPORT void drawMeshBlock(AcGiCommonDraw* draw, AcGeVector3d dir, const AcGePoint3d& insPt,
                                   const KRV_CMeshPlaced* placed, const KRV_CRcBMView* view, double count,
                                   KRV_CNBEnums::MBView mbView, double angle, KRV_CTextBlockVecs& vecs,
                                   AcGePoint3d* outPts, int flag);

// The middle point of the block; fills the block size A, the margin, the
// label extents B, the block system m and the readable text direction.
TEKORALB_EXPORT AcGePoint3d getPtMiddle(const KRV_CMeshPlaced* placed, const KRV_CRcBMView* view,
                                        AcGePoint2d& blockSize, double& margin, AcGePoint2d& labelExt,
                                        AcGeMatrix3d& m, const AcGePoint3d& insPt, int hidden, AcGeVector3d& dirOut,
                                        const AcGeVector3d& dir, const CString& label, AcGiCommonDraw* draw,
                                        const AcGeVector3d& normal);

// Width and length the size text shows.
TEKORALB_EXPORT void getSize(const AcGiCommonDraw* draw, const KRV_CMeshPlaced* placed, const KRV_CRcBMView* view,
                             double& width, double& length);

// The frame of the given form about `mid` (size of the label, margin, block
// system m); answers its half sizes (x, y). Any other form leaves the
// polyline as it is and answers (0, 0).
TEKORALB_EXPORT AcGePoint3d calcFrame(const AcGeVector3d& normal, const AcGePoint3d& mid, const AcGePoint2d& size,
                                      double margin, const AcGeMatrix3d& m, const KRV_CMSEnums::FrameForm& form,
                                      AcDbPolyline& frame);
