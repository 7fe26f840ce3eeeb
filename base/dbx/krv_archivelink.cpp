#include "krv_archivelink.h"

#include "db/dblinks.h"

namespace krv {

namespace {

template <class Id>
serialization::IInArchive& readLink(serialization::IInArchive& ar, const ArchiveLink<Id>& link)
{
  ar & link.id;
  plat::takeLink(ar.holder(), link.id, link.cls);
  return ar;
}

}  // namespace

serialization::IInArchive& operator&(serialization::IInArchive& ar, const ArchiveLink<AcDbHardPointerId>& link)
{
  return readLink(ar, link);
}

serialization::IInArchive& operator&(serialization::IInArchive& ar, const ArchiveLink<AcDbSoftPointerId>& link)
{
  return readLink(ar, link);
}

}  // namespace krv
