// The base transform of an element at a position on an axis.
#include "AssocAction_RefToAxis.h"

#include "assoc_actions/reftoaxis_filing.h"

#include "filer/dwgfiler.h"

namespace krv {

namespace {

// Ties the base transform of an element to an axis position, with all of its data inherited from
// the axis-data class. What it adds is a kind name, a default priority and a record frame of its
// own around the inherited record. Both version numbers are 2 at present but count separately, so
// a change of the inherited layout raises the number there and not here.
const char* const kLinkFile = "base/src/vurn/dbx/src/assoc_actions/reftoaxis_xform.cpp";

vurn::LinkRecordKind recordKind()
{
  return {AssocAction_RefToAxis_BaseXform::kVersion, AssocAction_RefToAxis_BaseXform::kMagic, kLinkFile};
}

}  // namespace

unsigned long AssocAction_RefToAxis_BaseXform::kVersion = 2;
unsigned long AssocAction_RefToAxis_BaseXform::kMagic = 0x12340003;
int AssocAction_RefToAxis_BaseXform::kDefaultPriority = 5;

AssocAction_RefToAxis_BaseXform::AssocAction_RefToAxis_BaseXform()
{
  // Sets the same value as the base constructor, 5, but from this class's own variable, so the two
  // defaults can be changed independently.
  setPriority(kDefaultPriority);
}

AssocAction* AssocAction_RefToAxis_BaseXform::create()
{
  return new AssocAction_RefToAxis_BaseXform();
}

std::string AssocAction_RefToAxis_BaseXform::s_id()
{
  return "RefToAxis_BaseXform_1";
}

std::string AssocAction_RefToAxis_BaseXform::isA() const
{
  return s_id();
}

boost::shared_ptr<AssocAction_RefToAxis_BaseXform> AssocAction_RefToAxis_BaseXform::makeOrUpdateLink(
    const std::string&, const AcDbObjectId&, const AcDbObjectId&, double, const AcDbObjectId&, const AcGeMatrix3d&)
{
  return {};
}

void AssocAction_RefToAxis_BaseXform::evaluate(const AcDbObjectId&, const AcDbObjectId&)
{
  smartassert::createSmartAssert("false").setFileContext(kLinkFile, __LINE__);
}

Acad::ErrorStatus AssocAction_RefToAxis_BaseXform::dwgOutFields(AcDbDwgFiler* filer) const
{
  VURN_LINK_FILE(filer->writeUInt32(kVersion));
  // No field of its own follows. The record is version 2, the whole inherited record closed by
  // 0x12340002, then this record's marker 0x12340003.
  VURN_LINK_FILE(AssocAction_AxisData::dwgOutFields(filer));
  VURN_LINK_FILE(filer->writeUInt32(kMagic));
  return Acad::eOk;
}

Acad::ErrorStatus AssocAction_RefToAxis_BaseXform::dwgInFields(AcDbDwgFiler* filer)
{
  unsigned long version = 0;
  const Acad::ErrorStatus versionStatus = vurn::readLinkVersion(*filer, recordKind(), version);
  if (versionStatus != Acad::eOk) return versionStatus;
  VURN_LINK_FILE(AssocAction_AxisData::dwgInFields(filer));
  // Version 1 records take the default priority, whatever the inherited read left; from version 2
  // on it is kept. Moved before that read, the default could be overwritten.
  if (version < 2) setPriority(kDefaultPriority);
  return vurn::readLinkMagic(*filer, recordKind());
}

// Moves the filer past this record's version, leaving it at the start of the inherited record.
bool AssocAction_RefToAxis_BaseXform::readAndCheckVersion(AcDbDwgFiler& filer, unsigned long* version)
{
  return vurn::checkLinkVersion(filer, recordKind(), version);
}

bool AssocAction_RefToAxis_BaseXform::readAndCheckMagicNo(AcDbDwgFiler& filer)
{
  return vurn::readLinkMagic(filer, recordKind()) == Acad::eOk;
}

}  // namespace krv
