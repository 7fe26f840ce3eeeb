// The bars of a placed mesh from the list-mesh model of its mesh type.
#include "KRV_CMeshPlaced.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CBMListenMatte.h"
#include "KRV_CDrawingMesh.h"
#include "KRV_CImage.h"
#include "KRV_CMesh.h"
#include "KRV_CPtsDiam.h"

#include "ge/gemat3d.h"

void KRV_CMeshPlaced::getEndPointsLima(std::list<KRV_CPtsDiam>& bars, KRV_CDrawingMesh* drawingMesh, int mode) const
{
  const KRV_CAcMeshField* const field = getMeshField();
  const KRV_CMesh* const mesh = getMesh();
  if (!field || !mesh) return;
  // An unset real size is that of the field, as for the corners.
  const double length = m_RealLength < 0.0 ? field->getLength() : m_RealLength;
  const double width = m_RealWidth < 0.0 ? field->getWidth() : m_RealWidth;
  const double c = field->getNmCorrect();

  MATTEN record;
  record.m_Name = mesh->getType();
  record.m_Text = mesh->getMaterial();
  record.m_LengthQ = c * width;
  record.m_LengthL = c * length;
  KRV_CBMListenMatte model(record, c);

  double xLimit = field->getWidth();
  double yLimit = field->getLength();
  if (drawingMesh) drawingMesh->getMaxBarLengths(xLimit, yLimit);
  std::list<KRV_CElemDiam> elements;
  {
    KRV_CImage image(&elements);
    model.Draw(image, mode, xLimit, yLimit);
  }

  // Only the bars of a standard mesh are scaled by the correction; those
  // of any other mesh stay at their true size, in the drawing mesh (which
  // scales them when it draws them) and in the list alike.
  const AcGeMatrix3d toDrawing = AcGeMatrix3d::translation(getInsertPt() - AcGePoint3d::kOrigin) *
                                 AcGeMatrix3d::rotation(field->getAngle(), field->normal());
  const bool standard = mesh->kindOfMesh() == KRV_MeshInfo::kStandardMesh;
  const double own = standard ? c : 1.0;
  for (const KRV_CElemDiam& element : elements) {
    const double* const sp = element.m_Elem.lin.sp;
    const double* const ep = element.m_Elem.lin.ep;
    KRV_CPtsDiam bar;
    bar.m_start.set(sp[0] * own, (length - sp[1]) * own, sp[2] * own);
    bar.m_end.set(ep[0] * own, (length - ep[1]) * own, ep[2] * own);
    bar.m_diameter = element.m_Diam;
    bar.m_doubleBar = element.m_Kind;
    if (drawingMesh) drawingMesh->addBar(bar);
    bar.m_start.transformBy(toDrawing);
    bar.m_end.transformBy(toDrawing);
    if (!standard || bar.m_diameter > 0.0) bars.push_back(bar);
  }
}
