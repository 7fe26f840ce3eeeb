#pragma once
#include "db/dbplat.h"
#include "filer/memorydwgfiler.h"

#include <array>
#include <string>

class AcDbObject;

namespace plat::io {

// The file filer (0): the item stream of one object record of a drawing
// file. Ids are filed as the handles of their objects; reading turns a
// handle into the id of the reading database, reserving one for an object
// still to come.
class FileDwgFiler final : public plat::MemoryDwgFiler {
public:
  explicit FileDwgFiler(AcDbDatabase* db) : MemoryDwgFiler(AcDb::kFileFiler, db) {}

  // Handles at or above this are refused (plat::kHandleLimit).
  static constexpr Adesk::UInt64 kHandleLimit = plat::kHandleLimit;
  // The id of a handle of the reading database, as a record names it (null
  // for 0), one reserved for an object still to come.
  AcDbObjectId idOf(Adesk::UInt64 handle) const { return idFromWord(handle); }

  // Reads the fields of object from the record's items, from the position
  // on: the reader's answer, else the filer's status. Items left after the
  // reader returned refuse the record (eDwgObjectImproperlyRead), as groups
  // left after a DXF record's last field do: the fields before them may
  // have been read in another layout than they were written in. A proxy
  // keeps what it reads.
  Acad::ErrorStatus readFieldsOf(AcDbObject* object);
  // Why the last readFieldsOf refused items left ("item 7 is left after
  // the record's last field"); empty if it did not.
  const std::string& itemsLeftFault() const { return m_leftFault; }
  // Why a read refused the record for a value no object can take since the
  // status was last reset ("item 4 (Point3d) holds a coordinate that is not
  // finite: its y is nan", "item 9 (HardPointerId) names handle …, beyond
  // the handles a drawing holds"), and the item it names; empty if none did.
  const std::string& valueFault() const { return m_valueFault; }
  std::size_t valueFaultItem() const { return m_valueFaultItem; }
  // Whether that refusal came before any read that failed: a part's reader
  // may read on after it, and what fails then only follows from it.
  bool valueFaultFirst() const
  {
    return !m_valueFault.empty() && (stream().firstError().empty() || m_valueFaultItem <= stream().firstErrorItem());
  }

  // Whether a record whose reader answered eMakeMeProxy was refused as
  // newer with its items sound: no read failed first (a part's reader may
  // have kept that refusal as the filer's status).
  static bool refusedAsNewer(Acad::ErrorStatus filerStatus)
  {
    return filerStatus == Acad::eOk || filerStatus == Acad::eMakeMeProxy;
  }

  // The header names objects by handle, and has no object of its own to
  // keep as read: there a handle beyond the limit names none, as the
  // handle of an object the drawing lacks does.
  void takeFarHandlesAsNone() { m_farHandlesAsNone = true; }

  // Files the record a DXF record carries: DXF holds no erased object, so a
  // link to one is filed as none there, as the record's DXF groups file it.
  void fileForDxf() { m_forDxf = true; }
  bool holdsErasedObjects() const override { return !m_forDxf; }

  // Ids are read straight from their handles: the file filer maps none.
  Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override;
  Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override;
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override;
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override;
  // A handle or id at or beyond the limit names no object a drawing can
  // hold: its read refuses the record, as a coordinate that is not finite
  // does, and leaves the value asked for as it was.
  Acad::ErrorStatus readAcDbHandle(AcDbHandle* handle) override;
  // A point or vector with a coordinate that is not finite is no place an
  // object can take: its read refuses the record (the status is set, so
  // every later read fails too) and leaves the value asked for as it was.
  Acad::ErrorStatus readPoint2d(AcGePoint2d* value) override;
  Acad::ErrorStatus readPoint3d(AcGePoint3d* value) override;
  Acad::ErrorStatus readVector2d(AcGeVector2d* value) override;
  Acad::ErrorStatus readVector3d(AcGeVector3d* value) override;
  // Written as they are; the first such item of a record is noted, as its
  // reading will refuse the record.
  Acad::ErrorStatus writePoint2d(const AcGePoint2d& value) override;
  Acad::ErrorStatus writePoint3d(const AcGePoint3d& value) override;
  Acad::ErrorStatus writeVector2d(const AcGeVector2d& value) override;
  Acad::ErrorStatus writeVector3d(const AcGeVector3d& value) override;
  // The first point or vector written since the status was last reset that
  // holds a coordinate that is not finite ("item 4 (Point3d)"); empty if none.
  const std::string& notFiniteWritten() const { return m_notFiniteWritten; }
  void resetFilerStatus() override
  {
    MemoryDwgFiler::resetFilerStatus();
    m_valueFault.clear();
    m_notFiniteWritten.clear();
  }

protected:
  Adesk::UInt64 idToWord(const AcDbObjectId& id) const override;
  AcDbObjectId idFromWord(Adesk::UInt64 word) const override;

private:
  template <plat::ItemTag Tag, typename Id>
  Acad::ErrorStatus readIdItem(Id* id);
  // Reads an item of kind Tag of N reals into value, refusing one whose
  // coordinates are not all finite.
  template <int N, plat::ItemTag Tag, typename Value>
  Acad::ErrorStatus readFinite(Value* value);
  // Tells the first coordinate of v (n of them, read at item) that is not
  // finite, and fails the filer.
  [[gnu::cold, gnu::noinline]] Acad::ErrorStatus refuseNotFinite(std::size_t item, plat::ItemTag tag, const double* v,
                                                                 int n);
  // Tells the handle of an item of kind tag read at item that no drawing
  // holds, and fails the filer.
  [[gnu::cold, gnu::noinline]] Acad::ErrorStatus refuseHandle(std::size_t item, plat::ItemTag tag, Adesk::UInt64 word);
  // Refuses the record for the value fault, at item.
  Acad::ErrorStatus refuseValue(std::size_t item, std::string fault);

  bool m_forDxf = false;
  bool m_farHandlesAsNone = false;
  // Notes an ownership link read as a claim of the record read.
  void noteClaim(AcDbObjectId member);
  // The object whose record is read, until its first ownership link is
  // read; then the holder its links are noted as claims of (null where its
  // class has them not noted); the last class asked.
  AcDbObject* m_claimObject = nullptr;
  AcDbObjectId m_claimHolder;
  AcRxClass* m_claimClass = nullptr;
  bool m_claimsGathered = false;
  std::string m_leftFault;
  std::string m_valueFault;
  std::size_t m_valueFaultItem = 0;
  std::string m_notFiniteWritten;
  // Notes the point or vector about to be written as an item of kind Tag.
  template <plat::ItemTag Tag, typename Value>
  void noteWritten(const Value& value);
  struct Found {
    Adesk::UInt64 word = 0;
    AcDbObjectId id;
  };
  mutable std::array<Found, 8> m_found{};
};

}  // namespace plat::io
