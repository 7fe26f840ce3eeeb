// The section polygon's DWG record: the version, the segmented curve's
// record in place of the structural area's, then the polygon's own fields.
#include "KRV_YqxsectionPolygon.h"

#include "KRV_YqxCommon.h"
#include "krv_basecheck.h"

#include "filer/dwgfiler.h"
#include "rx/acutmem.h"
#include "win/codepage.h"
#include "krv_versionrule.h"

using namespace krv::yqx;

namespace {

constexpr const char* kSrc = "brisvaneSectionPolygonDbx";

// A wide string read under the stopping check or, with stopping false,
// the non-stopping one.
std::wstring readWide(AcDbDwgFiler* filer, bool stopping, int line)
{
  ACHAR* buffer = nullptr;
  const Acad::ErrorStatus es = filer->readString(&buffer);
  std::wstring text(buffer ? buffer : L"");
  if (buffer) acutDelBuffer(buffer);
  if (stopping)
    stopUnlessOk(es, kSrc, line);
  else
    reportUnlessOk(es, kSrc, line);
  return text;
}

void stop(Acad::ErrorStatus es, int line)
{
  stopUnlessOk(es, kSrc, line);
}

}  // namespace

Acad::ErrorStatus KRV_YqxsectionPolygon::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  return fileRecord([&]() -> Acad::ErrorStatus {
    reportUnlessOk(filer->writeInt32(kRecordVersion), kSrc, __LINE__);
    stop(KRV_SegmentedCurve::dwgOutFields(filer), __LINE__);
    writeBlockOrStop(m_blob, filer, kSrc, __LINE__);
    stop(filer->writeBool(m_hasReinforcement), __LINE__);
    stop(filer->writeInt32(m_subElemIndex), __LINE__);
    stop(filer->writeInt32(static_cast<Adesk::Int32>(m_vertices.size())), __LINE__);
    for (const Vertex& vertex : m_vertices) {
      stop(filer->writeString(vertex.externalName.c_str()), __LINE__);
      stop(filer->writeDouble(vertex.value), __LINE__);
      stop(filer->writeBoolean(vertex.flag), __LINE__);
      stop(filer->writeString(plat::fromAnsi(vertex.edgeText).c_str()), __LINE__);
    }
    stop(filer->writeInt32(m_constructionStageBirth), __LINE__);
    stop(filer->writeInt32(m_constructionStageDeath), __LINE__);
    stop(filer->writeString(m_elemType.c_str()), __LINE__);
    stop(filer->writeUInt32(m_sectionMaterial), __LINE__);
    stop(filer->writeInt32(kEndMarker), __LINE__);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_YqxsectionPolygon::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  Adesk::Int32 version = 0;
  filer->readInt32(&version);
  if (krv::isNewerVersion(version, kRecordVersion)) return Acad::eMakeMeProxy;
  warnOnVersion(version);
  const Acad::ErrorStatus curve = KRV_SegmentedCurve::dwgInFields(filer);
  if (curve != Acad::eOk) return curve;
  return fileRecord([&]() -> Acad::ErrorStatus {
    m_blob.clear();
    readBlockOrStop(m_blob, filer, kSrc, __LINE__);
    bool has = false;
    stop(filer->readBool(&has), __LINE__);
    m_hasReinforcement = has;
    stop(filer->readInt32(&m_subElemIndex), __LINE__);
    m_vertices.clear();
    Adesk::Int32 count = 0;
    stop(filer->readInt32(&count), __LINE__);
    // A negative count is a damaged record; a count beyond the record ends
    // at the first vertex it does not hold.
    if (count < 0) stop(Acad::eDwgObjectImproperlyRead, __LINE__);
    for (Adesk::Int32 i = 0; i < count; ++i) {
      Vertex vertex;
      vertex.externalName = readWide(filer, true, __LINE__);
      stop(filer->readDouble(&vertex.value), __LINE__);
      stop(filer->readBoolean(&vertex.flag), __LINE__);
      if (version >= 110) vertex.edgeText = plat::toAnsi(readWide(filer, true, __LINE__));
      m_vertices.push_back(vertex);
    }
    stop(filer->readInt32(&m_constructionStageBirth), __LINE__);
    stop(filer->readInt32(&m_constructionStageDeath), __LINE__);
    m_elemType = readWide(filer, false, __LINE__);
    if (version >= 102) stop(filer->readUInt32(&m_sectionMaterial), __LINE__);
    Adesk::Int32 dUzurOvede = 0;
    const Adesk::Int32 iTestValue = kEndMarker;
    stop(filer->readInt32(&dUzurOvede), __LINE__);
    if (dUzurOvede != iTestValue) krv::base::raiseAssert("dUzurOvede == iTestValue", kSrc, __LINE__);
    return Acad::eOk;
  });
}
