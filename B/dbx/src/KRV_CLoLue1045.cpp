/*
 * Copies a parameter record of integers, reals and switches and files it, with a reserve chunk at
 * its end, to DWG and DXF. The four filing methods share one field order, and the values carry no
 * names of their own, so a field added or moved in one method has to follow in the other three.
 * The readers take the record version to decide whether the last two values are present, while the
 * writers put them out in every case. The integers travel as 16-bit values and are widened again
 * on reading.
 */
#include "KRV_CLoLue1045.h"

#include "krvb_filing.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

#include <cstring>

namespace {

// The two last values were added with parameters records of this version.
constexpr long kSecondSwitchVersion = 709;

// The caller passes its own line, so a bad status is reported with the line of the field and not
// of this helper.
Adesk::Int32 readShort(AcDbDwgFiler* filer, int line)
{
  Adesk::Int16 value = 0;
  ::krv::base::statusCheck(filer->readInt16(&value), ::krv::reinf::kSrcRcParam, line);
  return value;
}

}  // namespace

KRV_CLoLue1045& KRV_CLoLue1045::operator=(const KRV_CLoLue1045& other)
{
  if (this == &other) return *this;
  m_Int1 = other.m_Int1;
  m_Int2 = other.m_Int2;
  m_Dbl1 = other.m_Dbl1;
  m_Int3 = other.m_Int3;
  m_Int4 = other.m_Int4;
  m_Dbl2 = other.m_Dbl2;
  m_Int5 = other.m_Int5;
  m_Bool1 = other.m_Bool1;
  m_Int6 = other.m_Int6;
  m_Bool2 = other.m_Bool2;
  m_Dbl3 = other.m_Dbl3;
  // The reserve bytes are taken over only when the other chunk has a length above 1; otherwise
  // this object keeps its own. The chunk member itself is not assigned.
  if (other.m_ReserveChunk.clen > 1) std::memcpy(&m_Reserve, &other.m_Reserve, sizeof m_Reserve);
  return *this;
}

// The integer members have to fit into 16 bits: 40000 would be read back as -25536.
Acad::ErrorStatus KRV_CLoLue1045::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_RC_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_Int1)));
  KRV_RC_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_Int2)));
  KRV_RC_CHECK(filer->writeDouble(m_Dbl1));
  KRV_RC_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_Int3)));
  KRV_RC_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_Int4)));
  KRV_RC_CHECK(filer->writeDouble(m_Dbl2));
  KRV_RC_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_Int5)));
  KRV_RC_CHECK(filer->writeBoolean(m_Bool1));
  KRV_RC_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_Int6)));
  // This switch and the following real are written without a version test, so the record must be
  // filed with version 709 or later. With a lower number the reader would take them for the start
  // of the chunk.
  KRV_RC_CHECK(filer->writeBoolean(m_Bool2));
  KRV_RC_CHECK(filer->writeDouble(m_Dbl3));
  KRV_RC_CHECK(m_ReserveChunk.dwgOutFields(filer));
  return filer->filerStatus();
}

// Reads in the order of dwgOutFields; the values are stored one after another, so one skipped read
// would shift all that follow.
Acad::ErrorStatus KRV_CLoLue1045::dwgInFields(AcDbDwgFiler* filer, long version)
{
  m_Int1 = readShort(filer, __LINE__);
  m_Int2 = readShort(filer, __LINE__);
  KRV_RC_CHECK(filer->readDouble(&m_Dbl1));
  m_Int3 = readShort(filer, __LINE__);
  m_Int4 = readShort(filer, __LINE__);
  KRV_RC_CHECK(filer->readDouble(&m_Dbl2));
  m_Int5 = readShort(filer, __LINE__);
  KRV_RC_CHECK(filer->readBoolean(&m_Bool1));
  m_Int6 = readShort(filer, __LINE__);
  // For an older record both members keep the values they had before the read.
  if (version >= kSecondSwitchVersion) {
    KRV_RC_CHECK(filer->readBoolean(&m_Bool2));
    KRV_RC_CHECK(filer->readDouble(&m_Dbl3));
  }
  // The chunk closes the record in old and new versions alike, so it is read outside the version
  // test.
  KRV_RC_CHECK(m_ReserveChunk.dwgInFields(filer));
  return filer->filerStatus();
}

// Has the sequence of the DWG record. Many values share the same group code, so their position is
// what tells them apart.
Acad::ErrorStatus KRV_CLoLue1045::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_RC_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_Int1)));
  KRV_RC_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_Int2)));
  KRV_RC_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Dbl1));
  KRV_RC_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_Int3)));
  KRV_RC_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_Int4)));
  KRV_RC_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Dbl2));
  KRV_RC_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_Int5)));
  // This switch goes out under the 16-bit integer code, while m_Bool2 uses the boolean code. The
  // reader matches each of them separately, so the codes cannot be unified on one side alone.
  KRV_RC_CHECK(filer->writeBoolean(AcDb::kDxfInt16, m_Bool1));
  KRV_RC_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_Int6)));
  KRV_RC_CHECK(filer->writeBoolean(AcDb::kDxfBool, m_Bool2));
  KRV_RC_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Dbl3));
  KRV_RC_CHECK(m_ReserveChunk.dxfOutFields(filer));
  return filer->filerStatus();
}

// The groups object reads from the same filer, which is why the final status can be taken from the
// filer directly.
Acad::ErrorStatus KRV_CLoLue1045::dxfInFields(AcDbDxfFiler* filer, long version)
{
  krv::reinf::DxfGroups groups(filer, krv::reinf::kSrcRcParam);
  m_Int1 = groups.int16(AcDb::kDxfInt16, __LINE__);
  m_Int2 = groups.int16(AcDb::kDxfInt16, __LINE__);
  m_Dbl1 = groups.real(AcDb::kDxfReal, __LINE__);
  m_Int3 = groups.int16(AcDb::kDxfInt16, __LINE__);
  m_Int4 = groups.int16(AcDb::kDxfInt16, __LINE__);
  m_Dbl2 = groups.real(AcDb::kDxfReal, __LINE__);
  m_Int5 = groups.int16(AcDb::kDxfInt16, __LINE__);
  // Matches the 16-bit code that dxfOutFields gives this switch, unlike m_Bool2 below.
  m_Bool1 = groups.int32(krv::base::kInt16OrTwin, __LINE__);
  m_Int6 = groups.int16(AcDb::kDxfInt16, __LINE__);
  if (version >= kSecondSwitchVersion) {
    m_Bool2 = groups.int32(AcDb::kDxfBool, __LINE__);  // whole, as the binary record holds it
    m_Dbl3 = groups.real(AcDb::kDxfReal, __LINE__);
  }
  groups.chunk(m_ReserveChunk, __LINE__);
  return filer->filerStatus();
}
