// Header variables of a drawing kept in memory only: the paper-space user
// coordinate system, the current dimension-line colour, whether all
// annotative objects are shown (drawing and layouts), and the block that
// attaches the drawing as an external reference.
#include "db/dbdatabase.h"
#include "db/dblayout.h"
#include "dbimpl.h"
#include "entityhelp.h"

void AcDbDatabase::setXrefBlockId(AcDbObjectId id) { mImpl->xrefBlock = id; }

AcGePoint3d AcDbDatabase::pucsorg() const { return mImpl->pucsorg; }
AcGeVector3d AcDbDatabase::pucsxdir() const { return mImpl->pucsxdir; }
AcGeVector3d AcDbDatabase::pucsydir() const { return mImpl->pucsydir; }

Acad::ErrorStatus AcDbDatabase::setPucs(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                        const AcGeVector3d& yAxis)
{
  if (xAxis.isZeroLength() || yAxis.isZeroLength() || !xAxis.isPerpendicularTo(yAxis))
    return Acad::eInvalidInput;
  mImpl->pucsorg = origin;
  mImpl->pucsxdir = plat::db::ent::unitAlong(xAxis);
  mImpl->pucsydir = plat::db::ent::unitAlong(yAxis);
  return Acad::eOk;
}

AcCmColor AcDbDatabase::dimclrd() const { return mImpl->dimclrd; }

Acad::ErrorStatus AcDbDatabase::setDimclrd(const AcCmColor& color)
{
  mImpl->dimclrd = color;
  return Acad::eOk;
}

bool AcDbDatabase::annoAllVisible() const { return mImpl->annoAllVisible; }

Acad::ErrorStatus AcDbDatabase::setAnnoAllVisible(bool allVisible)
{
  mImpl->annoAllVisible = allVisible;
  return Acad::eOk;
}

void AcDbLayout::setAnnoAllVisible(bool allVisible)
{
  assertWriteEnabled();
  mAnnoAllVisible = allVisible;
}
