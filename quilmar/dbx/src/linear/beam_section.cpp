// The beam's cross-section station: its records in DWG and DXF and its
// conversions to and from the project database's station records.
#include "KRV_CBeamSection.h"

#include "krv_basecheck.h"
#include "krvdxfitems.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

#include <cmath>
#include <cstddef>

namespace {

constexpr const char* kSrc = "krv_cbeamsection";

// The build stops if a changed declaration or packing moves one of these fields, before any record
// could be misread at run time.
static_assert(offsetof(ABSCHN, profileIndex) == 40 && offsetof(ABSCHN, type) == 44 &&
                  offsetof(ABSCHN, packedHinge) == 48 && offsetof(ABSCHN, position) == 52,
              "the older section record's fields at their bytes");
static_assert(offsetof(tagZTB_BEAM_SCT, position) == 16, "the station record's fields in order");

void fileCheck(Acad::ErrorStatus status, int line)
{
  krv::base::statusCheck(status, kSrc, line);
}

// Turns a distance along the beam into a share of its length: 2.5 on a beam of 10 gives 0.25. A
// beam of length zero gives 0 and avoids the division.
double ratioOf(float position, double length)
{
  return length == 0.0 ? 0.0 : static_cast<double>(position) / length;
}

}  // namespace

KRV_CBeamSection::KRV_CBeamSection(const tagZTB_BEAM_SCT& record, double length)
    : m_index(record.index), m_profileIndex(record.profileIndex), m_ityp(record.type),
      m_ratio(ratioOf(record.position, length))
{
  unpackHinge(record.packedHinge, m_springWorkLaw, m_itp2);
}

KRV_CBeamSection::KRV_CBeamSection(const ABSCHN& record, double length)
    : m_profileIndex(record.profileIndex), m_ityp(record.type), m_ratio(ratioOf(record.position, length))
{
  // The work law is unpacked only to separate it from the hinge and is then dropped. Like the
  // index, it keeps its initial value for stations from this record.
  Adesk::Int32 law = 0;
  unpackHinge(record.packedHinge, law, m_itp2);
}

KRV_CBeamSection::~KRV_CBeamSection() = default;

// Reverses the constructor: ratio 0.25 and length 10 give position 2.5. The ratio is independent
// of length, so a beam that has since been stretched gets its stations moved in proportion.
tagZTB_BEAM_SCT KRV_CBeamSection::createZTBEntry(double length) const
{
  tagZTB_BEAM_SCT record;
  record.index = m_index;
  record.profileIndex = m_profileIndex;
  record.type = m_ityp;
  record.packedHinge = packHinge(m_springWorkLaw, m_itp2);
  record.position = static_cast<float>(length * m_ratio);
  return record;
}

// Puts the work law above the hinge in one word: law 2 and hinge 5 give 2 * 65536 + 5 = 131077.
// The sum is unsigned so that overflow wraps instead of being undefined. Both values come back
// unchanged if neither has the opposite sign of the other, the hinge stays below 65536 in
// magnitude and the word fits 32 bits.
Adesk::Int32 KRV_CBeamSection::packHinge(Adesk::Int32 workLaw, Adesk::Int32 hinge)
{
  return static_cast<Adesk::Int32>(static_cast<Adesk::UInt32>(workLaw) * 65536u + static_cast<Adesk::UInt32>(hinge));
}

void KRV_CBeamSection::unpackHinge(Adesk::Int32 word, Adesk::Int32& workLaw, Adesk::Int32& hinge)
{
  // Truncation gives both parts the sign of the word: -65541 becomes law -1 and hinge -5. A shift
  // would round down and give -2 and 65531 instead.
  workLaw = static_cast<Adesk::Int32>(std::trunc(word / 65536.0));
  hinge = word - workLaw * 65536;
}

// Stations are equal when they lie at the same place; profile, type and hinge do not count.
// Because of the tolerance equality does not carry over: 0 equals 0.00006 and that equals 0.00012,
// but 0 does not equal 0.00012.
bool KRV_CBeamSection::operator==(const KRV_CBeamSection& other) const
{
  return std::fabs(m_ratio - other.m_ratio) < 0.0001;
}

Acad::ErrorStatus KRV_CBeamSection::dwgOutFields(AcDbDwgFiler* filer) const
{
  fileCheck(filer->writeInt32(m_index), __LINE__);
  fileCheck(filer->writeInt32(packHinge(m_springWorkLaw, m_itp2)), __LINE__);
  fileCheck(filer->writeInt32(m_ityp), __LINE__);
  fileCheck(filer->writeInt32(m_profileIndex), __LINE__);
  fileCheck(filer->writeDouble(m_ratio), __LINE__);
  return Acad::eOk;
}

// Takes the values in the order dwgOutFields writes them. The result does not tell of a filer that
// ran out of data, which is why readSections asks the filer itself.
Acad::ErrorStatus KRV_CBeamSection::dwgInFields(AcDbDwgFiler* filer)
{
  // Filled with the present values, so that unpacking restores them if the read delivers nothing.
  Adesk::Int32 packed = packHinge(m_springWorkLaw, m_itp2);
  fileCheck(filer->readInt32(&m_index), __LINE__);
  fileCheck(filer->readInt32(&packed), __LINE__);
  fileCheck(filer->readInt32(&m_ityp), __LINE__);
  fileCheck(filer->readInt32(&m_profileIndex), __LINE__);
  fileCheck(filer->readDouble(&m_ratio), __LINE__);
  unpackHinge(packed, m_springWorkLaw, m_itp2);
  return Acad::eOk;
}

// DXF carries the hinge by itself; the work law is not written, and dxfInFields leaves that member
// as it is.
Acad::ErrorStatus KRV_CBeamSection::dxfOutFields(AcDbDxfFiler* filer) const
{
  // Each under 70, one beyond 16 bits whole under 90, as the filer files it.
  for (const Adesk::Int32 field : {m_index, m_itp2, m_ityp, m_profileIndex})
    fileCheck(filer->writeInt32(AcDb::kDxfInt16, field), __LINE__);
  fileCheck(filer->writeDouble(AcDb::kDxfReal, m_ratio), __LINE__);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CBeamSection::dxfInFields(AcDbDxfFiler* filer)
{
  krv::base::DxfItemReader read(filer, kSrc);
  // The four values share their group codes, so only their order tells them apart. It must be the
  // same as in dxfOutFields.
  for (Adesk::Int32* field : {&m_index, &m_itp2, &m_ityp, &m_profileIndex})
    read.int32(*field, krv::base::kInt16OrTwin, __LINE__);
  read.real(m_ratio, AcDb::kDxfReal, __LINE__);
  return Acad::eOk;
}
