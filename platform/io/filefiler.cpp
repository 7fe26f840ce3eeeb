/*
 * Files one object record as a stream of items, with links written as handle values, and turns
 * those values back into ids of the filer's database on reading. Id, handle and coordinate reads
 * take an item off the stream, check it, and store it in the caller's variable once the check has
 * passed. A value that does not pass goes to refuseValue, which notes the fault and sets the
 * filer's status. readFieldsOf runs an object's own reader over the stream, sets up the claim
 * state that the ownership reads use, and refuses a record with items left over.
 */
#include "filefiler.h"
#include "ioimpl.h"

#include "db/dbdatabase.h"
#include "db/dbobject.h"
#include "db/dbplat.h"
#include "filer/dxfitem.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"
#include "win/codepage.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace plat::io {

Adesk::UInt64 FileDwgFiler::idToWord(const AcDbObjectId& id) const
{
  // A link to an object the drawing lacks is filed as none.
  if (id.isNull() || (database() != nullptr && id.database() != database()) || !id.isValid() ||
      (m_forDxf && id.isErased()))
    return 0;
  return id.handle().value();
}

AcDbObjectId FileDwgFiler::idFromWord(Adesk::UInt64 word) const
{
  AcDbObjectId id;
  if (word == 0 || word >= kHandleLimit || database() == nullptr)
    return id;
  // Records name a few handles again and again (layers, owners): those found
  // last are kept. Ids never move while their database lives.
  Found& found = m_found[word % m_found.size()];
  // The slot is the handle modulo 8, so handles 16 and 24 share slot 0 and push each other out.
  // Zero marks an empty slot and was answered above, so an empty slot cannot match.
  if (found.word == word)
    return found.id;
  id = plat::linkedIdWhileReading(database(), word);
  found = Found{word, id};
  return id;
}

// An error from the object's reader is returned as it is. If the reader answers eOk, the filer's
// status is asked too, which catches a reader that passed over a failed read.
Acad::ErrorStatus FileDwgFiler::readFieldsOf(AcDbObject* object)
{
  m_leftFault.clear();
  m_valueFault.clear();
  // The ownership links of the record are noted as claims, as its class
  // asks: asked at the first one (most records have none).
  m_claimObject = object;
  Acad::ErrorStatus es = object->dwgInFields(this);
  // With both of these null noteClaim does nothing, so ids read outside this call make no claims.
  // m_claimClass stays, which saves asking again when the next record is of the same class.
  m_claimObject = nullptr;
  m_claimHolder = AcDbObjectId();
  if (es == Acad::eOk)
    es = filerStatus();
  if (es == Acad::eOk && itemsLeft() && !object->isAProxy()) {
    const plat::ItemStream& s = stream();
    plat::ItemTag tag;
    // The position names the first item not read; where its tag cannot be peeked, the text says
    // damaged data instead of a kind.
    m_leftFault = "item " + std::to_string(s.position()) +
                  (s.peekTag(tag) ? std::string(" (") + plat::itemTagName(tag) + ")" : std::string(" (damaged data)")) +
                  " is left after the record's last field";
    setFilerStatus(Acad::eDwgObjectImproperlyRead);
    es = filerStatus();
  }
  return es;
}

// With m_farHandlesAsNone set, a handle at or past the limit gets through to idFromWord, which
// answers the null id for it.
template <plat::ItemTag Tag, typename Id>
Acad::ErrorStatus FileDwgFiler::readIdItem(Id* id)
{
  if (id == nullptr)
    return Acad::eInvalidInput;
  return readOn([this, id] {
    Adesk::UInt64 word = 0;
    if (stream().getWord(Tag, word) != plat::ItemError::None)
      return readFailed();
    // (The item read is the one before the stream's position.)
    if (word >= kHandleLimit && !m_farHandlesAsNone)
      return refuseHandle(stream().position() - 1, Tag, word);
    *id = FileDwgFiler::idFromWord(word);
    if constexpr (Tag == plat::ItemTag::HardOwnershipId || Tag == plat::ItemTag::SoftOwnershipId)
      noteClaim(*id);
    return Acad::eOk;
  });
}

// Three states: m_claimObject set means the class has not been asked yet, m_claimHolder set means
// links are being noted, both null means they are not. A null member returns first, so a record
// whose ownership links are all null does not ask its class.
void FileDwgFiler::noteClaim(AcDbObjectId member)
{
  if (member.isNull() || (m_claimObject == nullptr && m_claimHolder.isNull()))
    return;
  if (m_claimObject != nullptr) {
    AcRxClass* cls = m_claimObject->isA();
    if (cls != m_claimClass) {
      m_claimClass = cls;
      m_claimsGathered = plat::gathersClaims(cls);
    }
    m_claimHolder = m_claimsGathered ? m_claimObject->objectId() : AcDbObjectId();
    m_claimObject = nullptr;
  }
  if (!m_claimHolder.isNull())
    plat::noteClaimWhileReading(m_claimHolder, member);
}

Acad::ErrorStatus FileDwgFiler::readHardOwnershipId(AcDbHardOwnershipId* id)
{
  return readIdItem<plat::ItemTag::HardOwnershipId>(id);
}

Acad::ErrorStatus FileDwgFiler::readSoftOwnershipId(AcDbSoftOwnershipId* id)
{
  return readIdItem<plat::ItemTag::SoftOwnershipId>(id);
}

Acad::ErrorStatus FileDwgFiler::readHardPointerId(AcDbHardPointerId* id)
{
  return readIdItem<plat::ItemTag::HardPointerId>(id);
}

Acad::ErrorStatus FileDwgFiler::readSoftPointerId(AcDbSoftPointerId* id)
{
  return readIdItem<plat::ItemTag::SoftPointerId>(id);
}

Acad::ErrorStatus FileDwgFiler::readAcDbHandle(AcDbHandle* handle)
{
  if (handle == nullptr)
    return Acad::eInvalidInput;
  return readOn([this, handle] {
    Adesk::UInt64 word = 0;
    if (stream().getWord(plat::ItemTag::Handle, word) != plat::ItemError::None)
      return readFailed();
    if (word >= kHandleLimit && !m_farHandlesAsNone)
      return refuseHandle(stream().position() - 1, plat::ItemTag::Handle, word);
    *handle = AcDbHandle(word < kHandleLimit ? word : 0);
    return Acad::eOk;
  });
}

Acad::ErrorStatus FileDwgFiler::refuseHandle(std::size_t item, plat::ItemTag tag, Adesk::UInt64 word)
{
  return refuseValue(item, "item " + std::to_string(item) + " (" + plat::itemTagName(tag) + ") names handle " +
                               plat::toUtf8(hexOf(word)) + ", beyond the handles a drawing holds");
}

// The status makes the refusal last: readFieldsOf finds it even if the object's reader drops the
// error returned here.
Acad::ErrorStatus FileDwgFiler::refuseValue(std::size_t item, std::string fault)
{
  m_valueFault = std::move(fault);
  m_valueFaultItem = item;
  setFilerStatus(Acad::eDwgObjectImproperlyRead);
  return filerStatus();
}

namespace {

// Spreads the array over the arguments of set: for three reals this is value->set(v[0], v[1],
// v[2]).
template <class Value, std::size_t... I>
void setFrom(Value* value, const double* v, std::index_sequence<I...>)
{
  value->set(v[I]...);
}

}  // namespace

// Expects at least one of the n values to be not finite, so the last is not tested: for {1, inf}
// with n = 2, k stops at 1 and the text names y.
Acad::ErrorStatus FileDwgFiler::refuseNotFinite(std::size_t item, plat::ItemTag tag, const double* v, int n)
{
  static const char* const kNames[] = {"x", "y", "z"};
  int k = 0;
  while (k + 1 < n && std::isfinite(v[k]))
    ++k;
  return refuseValue(item, "item " + std::to_string(item) + " (" + plat::itemTagName(tag) +
                               ") holds a coordinate that is not finite: its " + kNames[k] + " is " +
                               plat::dxfRealText(v[k]));
}

template <plat::ItemTag Tag, typename Value>
void FileDwgFiler::noteWritten(const Value& value)
{
  constexpr bool kSpatial = std::is_same_v<Value, AcGePoint3d> || std::is_same_v<Value, AcGeVector3d>;
  // The third slot stays 0.0 for a 2d value, which is finite, so one test over three serves both
  // sizes.
  double v[3] = {value.x, value.y, 0.0};
  if constexpr (kSpatial)
    v[2] = value.z;
  if (!m_notFiniteWritten.empty() || std::all_of(v, v + 3, [](double c) { return std::isfinite(c); }))
    return;
  m_notFiniteWritten = "item " + std::to_string(stream().position()) + " (" + plat::itemTagName(Tag) + ")";
}

Acad::ErrorStatus FileDwgFiler::writePoint2d(const AcGePoint2d& value)
{
  noteWritten<plat::ItemTag::Point2d>(value);
  return MemoryDwgFiler::writePoint2d(value);
}

Acad::ErrorStatus FileDwgFiler::writePoint3d(const AcGePoint3d& value)
{
  noteWritten<plat::ItemTag::Point3d>(value);
  return MemoryDwgFiler::writePoint3d(value);
}

Acad::ErrorStatus FileDwgFiler::writeVector2d(const AcGeVector2d& value)
{
  noteWritten<plat::ItemTag::Vector2d>(value);
  return MemoryDwgFiler::writeVector2d(value);
}

Acad::ErrorStatus FileDwgFiler::writeVector3d(const AcGeVector3d& value)
{
  noteWritten<plat::ItemTag::Vector3d>(value);
  return MemoryDwgFiler::writeVector3d(value);
}

template <int N, plat::ItemTag Tag, typename Value>
Acad::ErrorStatus FileDwgFiler::readFinite(Value* value)
{
  if (value == nullptr)
    return Acad::eInvalidInput;
  return readOn([this, value] {
    // Taken before the read, so it is the item's own place; readIdItem asks after its read and
    // subtracts one.
    const std::size_t item = stream().position();
    double v[N];
    if (stream().getReals(Tag, v, N) != plat::ItemError::None)
      return readFailed();
    bool finite = true;
    for (int k = 0; k < N; ++k)
      finite &= std::isfinite(v[k]);
    if (!finite)
      return refuseNotFinite(item, Tag, v, N);
    setFrom(value, v, std::make_index_sequence<N>());
    return Acad::eOk;
  });
}

Acad::ErrorStatus FileDwgFiler::readPoint2d(AcGePoint2d* value)
{
  return readFinite<2, plat::ItemTag::Point2d>(value);
}

Acad::ErrorStatus FileDwgFiler::readPoint3d(AcGePoint3d* value)
{
  return readFinite<3, plat::ItemTag::Point3d>(value);
}

Acad::ErrorStatus FileDwgFiler::readVector2d(AcGeVector2d* value)
{
  return readFinite<2, plat::ItemTag::Vector2d>(value);
}

Acad::ErrorStatus FileDwgFiler::readVector3d(AcGeVector3d* value)
{
  return readFinite<3, plat::ItemTag::Vector3d>(value);
}

}  // namespace plat::io
