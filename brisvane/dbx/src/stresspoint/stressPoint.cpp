// The stress point: members, the program's record, and its DWG and DXF
// records. The host part is the point's own, so that a point reopens at its
// position.
#include "KRV_YqxstressPoint.h"

#include "KRV_YqxCommon.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "rx/rxregsvc.h"

#include <cmath>
#include <cstring>
#include <cwchar>

// Keeps a point together with a program record, stages, flags and a reference id, and moves it in
// and out of DWG and DXF. Both readers first gather the point's geometry in a PointPart, test it,
// and only then apply it through takePointPart, so a refused geometry does not stay in the point.
// In DWG the record and the other filed members follow the geometry in a fixed order; the DXF
// functions handle the entity and the point's geometry alone.
ACRX_DXF_DEFINE_MEMBERS(KRV_YqxstressPoint, AcDbPoint, 31, 81, 0, KRV_YQX_STRESS_POINT, KRV_OE_LOADER_201)

KRV_YqxstressPoint_2ARX* KRV_YqxstressPoint::ms_pProtExt = nullptr;

namespace {

// Size in bytes of the record that addBlob builds; the same 100 is written into the record's first
// field.
constexpr std::size_t kRecordSize = 100;


// The point's part as a reader takes it: through the point's setters. A
// value they refuse refuses the record, whichever format it was read from,
// so that the record is kept as it was read rather than read as another
// point: a thickness or rotation that is not finite here (a drawing's
// reading refuses a position or normal that is not finite at its read).
struct PointPart {
  AcGePoint3d position;
  double thickness;
  AcGeVector3d normal;
  double rotation;

  // Looks at the two plain numbers only; the position and the normal are not tested here.
  bool finite() const { return std::isfinite(thickness) && std::isfinite(rotation); }
};

constexpr const wchar_t* kNotFinite = L"\nError: the stress point's thickness or rotation is not finite";

// The values follow the order in which PointPart declares its members, because the braces fill
// them by position.
PointPart pointPartOf(const AcDbPoint& point)
{
  return {point.position(), point.thickness(), point.normal(), point.ecsRotation()};
}

void takePointPart(AcDbPoint& point, const PointPart& part)
{
  point.setPosition(part.position);
  point.setThickness(part.thickness);
  // The normal is brought to unit length, so (0, 0, 2) is set as (0, 0, 1). One of zero length has
  // no direction and is skipped, which leaves the point's present normal in force.
  if (!part.normal.isZeroLength()) point.setNormal(part.normal.normal());
  point.setEcsRotation(part.rotation);
}
}  // namespace

KRV_YqxstressPoint::KRV_YqxstressPoint() : krv::elem::ElementBase(static_cast<AcDbObject&>(*this)) {}

// The index arrives as a long and is kept in 32 bits. Members not named in the other constructor's
// list keep the defaults of their declarations.
KRV_YqxstressPoint::KRV_YqxstressPoint(krv::Blob& blob, const AcGePoint3d& position, AcDbObjectId referenceId,
                                       int stageBirth, int stageDeath, long subElemIndex, bool generated,
                                       bool hidden)
    : krv::elem::ElementBase(static_cast<AcDbObject&>(*this)),
      m_subElemIndex(static_cast<Adesk::Int32>(subElemIndex)),
      m_stageBirth(stageBirth),
      m_stageDeath(stageDeath),
      m_generated(generated),
      m_hidden(hidden),
      m_referenceId(referenceId)
{
  setPosition(position);
  assertWriteEnabled();
  m_yqxBlob = blob;
}

KRV_YqxstressPoint::KRV_YqxstressPoint(const AcGePoint3d& position, AcDbObjectId referenceId, long subElemIndex)
    : krv::elem::ElementBase(static_cast<AcDbObject&>(*this)),
      m_subElemIndex(static_cast<Adesk::Int32>(subElemIndex)),
      m_referenceId(referenceId)
{
  setPosition(position);
}

KRV_YqxstressPoint::~KRV_YqxstressPoint() = default;

bool KRV_YqxstressPoint::IsItStresspoint() const
{
  assertReadEnabled();
  // The number occupies bytes 4 to 7, so a record under eight bytes cannot hold it and counts as
  // no stress point.
  if (!m_yqxBlob.data || m_yqxBlob.len < 8) return false;
  Adesk::Int32 number = 0;
  std::memcpy(&number, m_yqxBlob.data + 4, sizeof number);
  return number != 0;
}

void KRV_YqxstressPoint::addBlob()
{
  assertWriteEnabled();
  krv::Blob record;
  record.allocate(kRecordSize);
  // Must stay a 64-bit value, as it fills bytes 0 to 7. On a little-endian machine the 100 lies in
  // the lower half and bytes 4 to 7 are zero, so IsItStresspoint answers false for a record fresh
  // from here.
  const Adesk::Int64 size = 100;
  std::memcpy(record.data, &size, sizeof size);
  const AcGePoint3d p = position();
  // The record holds x and y in single precision, at bytes 16 to 19 and 20 to 23; z is not stored
  // in it. A later move of the point does not update these copies.
  const float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
  std::memcpy(record.data + 16, &x, sizeof x);
  std::memcpy(record.data + 20, &y, sizeof y);
  // The new record is built completely before it replaces the old one, so a failed allocation that
  // throws leaves the old one in place.
  m_yqxBlob = std::move(record);
}

void KRV_YqxstressPoint::getStresssPointTitle(CString& title) const
{
  krv::yqx::recordTitle(m_yqxBlob, title);
}

bool KRV_YqxstressPoint::getIsItGenerated() const
{
  assertReadEnabled();
  return m_generated;
}

void KRV_YqxstressPoint::setIsItGenerated(bool generated)
{
  assertWriteEnabled();
  m_generated = generated;
}

krv::Blob KRV_YqxstressPoint::getBlob() const
{
  assertReadEnabled();
  return m_yqxBlob;
}

void KRV_YqxstressPoint::setBlob(krv::Blob& blob)
{
  assertWriteEnabled();
  if (&blob != &m_yqxBlob) m_yqxBlob = blob;
}

void KRV_YqxstressPoint::setSubElemIndex(int index)
{
  assertWriteEnabled();
  m_subElemIndex = index;
}

long KRV_YqxstressPoint::getConstructionStageBirth() const
{
  assertReadEnabled();
  return m_stageBirth;
}

long KRV_YqxstressPoint::getConstructionStageDeath() const
{
  assertReadEnabled();
  return m_stageDeath;
}

void KRV_YqxstressPoint::setConstructionStageBirth(const int& stage)
{
  assertWriteEnabled();
  m_stageBirth = stage;
}

void KRV_YqxstressPoint::setConstructionStageDeath(const int& stage)
{
  assertWriteEnabled();
  m_stageDeath = stage;
}

void KRV_YqxstressPoint::acdb_assertWriteEnabled() { assertWriteEnabled(); }
void KRV_YqxstressPoint::acdb_assertReadEnabled() const { assertReadEnabled(); }
AcRxClass* KRV_YqxstressPoint::acdb_isA() const { return isA(); }
int KRV_YqxstressPoint::acdb_isNewObject() const { return isNewObject() ? 1 : 0; }
AcDbObjectId KRV_YqxstressPoint::acdb_id() const { return objectId(); }

void KRV_YqxstressPoint::onPostClone()
{
  assertWriteEnabled();
  if (KRV_YqxDbxArxProtExt* bridge = KRV_YqxDbxArxProtExt::getProtExt()) bridge->postCloneStressPoint(this);
}

Acad::ErrorStatus KRV_YqxstressPoint::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  return krv::yqx::fileRecord([&] {
    // The point's own geometry goes first because dwgInFields reads and checks it before it turns
    // to the record.
    KRV_YQX_STOP(AcDbPoint::dwgOutFields(filer));
    krv::yqx::writeBlockOrStop(m_yqxBlob, filer, __FILE__, __LINE__);
    KRV_YQX_STOP(filer->writeInt32(m_subElemIndex));
    KRV_YQX_STOP(filer->writeInt32(m_stageBirth));
    KRV_YQX_STOP(filer->writeInt32(m_stageDeath));
    KRV_YQX_STOP(filer->writeBool(m_generated));
    KRV_YQX_STOP(filer->writeBool(m_hidden));
    KRV_YQX_STOP(filer->writeInt32(krv::yqx::kEndMarker));
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_YqxstressPoint::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  // Remembered because the base class reads straight into this object, and its values can be
  // tested only after they have replaced the old ones.
  const PointPart before = pointPartOf(*this);
  const Acad::ErrorStatus es = AcDbPoint::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  const PointPart read = pointPartOf(*this);
  // Puts the old geometry back before the test. If the thickness read is not a number, the point
  // keeps its old geometry and the filer carries eDwgObjectImproperlyRead; otherwise the values
  // read are applied just below.
  takePointPart(*this, before);
  if (!read.finite()) {
    filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return filer->filerStatus();
  }
  takePointPart(*this, read);
  return krv::yqx::fileRecord([&] {
    m_yqxBlob.clear();
    krv::yqx::readBlockOrStop(m_yqxBlob, filer, __FILE__, __LINE__);
    KRV_YQX_STOP(filer->readInt32(&m_subElemIndex));
    KRV_YQX_STOP(filer->readInt32(&m_stageBirth));
    KRV_YQX_STOP(filer->readInt32(&m_stageDeath));
    // The two flags are read with reporting checks, unlike the integers around them: a failure
    // here does not end the read by itself.
    KRV_YQX_REPORT(filer->readBool(&m_generated));
    KRV_YQX_REPORT(filer->readBool(&m_hidden));
    Adesk::Int32 marker = 0;
    KRV_YQX_STOP(filer->readInt32(&marker));
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_YqxstressPoint::dxfOutFields(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  // The base class's result is not used directly; the filer keeps the status, and that is
  // returned.
  AcDbPoint::dxfOutFields(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_YqxstressPoint::dxfInFields(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  // Calls the entity's reader, not the point's, so that the point's groups remain in the filer for
  // the loop below, where they are gathered and tested before use.
  AcDbEntity::dxfInFields(filer);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  // The point's part, when its subclass marker follows (files written
  // without it hold the host entity's part alone).
  auto next = [filer](resbuf& rb) {
    return !filer->atEndOfObject() && !filer->atExtendedData() && filer->readResBuf(&rb) == Acad::eOk;
  };
  resbuf rb;
  if (!next(rb)) return filer->filerStatus();
  const bool pointPart = rb.restype == AcDb::kDxfSubclass && rb.resval.rstring &&
                         std::wcscmp(rb.resval.rstring, L"AcDbPoint") == 0;
  if (!pointPart) {
    // The item belongs to someone else, so it is returned to the filer for the next reader, and
    // the point keeps its geometry.
    filer->pushBackItem();
    return filer->filerStatus();
  }
  // Starts from the present values, so a group absent from the file leaves its value unchanged.
  // Groups not named in the loop are passed over.
  PointPart read = pointPartOf(*this);
  while (next(rb)) {
    if (rb.restype == AcDb::kDxfXCoord)
      read.position.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    else if (rb.restype == AcDb::kDxfThickness)
      read.thickness = rb.resval.rreal;
    else if (rb.restype == AcDb::kDxfNormalX)
      read.normal.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    else if (rb.restype == AcDb::kDxfAngle)
      read.rotation = rb.resval.rreal;
    else if (rb.restype == AcDb::kDxfSubclass) {
      // Another subclass begins here; its marker goes back so that its own reader finds it.
      filer->pushBackItem();
      break;
    }
  }
  // The loop also ends on a read error, so the status is checked before anything gathered is
  // applied to the point.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (!read.finite()) return filer->setError(Acad::eDxfReadFailed, L"%ls", kNotFinite);
  takePointPart(*this, read);
  return Acad::eOk;
}
