/*
 * Writes and reads the fields of two kinds of table record, those of applications and those of
 * views, in DXF and, for views, in DWG as well. Both DXF forms open with the same head of marker,
 * name and flags, which one pair of helpers writes and reads. The view's own groups follow it, and
 * its reader takes them in any order. In DWG there are no group codes, so there the order of the
 * calls is the format.
 */
#include "db/dbsymtb.h"
#include "partread.h"
#include "dxfhelp.h"
#include "filer/dwgfiler.h"
#include "ge/gepnt2d.h"

// The records of the application (APPID) and view (VIEW) tables: the
// fields of each in both filers.

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbRegAppTableRecord)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbViewTableRecord)

using plat::db::dxf::next;
using plat::db::dxf::subclass;
using plat::db::dxf::text;

namespace {

// The marker, name (2) and flags (70) that open a record's own groups.
Acad::ErrorStatus writeRecordHead(AcDbDxfFiler* filer, const ACHAR* marker, const ACHAR* name, Adesk::Int16 flags)
{
  // The marker must lead, since readRecordHead asks for it before anything else.
  filer->writeString(AcDb::kDxfSubclass, marker);
  filer->writeString(AcDb::kDxfSymbolTableName, name);
  filer->writeInt16(AcDb::kDxfInt16, flags);
  return filer->filerStatus();
}

// Reads the marker, then the name and the flags where they come; the name
// goes to setName, the flags to flags.
template <typename SetName>
Acad::ErrorStatus readRecordHead(AcDbDxfFiler* filer, const ACHAR* marker, SetName setName, Adesk::Int16& flags)
{
  // A missing marker is an error, a missing name or flags group is not: what does not come leaves
  // the name or the caller's flags as they were.
  Acad::ErrorStatus es = subclass(filer, marker);
  if (es != Acad::eOk)
    return es;
  resbuf rb;
  // Takes two groups at most, in either order. Given 70 and then 40, it keeps the flags, pushes
  // the 40 back for the caller and stops.
  for (int i = 0; i < 2 && next(filer, rb); ++i) {
    if (rb.restype == AcDb::kDxfSymbolTableName && text(rb).size() > 0) {
      setName(text(rb));
    } else if (rb.restype == AcDb::kDxfInt16) {
      flags = static_cast<Adesk::Int16>(rb.resval.rint);
    } else {
      filer->pushBackItem();
      break;
    }
  }
  return Acad::eOk;
}

}  // namespace

// Applications.

AcDbRegAppTableRecord::AcDbRegAppTableRecord() = default;
AcDbRegAppTableRecord::~AcDbRegAppTableRecord() = default;

Acad::ErrorStatus AcDbRegAppTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // An application has no fields beyond its name, so the head is the whole record and its flags
  // are 0.
  return writeRecordHead(filer, L"AcDbRegAppTableRecord", getName(), 0);
}

Acad::ErrorStatus AcDbRegAppTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  Adesk::Int16 flags = 0;
  // The name goes through setFiledName, which checks no duplicates and still keeps the table's
  // index in step. The flags are read to get past them and then dropped.
  es = readRecordHead(filer, L"AcDbRegAppTableRecord", [this](const std::wstring& name) { setFiledName(name.c_str()); },
                      flags);
  return es != Acad::eOk ? es : filer->filerStatus();
}

// Views.

AcDbViewTableRecord::AcDbViewTableRecord() = default;
AcDbViewTableRecord::~AcDbViewTableRecord() = default;

double AcDbViewTableRecord::frontClipDistance() const { return mFrontClip; }
void AcDbViewTableRecord::setFrontClipDistance(double distance)
{
  assertWriteEnabled();
  mFrontClip = distance;
}
double AcDbViewTableRecord::backClipDistance() const { return mBackClip; }
void AcDbViewTableRecord::setBackClipDistance(double distance)
{
  assertWriteEnabled();
  mBackClip = distance;
}
bool AcDbViewTableRecord::isPaperspaceView() const { return mPaperspace; }
void AcDbViewTableRecord::setIsPaperspaceView(bool paper)
{
  assertWriteEnabled();
  mPaperspace = paper;
}

Acad::ErrorStatus AcDbViewTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
  // The inherited view fields come first, then these four in the order dwgOutFields writes them.
  // Their results are not looked at one by one; filerStatus() answers for all.
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbAbstractViewTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    filer->readDouble(&mFrontClip);
    filer->readDouble(&mBackClip);
    filer->readInt16(&mViewMode);
    filer->readBool(&mPaperspace);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus AcDbViewTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbAbstractViewTableRecord::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // Changing this order or a type means changing dwgInFields alike, as nothing in the stream names
  // the fields.
  filer->writeDouble(mFrontClip);
  filer->writeDouble(mBackClip);
  filer->writeInt16(mViewMode);
  filer->writeBool(mPaperspace);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbViewTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
  // Calls the symbol table record's part and not that of AcDbAbstractViewTableRecord, whose fields
  // (height, center, target and so on) are written below, under this record's own marker.
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
  // The second half runs when the first went well, so es holds the earliest failure. Bit 1 of the
  // flags marks a paper space view.
  if (es != Acad::eOk ||
      (es = writeRecordHead(filer, L"AcDbViewTableRecord", getName(), mPaperspace ? 1 : 0)) != Acad::eOk)
    return es;
  filer->writeDouble(static_cast<AcDb::DxfCode>(40), mHeight);
  filer->writePoint2d(static_cast<AcDb::DxfCode>(10), mCenter);
  filer->writeDouble(static_cast<AcDb::DxfCode>(41), mWidth);
  filer->writeVector3d(static_cast<AcDb::DxfCode>(11), mViewDirection);
  filer->writePoint3d(static_cast<AcDb::DxfCode>(12), mTarget);
  filer->writeDouble(static_cast<AcDb::DxfCode>(42), mLensLength);
  filer->writeDouble(static_cast<AcDb::DxfCode>(43), mFrontClip);
  filer->writeDouble(static_cast<AcDb::DxfCode>(44), mBackClip);
  filer->writeDouble(static_cast<AcDb::DxfCode>(50), mViewTwist);
  filer->writeInt16(static_cast<AcDb::DxfCode>(71), mViewMode);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbViewTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
  // Skips the abstract view class just as dxfOutFields does; the inherited fields are set in the
  // switch below.
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  Adesk::Int16 flags = 0;
  es = readRecordHead(filer, L"AcDbViewTableRecord", [this](const std::wstring& name) { setFiledName(name.c_str()); },
                      flags);
  if (es != Acad::eOk)
    return es;
  // Just the lowest bit counts: flags of 65 still give a paper space view, 64 does not.
  mPaperspace = (flags & 1) != 0;
  resbuf rb;
  // A group that does not come leaves its member as it was.
  while (next(filer, rb)) {
    // Points into rb, which next() fills anew each time round, so it is taken again for every
    // group and means something for the point codes alone.
    const double* p = rb.resval.rpoint;
    // The continue in each case goes on with the while loop, so the test below the switch sees
    // just the codes not handled here.
    switch (rb.restype) {
    case 10: mCenter.set(p[0], p[1]); continue;
    case 11: mViewDirection.set(p[0], p[1], p[2]); continue;
    case 12: mTarget.set(p[0], p[1], p[2]); continue;
    case 40: mHeight = rb.resval.rreal; continue;
    case 41: mWidth = rb.resval.rreal; continue;
    case 42: mLensLength = rb.resval.rreal; continue;
    case 43: mFrontClip = rb.resval.rreal; continue;
    case 44: mBackClip = rb.resval.rreal; continue;
    case 50: mViewTwist = rb.resval.rreal; continue;
    case 71: mViewMode = static_cast<Adesk::Int16>(rb.resval.rint); continue;
    default: break;
    }
    // Groups this platform keeps nothing of (render mode, UCS, background
    // and the like) are passed over; a marker ends the fields.
    if (rb.restype != AcDb::kDxfSubclass && rb.restype != 102)
      continue;
    // Given back so that whoever reads next finds the marker or the 102 group in its place.
    filer->pushBackItem();
    break;
  }
  // Comes after the loop because the groups may stand in any order: by now the fields they set are
  // all in place.
  keepFiniteView();
  return filer->filerStatus();
}
