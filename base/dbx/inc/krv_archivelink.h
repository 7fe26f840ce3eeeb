#pragma once
// A link filed through an archive to an object of a given class:
//   ar & krv::linkOf(m_styleId, KRV_CStyle::desc());
// writes the id as `ar & m_styleId` does, and reads it as the link of the
// archive's holder (IInArchive::holder) to an object of that class (or of a
// class derived from it): while a file is read, one naming no live object of
// the class becomes null once every object is read, told in one "Reading:"
// line, alike in both formats. The id must be a member of the holder (it is
// mended where it stands); an archive with no holder reads it as it is.
#include "krvibase_export.h"
#include "krvserialization.h"

class AcRxClass;

namespace krv {

template <class Id>
struct ArchiveLink {
  Id& id;
  const AcRxClass* cls;
};

template <class Id>
ArchiveLink<Id> linkOf(Id& id, const AcRxClass* cls)
{
  return ArchiveLink<Id>{id, cls};
}

template <class Id>
serialization::IOutArchive& operator&(serialization::IOutArchive& ar, const ArchiveLink<Id>& link)
{
  return ar & static_cast<const Id&>(link.id);
}

KRVIBASE_EXPORT serialization::IInArchive& operator&(serialization::IInArchive& ar,
                                                     const ArchiveLink<AcDbHardPointerId>& link);
KRVIBASE_EXPORT serialization::IInArchive& operator&(serialization::IInArchive& ar,
                                                     const ArchiveLink<AcDbSoftPointerId>& link);

}  // namespace krv
