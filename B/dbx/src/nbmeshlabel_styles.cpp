// The text styles and the frame line of mesh label blocks, chosen from the
// mesh style by the kind of text and the mesh view.
#include "krvb_meshlabel.h"

#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CRcBMView.h"
#include "KRV_CStyleSub.h"

#include "krvdrawhelpers.h"

#include <cfloat>

namespace {

constexpr int kNone = -1;

// Entries by mesh view 0 to 4 (4: the block of a bending-shape view).
constexpr int kPos[5] = {0, 8, 15, 30, 22};
constexpr int kMult[5] = {1, 9, 16, 31, kNone};
constexpr int kText[5] = {2, 10, 17, 32, 23};
constexpr int kType[5] = {3, 11, 18, 33, 24};
constexpr int kSize[5] = {4, 12, 19, 34, 25};
constexpr int kLapWidth[5] = {5, 13, 20, kNone, kNone};
constexpr int kLapLength[5] = {6, 14, 20, kNone, kNone};
constexpr int kLayDir[5] = {21, 21, 21, 21, kNone};
constexpr int kFrame[5] = {3, 11, 16, 22, 19};

using Entries = int[5];

// The entries of a kind of label text.
const Entries& entriesOf(MeshLabelText kind)
{
  switch (kind) {
    case MeshLabelText::kSize:
      return kSize;
    case MeshLabelText::kText:
      return kText;
    case MeshLabelText::kType:
      return kType;
    case MeshLabelText::kMult:
      return kMult;
    case MeshLabelText::kPos:
      break;
  }
  return kPos;
}

// Whether `style` has an entry for the mesh view (0 to 4).
bool hasEntry(const KRV_CMeshStyle* style, int meshView, const int (&entries)[5])
{
  return style && meshView >= 0 && meshView <= 4 && entries[meshView] != kNone;
}

// The entry of the mesh view (0 to 4) in `style`, prepared for the draw
// context with the size factor nm.
AcGiTextStyle entryStyle(const KRV_CMeshStyle* style, int meshView, double nm, AcGiCommonDraw* draw,
                         const int (&entries)[5])
{
  if (!hasEntry(style, meshView, entries)) return AcGiTextStyle();
  return style->set_Textstyle(draw, KRV_CMSEnums::TextName(entries[meshView]), nm);
}

// The mesh view of the placed mesh, 4 for a view's block.
int meshViewOf(const KRV_CMeshPlaced* placed) { return placed ? placed->getMeshView() : 4; }

// The entry by the mesh view and size of the placed mesh or of the view,
// from `style` (theirs).
AcGiTextStyle entryStyleOf(const KRV_CMeshStyle* style, const KRV_CMeshPlaced* placed, const KRV_CRcBMView* view,
                           AcGiCommonDraw* draw, const int (&entries)[5])
{
  const double nm = placed ? placed->getNmCorrect() : view ? view->getNmCorrect() : 1.0;
  return entryStyle(style, meshViewOf(placed), nm, draw, entries);
}

AcGiTextStyle textStyle(const KRV_CMeshPlaced* placed, const KRV_CRcBMView* view, AcGiCommonDraw* draw,
                        const int (&entries)[5])
{
  const KRV_CMeshStyle* style = placed ? placed->getMS() : view ? view->getMeshStyle() : nullptr;
  return entryStyleOf(style, placed, view, draw, entries);
}

}  // namespace

AcGiTextStyle meshLabelTextStyle(const KRV_CMeshStyle* style, const KRV_CMeshPlaced* placed,
                                 const KRV_CRcBMView* view, AcGiCommonDraw* draw, MeshLabelText kind)
{
  // The multiplier is a placed mesh's text only.
  return entryStyleOf(style, placed, kind == MeshLabelText::kMult ? nullptr : view, draw, entriesOf(kind));
}

void setMeshLabelTextTraits(const KRV_CMeshStyle* style, const KRV_CMeshPlaced* placed, const KRV_CRcBMView*,
                            AcGiCommonDraw* draw, MeshLabelText kind)
{
  const Entries& entries = entriesOf(kind);
  const int meshView = meshViewOf(placed);
  if (hasEntry(style, meshView, entries)) style->setTextTraits(draw, KRV_CMSEnums::TextName(entries[meshView]));
}

AcGiTextStyle getTSPos(const KRV_CMeshPlaced* placed, const KRV_CRcBMView* view, AcGiCommonDraw* draw)
{
  return textStyle(placed, view, draw, kPos);
}

AcGiTextStyle getTSSize(const KRV_CMeshPlaced* placed, const KRV_CRcBMView* view, AcGiCommonDraw* draw)
{
  return textStyle(placed, view, draw, kSize);
}

AcGiTextStyle getTSText(const KRV_CMeshPlaced* placed, const KRV_CRcBMView* view, AcGiCommonDraw* draw)
{
  return textStyle(placed, view, draw, kText);
}

AcGiTextStyle getTSType(const KRV_CMeshPlaced* placed, const KRV_CRcBMView* view, AcGiCommonDraw* draw)
{
  return textStyle(placed, view, draw, kType);
}

AcGiTextStyle getTSMult(const KRV_CMeshPlaced* placed, AcGiCommonDraw* draw)
{
  return textStyle(placed, nullptr, draw, kMult);
}

AcGiTextStyle getTSLayDir(const KRV_CMeshPlaced* placed, AcGiCommonDraw* draw)
{
  return textStyle(placed, nullptr, draw, kLayDir);
}

AcGiTextStyle getTSLapL(const KRV_CMeshPlaced* placed, AcGiCommonDraw* draw, int flag)
{
  return textStyle(placed, nullptr, draw, flag ? kLapLength : kLapWidth);
}

void setLCFrame(const KRV_CMeshStyle& style, AcGiCommonDraw* draw, const AcDbEntity* entity, int view)
{
  if (view < 0 || view > 4) return;
  style.set_MeshLine(draw, entity, KRV_CMSEnums::LineName(kFrame[view]), 1);
}

bool isHiddenTextStyle(const AcGiTextStyle& style) { return krv::reinf::EQUAL(style.textSize(), FLT_MAX, 0.1); }

void arrangeTextVectors(AcGiCommonDraw* draw, AcGeVector3d& normal, AcGeVector3d& dir)
{
  bool flipNormal = false;
  bool flipDir = false;
  krv_arrangeTextDir(normal, dir, draw, flipNormal, flipDir);
  if (flipNormal) normal.negate();
  if (flipDir) dir.negate();
}
