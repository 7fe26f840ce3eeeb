// Filing of regions: the outline in the DWG fields and the DXF groups.
#include "db/dbregion.h"
#include "partread.h"

#include "entityhelp.h"
#include "dxfhelp.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "regionoutline.h"
#include "stdenthelp.h"

#include <cmath>

namespace {

// Upper limit for a piece count read from a file, shared by the DWG and the DXF reader. It bounds
// their loops when the filed count is damaged.
constexpr Adesk::Int32 kMaxPieces = 10000000;

// Fails both when the groups run out and when another code comes. The error is recorded on the
// filer, which is why callers just return filerStatus() after a false result.
bool expect(AcDbDxfFiler* filer, int code, resbuf& rb)
{
  if (plat::db::dxf::next(filer, rb) && rb.restype == code)
    return true;
  filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", code);
  return false;
}

// The pieces from their starts and bulges: each ends where the next starts.
plat::db::chain::Chain closedChain(const std::vector<AcGePoint2d>& starts, const std::vector<double>& bulges)
{
  plat::db::chain::Chain pieces;
  // Needs as many bulges as starts. The modulo closes the chain: three starts give the pieces 0 to
  // 1, 1 to 2 and 2 to 0, and a single start gives one piece that ends where it begins. This is
  // why filing the starts and bulges is enough.
  for (std::size_t i = 0; i < starts.size(); ++i)
    pieces.push_back({starts[i], starts[(i + 1) % starts.size()], bulges[i]});
  return pieces;
}

// Has to pass before the outline is built: a zero normal has no direction to bring to unit length,
// and one infinite or NaN coordinate would spread into whatever is computed from the pieces.
bool validOutline(const AcGeVector3d& normal, double elevation, const std::vector<AcGePoint2d>& starts,
                  const std::vector<double>& bulges)
{
  if (normal.isZeroLength() || !std::isfinite(elevation) || starts.empty())
    return false;
  for (std::size_t i = 0; i < starts.size(); ++i)
    if (!std::isfinite(starts[i].x) || !std::isfinite(starts[i].y) || !std::isfinite(bulges[i]))
      return false;
  return true;
}

}  // namespace

Acad::ErrorStatus AcDbRegion::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  // The flag tells the reader whether an outline follows at all, so a region without one needs no
  // zero count.
  filer->writeBool(mOutline != nullptr);
  if (mOutline) {
    filer->writeVector3d(mOutline->normal);
    filer->writeDouble(mOutline->elevation);
    filer->writeInt32(static_cast<Adesk::Int32>(mOutline->pieces.size()));
    for (const auto& p : mOutline->pieces) {
      filer->writePoint2d(p.a);
      filer->writeDouble(p.bulge);
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbRegion::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, kCurrentVersion)) != Acad::eOk)
      return es;
    bool has = false;
    filer->readBool(&has);
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    // An object that already holds an outline loses it here and so matches the filed state.
    if (!has) {
      mOutline.reset();
      return Acad::eOk;
    }
    AcGeVector3d normal;
    double elevation = 0.0;
    Adesk::Int32 count = 0;
    filer->readVector3d(&normal);
    filer->readDouble(&elevation);
    filer->readInt32(&count);
    // Checked before the loop relies on count. Zero is refused because a region without an outline
    // is filed through the flag.
    if (filer->filerStatus() != Acad::eOk || count < 1 || count > kMaxPieces) {
      filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
      return Acad::eDwgObjectImproperlyRead;
    }
    std::vector<AcGePoint2d> starts;
    std::vector<double> bulges;
    // The vectors grow with what is read instead of being sized from count, and the first failed
    // read ends the loop. With data for 3 pieces and a count of a million, it stops after the
    // fourth pass.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
      AcGePoint2d p;
      double b = 0.0;
      filer->readPoint2d(&p);
      filer->readDouble(&b);
      starts.push_back(p);
      bulges.push_back(b);
    }
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    if (!validOutline(normal, elevation, starts, bulges))
      return Acad::eDwgObjectImproperlyRead;
    // Built aside and moved in as the last step, so a failure further up leaves the previous
    // mOutline in place.
    auto outline = std::make_unique<Outline>();
    outline->normal = plat::db::ent::unitAlong(normal);
    outline->elevation = elevation;
    outline->pieces = closedChain(starts, bulges);
    mOutline = std::move(outline);
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbRegion::dxfOutFields(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbModelerGeometry");
  filer->writeInt16(static_cast<AcDb::DxfCode>(70), 1);
  // A null region ends after group 70, and dxfInFields knows it by finding no further group.
  if (mOutline) {
    filer->writeVector3d(AcDb::kDxfNormalX, mOutline->normal);
    filer->writeDouble(AcDb::kDxfElevation, mOutline->elevation);
    filer->writeInt32(static_cast<AcDb::DxfCode>(90), static_cast<Adesk::Int32>(mOutline->pieces.size()));
    for (const auto& p : mOutline->pieces) {
      filer->writePoint2d(AcDb::kDxfXCoord, p.a);
      filer->writeDouble(static_cast<AcDb::DxfCode>(42), p.bulge);
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbRegion::dxfInFields(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = plat::db::dxf::subclass(filer, L"AcDbModelerGeometry")) != Acad::eOk)
    return es;
  resbuf rb;
  // The group must be there, but its value is not used. From here the order is fixed: normal,
  // elevation, count, then the pieces.
  if (!expect(filer, 70, rb))
    return filer->filerStatus();
  if (!plat::db::dxf::next(filer, rb)) {
    mOutline.reset();  // a null region
    return filer->filerStatus();
  }
  if (rb.restype != AcDb::kDxfNormalX)
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", 210);
  const AcGeVector3d normal(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  if (!expect(filer, AcDb::kDxfElevation, rb))
    return filer->filerStatus();
  const double elevation = rb.resval.rreal;
  if (!expect(filer, 90, rb))
    return filer->filerStatus();
  const Adesk::Int32 count = rb.resval.rlong;
  if (count < 1 || count > kMaxPieces)
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: count under group code %d out of range", 90);
  std::vector<AcGePoint2d> starts;
  std::vector<double> bulges;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    // Start and bulge must alternate strictly; if a skipped group were tolerated, later bulges
    // would join the wrong starts.
    if (!expect(filer, 10, rb))
      return filer->filerStatus();
    starts.emplace_back(rb.resval.rpoint[0], rb.resval.rpoint[1]);
    if (!expect(filer, 42, rb))
      return filer->filerStatus();
    bulges.push_back(rb.resval.rreal);
  }
  if (!validOutline(normal, elevation, starts, bulges))
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: region outline invalid");
  auto outline = std::make_unique<Outline>();
  // The filed normal may have any non-zero length; it is brought to unit length as in the DWG
  // reader.
  outline->normal = plat::db::ent::unitAlong(normal);
  outline->elevation = elevation;
  outline->pieces = closedChain(starts, bulges);
  mOutline = std::move(outline);
  return filer->filerStatus();
}
