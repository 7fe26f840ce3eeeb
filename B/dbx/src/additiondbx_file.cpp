// The base part of the bar additions' records in DWG and DXF. Every derived
// filer starts with it; the derived filers catch exceptions.
#include "KRV_CAdditions.h"
#include "db/dbpline.h"

#include "additiondbx.h"
#include "krvb_filing.h"
#include "krvb_rcutils.h"

#include "krv_versionwarn.h"
#include "krvrxuti_dbx.h"

#include "db/dbid.h"
#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "acstring.h"
#include "krv_versionrule.h"

namespace {

// The two scale factors as one chunk of 16 bytes, X first.
struct ScalePair {
  double x;
  double y;
};
// Padding or a further member would change the size of the chunk and with it the record; the build
// stops instead.
static_assert(sizeof(ScalePair) == 16, "the scale pair is filed as 16 bytes");

}  // namespace

// DWG fields carry no tags, so the order of the writes is the format. Any change here needs the
// same change in dwgInFieldsAdd and a new version number, or existing drawings are read out of
// step.
Acad::ErrorStatus KRV_CAdditions::dwgOutFieldsAdd(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  KRV_ADD_CHECK(AcDbPolyline::dwgOutFields(filer));
  // Comes right after the polyline's part, so the reader knows the version before it meets a field
  // that depends on it.
  KRV_ADD_CHECK(filer->writeInt32(kCurrentVersion));
  // A soft pointer refers to the view without owning it, and the host translates the id when
  // objects are copied.
  KRV_ADD_CHECK(filer->writeSoftPointerId(AcDbSoftPointerId(m_ViewObjId)));
  KRV_ADD_CHECK(filer->writeInt16(m_Vertex));
  KRV_ADD_CHECK(filer->writePoint3d(m_PtInsert));
  KRV_ADD_CHECK(filer->writeDouble(m_Angle));
  KRV_ADD_CHECK(filer->writeString(m_Text.GetString()));
  KRV_ADD_CHECK(filer->writeString(m_Material.GetString()));
  KRV_ADD_CHECK(filer->writeBoolean(m_ShowLine ? Adesk::kTrue : Adesk::kFalse));
  ScalePair scale{m_ScaleX, m_ScaleY};
  KRV_ADD_CHECK(KRV_CBinaryChunk<ScalePair>(&scale).dwgOutFields(filer));
  KRV_ADD_CHECK(filer->writeInt32(kEndMarker));
  return filer->filerStatus();
}

// Hands the stored version back through the parameter, so a derived filer can decide which of its
// own fields the record holds.
Acad::ErrorStatus KRV_CAdditions::dwgInFieldsAdd(AcDbDwgFiler* filer, long& version)
{
  assertWriteEnabled();
  KRV_ADD_CHECK(AcDbPolyline::dwgInFields(filer));
  Adesk::Int32 stored = 0;
  KRV_ADD_CHECK(filer->readInt32(&stored));
  version = stored;
  // Leaves before any member of the addition is read. On this status the host keeps the object as
  // a proxy, so data this module can't interpret is preserved.
  if (krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(static_cast<int>(version), kCurrentVersion, krv::reinf::moduleNameForWarnings());

  AcDbSoftPointerId viewId;
  filer->readSoftPointerId(&viewId);
  m_ViewObjId = viewId;
  plat::takeLink(this, m_ViewObjId, AcDbPolyline::desc());
  KRV_ADD_CHECK(filer->readInt16(&m_Vertex));
  KRV_ADD_CHECK(filer->readPoint3d(&m_PtInsert));
  KRV_ADD_CHECK(filer->readDouble(&m_Angle));
  AcString text;
  KRV_ADD_CHECK(filer->readString(text));
  m_Text = text.kwszPtr();
  AcString material;
  KRV_ADD_CHECK(filer->readString(material));
  m_Material = material.kwszPtr();
  // Older records have no such field; reading it anyway would take bytes of the scale pair. For
  // them m_ShowLine keeps the value it had.
  if (version >= kVersionShowLine) {
    Adesk::Boolean showLine = m_ShowLine ? Adesk::kTrue : Adesk::kFalse;
    KRV_ADD_CHECK(filer->readBoolean(&showLine));
    m_ShowLine = showLine ? 1 : 0;
  }
  ScalePair scale{m_ScaleX, m_ScaleY};
  KRV_ADD_CHECK(KRV_CBinaryChunk<ScalePair>(&scale).dwgInFields(filer));
  m_ScaleX = scale.x;
  m_ScaleY = scale.y;
  Adesk::Int32 marker = 0;
  // Has to be read even though no member takes it, so that a derived filer goes on right behind
  // the base part.
  KRV_ADD_CHECK(filer->readInt32(&marker));
  // Only what comes from a file counts as an old addition, not the copies
  // of undo and cloning.
  if (isACouplingElement() && filer->filerType() == AcDb::kFileFiler) addOldAddition(this);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CAdditions::dxfOutFieldsAdd(AcDbDxfFiler* filer, const wchar_t* subclassName) const
{
  assertReadEnabled();
  // When this applies, the function reports success with nothing written, not even the polyline's
  // part.
  if (avoidR12DXFOUT(this, filer)) return Acad::eOk;
  KRV_ADD_CHECK(AcDbPolyline::dxfOutFields(filer));
  // The reader looks for this same name before it takes any field, so both sides have to be called
  // with the same subclass name.
  KRV_ADD_CHECK(filer->writeString(AcDb::kDxfSubclass, subclassName));
  KRV_ADD_CHECK(filer->writeInt32(AcDb::kDxfInt32, kCurrentVersion));
  KRV_ADD_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_ViewObjId));
  KRV_ADD_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_Vertex));
  KRV_ADD_CHECK(filer->writePoint3d(AcDb::kDxfXCoord, m_PtInsert));
  KRV_ADD_CHECK(filer->writeDouble(AcDb::kDxfAngle, m_Angle));
  // Text and material share one group code, so their order alone tells them apart; the reader
  // takes the text first as well.
  KRV_ADD_CHECK(filer->writeString(AcDb::kDxfText, m_Text.GetString()));
  KRV_ADD_CHECK(filer->writeString(AcDb::kDxfText, m_Material.GetString()));
  KRV_ADD_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_ShowLine));
  ScalePair scale{m_ScaleX, m_ScaleY};
  KRV_ADD_CHECK(KRV_CBinaryChunk<ScalePair>(&scale).dxfOutFields(filer));
  KRV_ADD_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CAdditions::dxfInFieldsAdd(AcDbDxfFiler* filer, const wchar_t* subclassName, long& version)
{
  assertWriteEnabled();
  const Acad::ErrorStatus es = AcDbPolyline::dxfInFields(filer);
  // A failure of the polyline's part is returned to the caller here, before any member of the
  // addition is changed.
  if (es != Acad::eOk) return es;
  // Without the expected subclass marker the groups that follow belong to something else, so
  // reading stops.
  if (!filer->atSubclassData(subclassName)) return Acad::eBadDxfSequence;
  krv::reinf::DxfGroups groups(filer, krv::reinf::kSrcAddition);
  // Read before the members, as in the binary record; any status but eOk ends the reading with
  // them unchanged.
  const Acad::ErrorStatus versionRead = groups.version(version, static_cast<long>(kCurrentVersion), AcDb::kDxfInt32, __LINE__);
  if (versionRead != Acad::eOk) return versionRead;
  krv_warnOnNewVersion(static_cast<int>(version), kCurrentVersion, krv::reinf::moduleNameForWarnings());

  m_ViewObjId = groups.id(AcDb::kDxfSoftPointerId, __LINE__);
  plat::takeLink(this, m_ViewObjId, AcDbPolyline::desc());
  m_Vertex = static_cast<Adesk::Int16>(groups.int16(AcDb::kDxfInt16, __LINE__));
  m_PtInsert = groups.point(AcDb::kDxfXCoord, __LINE__);
  m_Angle = groups.real(AcDb::kDxfAngle, __LINE__);
  m_Text = groups.text(AcDb::kDxfText, __LINE__);
  m_Material = groups.text(AcDb::kDxfText, __LINE__);
  // A flag, as the binary record files it: any value but 0 shows the leader.
  if (version >= kVersionShowLine) m_ShowLine = groups.int32(AcDb::kDxfInt32, __LINE__) != 0 ? 1 : 0;
  ScalePair scale{m_ScaleX, m_ScaleY};
  groups.chunkOf(scale, __LINE__);
  m_ScaleX = scale.x;
  m_ScaleY = scale.y;
  // Takes the end marker out of the sequence, so the next group read is the derived class's own.
  groups.int32(AcDb::kDxfInt32, __LINE__);
  // No filer type is tested here, unlike in dwgInFieldsAdd, because the host's undo and cloning go
  // through DWG filers and not through this function.
  if (isACouplingElement()) addOldAddition(this);
  return filer->filerStatus();
}
