// The standard cross section: its rows and stress points, element lookups,
// destruction, and its DWG record (the DXF record carries only a marker).
#include "KRV_CV164StCrSect.h"
#include "krvv_filing.h"

// Holds a cross section as rows of owned elements plus named stress points, and carries all of it
// through a DWG record. The elements are raw pointers in m_rows; deleteElements frees them and is
// called by both the destructor and dwgInFields. The DWG writer and reader walk the same items in
// the same order, and each element files its own block in between, being handed the section's
// record version on reading. The lookups return pointers into the rows, valid until the elements
// are deleted.
ACRX_DXF_DEFINE_MEMBERS(KRV_CV164StCrSect, AcDbObject, 31, 81, 0, KRV_V_STANDARDCROSSSECTION, TEKORALV_DBX)

KRV_CV164StCrSect_PE_Impl* KRV_CV164StCrSect::ms_pProtExt = nullptr;

namespace {
constexpr const char* kSrc = "v/DBX/src/krvv164stcs_dbx";
constexpr const wchar_t* kSubclass = L"KRV_CV164StCrSect";
}  // namespace

KRV_CV164StCrSect::KRV_CV164StCrSect() = default;

KRV_CV164StCrSect::~KRV_CV164StCrSect() { deleteElements(); }

void KRV_CV164StCrSect::deleteElements()
{
  // The rows own their elements, so each one is deleted before its row goes. With m_rows cleared
  // at the end, a second call finds nothing to free, which lets dwgInFields call this on a section
  // that is new or already filled.
  for (ElemRow& row : m_rows)
    for (KRV_CV164StCrSectElem*& elem : row) {
      delete elem;
      elem = nullptr;
    }
  m_rows.clear();
}

void KRV_CV164StCrSect::setBoolHektoOption(int option)
{
  assertWriteEnabled();
  m_hekto = option;
}

void KRV_CV164StCrSect::setilLeeding0(int option)
{
  assertWriteEnabled();
  m_leading0 = option;
}

// The row must exist, since only the index is tested: in a row of 3 elements, index 2 gives the
// last one, while -1 and 3 give null. The element stays the section's property.
KRV_CV164StCrSectElem* KRV_CV164StCrSect::getStCrSectElemPointerByIndexC(int row, int index) const
{
  const ElemRow& elems = m_rows[static_cast<size_t>(row)];
  if (index < 0 || static_cast<size_t>(index) >= elems.size()) return nullptr;
  return elems[static_cast<size_t>(index)];
}

// Searches row by row and stops at the first match, so with equal names the earlier element wins.
// Returns 1 with out set, or 0 with out left as the caller had it.
int KRV_CV164StCrSect::getStCrSectElemPointerByName(const CString& name, KRV_CV164StCrSectElem*& out)
{
  for (ElemRow& row : m_rows)
    for (KRV_CV164StCrSectElem* elem : row) {
      if (!elem) continue;
      const STCSPointNumber& number = elem->getPointNumberObject();
      // Either form of the name will do: the complete one built from the polyline and element
      // number, such as 0/001, or the external one stored with the point number.
      if (name == number.getCompleteElemNameAsCString() || name == number.getExternalElemNameAsCString()) {
        out = elem;
        return 1;
      }
    }
  return 0;
}

// Any change to the items or their order here needs the same change in dwgInFields and a new
// record version, because the items carry no names and are told apart by position alone.
Acad::ErrorStatus KRV_CV164StCrSect::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    krv::alv::check(AcDbObject::dwgOutFields(filer), kSrc, __LINE__);
    // The version comes ahead of the section's own data so that a reader can decide how to take
    // everything after it, the nested element blocks included.
    krv::alv::check(filer->writeInt32(krv::alv::kRecordVersion), kSrc, __LINE__);
    krv::alv::check(filer->writeString(m_name.GetString()), kSrc, __LINE__);
    krv::alv::check(filer->writeDouble(m_querDefLinks), kSrc, __LINE__);
    krv::alv::check(filer->writeDouble(m_querDefRechts), kSrc, __LINE__);
    for (const AcGePoint3d* p : {&m_insert, &m_maxAnim, &m_minAnim, &m_maxStrAnim, &m_minStrAnim})
      krv::alv::check(filer->writePoint3d(*p), kSrc, __LINE__);
    krv::alv::check(filer->writeInt32(static_cast<Adesk::Int32>(m_rows.size())), kSrc, __LINE__);
    // Rows are filed as a count followed by that many elements, so an empty row is kept as a 0 and
    // row indices survive the round trip.
    for (const ElemRow& row : m_rows) {
      krv::alv::check(filer->writeInt32(static_cast<Adesk::Int32>(row.size())), kSrc, __LINE__);
      for (const KRV_CV164StCrSectElem* elem : row) {
        krv::alv::check(filer->writeInt32(krv::alv::kMarker), kSrc, __LINE__);
        elem->dwgOutFields(filer);
      }
    }
    krv::alv::check(filer->writeInt32(static_cast<Adesk::Int32>(m_stressPoints.size())), kSrc, __LINE__);
    for (const auto& point : m_stressPoints) {
      filer->writeString(point.first.GetString());
      filer->writePoint2d(point.second);
    }
    m_reservedChunk.dwgOutFields(filer);
    krv::alv::check(filer->writeBoolean(m_hekto), kSrc, __LINE__);
    krv::alv::check(filer->writeInt32(krv::alv::kMarker), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CV164StCrSect::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = AcDbObject::dwgInFields(filer);
    krv::alv::check(base, kSrc, __LINE__);
    // Nothing of the section has been changed yet at this point, so a failure of the base record
    // leaves the old contents in place.
    if (base != Acad::eOk) return base;
    Adesk::Int32 version = 0;
    krv::alv::check(filer->readInt32(&version), kSrc, __LINE__);
    // A record newer than kRecordVersion is refused here, before any member is overwritten; older
    // ones go on and are told apart by the version tests below.
    if (!krv::alv::acceptVersion(version)) return Acad::eMakeMeProxy;
    m_name = krv::alv::readString(filer, kSrc, __LINE__);
    krv::alv::check(filer->readDouble(&m_querDefLinks), kSrc, __LINE__);
    krv::alv::check(filer->readDouble(&m_querDefRechts), kSrc, __LINE__);
    for (AcGePoint3d* p : {&m_insert, &m_maxAnim, &m_minAnim, &m_maxStrAnim, &m_minStrAnim})
      krv::alv::check(filer->readPoint3d(p), kSrc, __LINE__);

    // Reading may hit a section that already holds elements; they must be freed before m_rows is
    // resized and refilled, or old and new elements would mix.
    deleteElements();
    Adesk::Int32 rows = 0;
    krv::alv::check(filer->readInt32(&rows), kSrc, __LINE__);
    // Each row holds its count; each element its marker and its record.
    if (!krv::alv::countFits(filer, rows, 1)) return filer->filerStatus();
    m_rows.resize(static_cast<size_t>(rows));
    for (ElemRow& row : m_rows) {
      Adesk::Int32 elems = 0;
      krv::alv::check(filer->readInt32(&elems), kSrc, __LINE__);
      // The count is tested before it sizes the row, so a damaged number cannot ask for a huge
      // reserve. The rows read so far stay in the section and are freed with it.
      if (!krv::alv::countFits(filer, elems, 2)) return filer->filerStatus();
      row.reserve(static_cast<size_t>(elems));
      for (Adesk::Int32 i = 0; i < elems; ++i) {
        Adesk::Int32 marker = 0;
        krv::alv::check(filer->readInt32(&marker), kSrc, __LINE__);
        auto* elem = new KRV_CV164StCrSectElem();
        // The element joins its row before it is read, so the section already owns it whatever its
        // reading ends with.
        row.push_back(elem);
        elem->dwgInFields(filer, version);
      }
    }

    m_stressPoints.clear();
    Adesk::Int32 points = 0;
    krv::alv::check(filer->readInt32(&points), kSrc, __LINE__);
    if (!krv::alv::countFits(filer, points, 2)) return filer->filerStatus();
    for (Adesk::Int32 i = 0; i < points; ++i) {
      const CString name = krv::alv::readString(filer, kSrc, __LINE__);
      AcGePoint2d position;
      krv::alv::check(filer->readPoint2d(&position), kSrc, __LINE__);
      m_stressPoints.emplace(name, position);
    }
    // Records before 103 hold neither the reserved chunk nor the flag, so m_hekto keeps its value
    // and the next item is the closing marker.
    if (version >= 103) {
      m_reservedChunk.dwgInFields(filer);
      // A flag: whatever its item holds, it is on or off, never the number
      // of decimals the station texts it shapes take.
      Adesk::Boolean hekto = 0;
      krv::alv::check(filer->readBoolean(&hekto), kSrc, __LINE__);
      m_hekto = hekto != 0 ? 1 : 0;
    }
    Adesk::Int32 marker = 0;
    // The marker is read to use up its item; its value is not compared.
    krv::alv::check(filer->readInt32(&marker), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CV164StCrSect::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    krv::alv::check(AcDbObject::dxfOutFields(filer), kSrc, __LINE__);
    krv::alv::check(filer->writeString(AcDb::kDxfSubclass, kSubclass), kSrc, __LINE__);
    krv::alv::check(filer->writeInt32(AcDb::kDxfInt32, krv::alv::kMarker), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CV164StCrSect::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = AcDbObject::dxfInFields(filer);
    krv::alv::check(base, kSrc, __LINE__);
    if (base != Acad::eOk) return base;
    // Without the subclass marker written by dxfOutFields the items that follow belong to
    // something else, so reading stops before taking any.
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    krv::alv::DxfItems items(filer, kSrc);
    items.skip(AcDb::kDxfInt32, __LINE__);  // the marker, not compared
    return filer->filerStatus();
  });
}
