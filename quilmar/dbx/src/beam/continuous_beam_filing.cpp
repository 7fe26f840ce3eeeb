// The continuous beam's DWG record: the beam's own fields, its segments'
// records, its reference curve and segmentator, its fixed subdivision
// parameters and vertices. DXF carries only the host's entity data.
#include "KRV_CQuilmarContinuousBeam.h"

#include "dbelement.h"
#include "geomSegmentedCurve.h"
#include "SmartAssert.h"
#include "krv_basecheck.h"
#include "krv_checkstatus.h"
#include "krv_versionwarn.h"

#include "KRV_CWzqNode.h"

#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "krv_versionrule.h"

namespace {

constexpr const char* kSrc = "quilmar/dbx/src/beam/continuous_beam_filing";

// The status assertion after a filer call; true when filing must stop.
bool failed(Acad::ErrorStatus es, int line)
{
  return !krv::arx::checkErrorStatusEqual(es, Acad::eOk, "errorStatus", kSrc, line);
}

bool s_dwgInReported = false;
bool s_dwgOutReported = false;

}  // namespace

#define KRV_FILE(call)                                    \
  do {                                                    \
    const Acad::ErrorStatus es_ = (call);                 \
    if (failed(es_, __LINE__)) return es_;                \
  } while (0)

Acad::ErrorStatus KRV_CQuilmarContinuousBeam::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(s_dwgOutReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    if (!filer) {
      krv::base::raiseAssert("filer", kSrc, __LINE__);
      return Acad::eNullObjectPointer;
    }
    assertReadEnabled();
    KRV_FILE(filer->writeInt32(static_cast<Adesk::Int32>(kVersion)));
    KRV_FILE(AcDbEntity::dwgOutFields(filer));
    KRV_FILE(filer->writeUInt32(m_number));
    KRV_FILE(filer->writeInt16(m_groupNumber));
    KRV_FILE(filer->writeBool(m_showCoordinateSystem));
    KRV_FILE(krv::doc::DatabaseElementBase::dwgOutFields(*this, *filer));
    KRV_FILE(filer->writeSoftPointerId(AcDbSoftPointerId(getNodDatabaseId())));
    const Adesk::UInt32 elementType = filedElementType();
    KRV_FILE(filer->writeUInt32(elementType));
    KRV_FILE(filer->writeUInt32(static_cast<Adesk::UInt32>(m_beams.size())));
    for (const Segment& beam : m_beams) {
      if (!beam) {
        // Never stored; a record must still hold as many segments as counted.
        KRV_REPORT_AT("beam", kSrc, __LINE__).debug("a null beam pointer managed to sneak in");
        return Acad::eNullObjectPointer;
      }
      const Segment filed = segmentOfType(beam, elementType);
      if (!filed) return Acad::eNullObjectPointer;
      KRV_FILE(filed->dwgOutFields(filer));
    }
    KRV_FILE(filer->writeBool(m_refGeometry != nullptr));
    if (m_refGeometry) KRV_FILE(m_refGeometry->dwgOutFields(filer));
    KRV_FILE(filer->writeUInt32(m_segmentator ? m_segmentator->type() : ST_NONE));
    if (m_segmentator) KRV_FILE(m_segmentator->dwgOutFields(filer));
    KRV_FILE(filer->writeUInt32(static_cast<Adesk::UInt32>(m_fixedSubdivisions.size())));
    for (const krv::ParameterOnCurve& p : m_fixedSubdivisions) {
      KRV_FILE(filer->writeUInt32(p.mode));
      KRV_FILE(filer->writeDouble(p.s));
      KRV_FILE(filer->writeUInt32(p.flags));
    }
    KRV_FILE(filer->writeUInt32(static_cast<Adesk::UInt32>(m_nodes.size())));
    for (const Vertex& v : m_nodes) {
      KRV_FILE(filer->writeHardPointerId(v.id));
      KRV_FILE(filer->writePoint3d(v.point));
      KRV_FILE(filer->writeUInt32(v.flags));
      KRV_FILE(filer->writeUInt32(static_cast<Adesk::UInt32>(v.fixedSubdivisionIndex)));
    }
    const Acad::ErrorStatus chunk = m_reservedChunk.dwgOutFields(filer);
    if (chunk != Acad::eOk) return chunk;
    KRV_FILE(filer->writeInt32(static_cast<Adesk::Int32>(kMagic)));
    return filer->filerStatus();
  });
}

// The reader makes every segment of the filed type, the beam's own type:
// segments that still have the class of an earlier type (the type changed,
// no rebuild yet) are filed as segments of the beam's type, so that the new
// type survives a save. Only a type that selects no class files the
// segments' common class instead, so that their records read back.
Adesk::UInt32 KRV_CQuilmarContinuousBeam::filedElementType() const
{
  if (getRxClass(m_elementType) || m_beams.empty() || !m_beams.front()) return m_elementType;
  const Adesk::UInt32 type = segmentType(*m_beams.front());
  for (const Segment& beam : m_beams)
    if (!beam || segmentType(*beam) != type) return m_elementType;
  return type;
}

// The segment as a line element of the type: itself when it has that class,
// else a new element of the class with the segment's entity properties,
// database link and points, as a rebuild would make it.
KRV_CQuilmarContinuousBeam::Segment KRV_CQuilmarContinuousBeam::segmentOfType(const Segment& segment,
                                                                            Adesk::UInt32 type) const
{
  AcRxClass* rxc = getRxClass(type);
  if (!rxc || segment->isA() == rxc) return segment;
  const Segment converted = createElem(type);
  if (!converted) return converted;
  converted->setPropertiesFrom(segment.get());
  converted->setNodDatabaseId(segment->getNodDatabaseId(), segment->getNodDatabaseName());
  converted->setStartPoint(segment->startPoint());
  converted->setEndPoint(segment->endPoint());
  return converted;
}

// The segments' records carry no line geometry: each segment is put back
// between its two vertices.
void KRV_CQuilmarContinuousBeam::placeSegmentsOnVertices()
{
  if (m_nodes.size() != m_beams.size() + 1) return;
  for (std::size_t i = 0; i < m_beams.size(); ++i) {
    m_beams[i]->setStartPoint(m_nodes[i].point);
    m_beams[i]->setEndPoint(m_nodes[i + 1].point);
  }
}

Acad::ErrorStatus KRV_CQuilmarContinuousBeam::readSegments(AcDbDwgFiler* filer, Adesk::UInt32 elementType)
{
  m_beams.clear();
  Adesk::UInt32 count = 0;
  KRV_FILE(filer->readUInt32(&count));
  // Each segment is made only once its record is there to read.
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    Segment beam = createElem(elementType);
    if (!beam) {
      krv::base::raiseAssert("beam != 0", kSrc, __LINE__);
      return Acad::eMakeMeProxy;
    }
    beam->setNodDatabaseId(getNodDatabaseId(), getNodDatabaseName());
    KRV_FILE(beam->dwgInFields(filer));
    m_beams.push_back(beam);
  }
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarContinuousBeam::readSegmentator(AcDbDwgFiler* filer)
{
  m_segmentator.reset();
  Adesk::UInt32 type = ST_NONE;
  KRV_FILE(filer->readUInt32(&type));
  if (type == ST_EQUAL_DISTRIBUTION) {
    Acad::ErrorStatus es = Acad::eOk;
    m_segmentator = EqualDistributionSegmentator::create(filer, &es);
    if (es != Acad::eOk) return es;
    if (!m_segmentator) krv::smartassert::createSmartAssert("m_segmentator").setFileContext(kSrc, __LINE__).debug("failed to create segmentator");
  } else if (type != ST_NONE) {
    krv::smartassert::createSmartAssert("false").setFileContext(kSrc, __LINE__).debug("filer corruption");
  }
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarContinuousBeam::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(s_dwgInReported, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    if (!filer) {
      krv::base::raiseAssert("filer", kSrc, __LINE__);
      return Acad::eNullObjectPointer;
    }
    assertWriteEnabled();
    Adesk::Int32 version = 0;
    KRV_FILE(filer->readInt32(&version));
    if (krv::isNewerVersion(version, kVersion)) return Acad::eMakeMeProxy;
    krv_warnOnNewVersion(version, static_cast<int>(kVersion), L"KRVQUILMAR.ARX");
    KRV_FILE(AcDbEntity::dwgInFields(filer));
    KRV_FILE(filer->readUInt32(&m_number));
    KRV_FILE(filer->readInt16(&m_groupNumber));
    KRV_FILE(filer->readBool(&m_showCoordinateSystem));
    if (version >= 8) KRV_FILE(krv::doc::DatabaseElementBase::dwgInFields(*this, *filer));
    if (version >= 2) {
      AcDbSoftPointerId id;
      KRV_FILE(filer->readSoftPointerId(&id));
      const std::wstring name = version >= 8 ? getNodDatabaseName() : std::wstring();
      setNodDatabaseId(id, name);
    }
    Adesk::UInt32 elementType = ET_BEAM;
    if (version >= 6) KRV_FILE(filer->readUInt32(&elementType));
    m_elementType = static_cast<ElementType>(elementType);
    KRV_FILE(readSegments(filer, elementType));

    m_refGeometry.reset();
    bool hasRefGeometry = false;
    KRV_FILE(filer->readBool(&hasRefGeometry));
    if (hasRefGeometry) {
      m_refGeometry.reset(new krv::geom::KRV_SegmentedCurve());
      KRV_FILE(m_refGeometry->dwgInFields(filer));
    }
    KRV_FILE(readSegmentator(filer));

    m_fixedSubdivisions.clear();
    if (version >= 4) {
      Adesk::UInt32 count = 0;
      KRV_FILE(filer->readUInt32(&count));
      for (Adesk::UInt32 i = 0; i < count; ++i) {
        Adesk::UInt32 mode = 0;
        krv::ParameterOnCurve p;
        KRV_FILE(filer->readUInt32(&mode));
        if (mode > krv::ParameterOnCurve::M_ABSOLUTE)
          krv::base::raiseAssert(
              "p.mode == ParameterOnCurve::M_ABSOLUTE || p.mode == ParameterOnCurve::M_RELATIVE", kSrc, __LINE__);
        p.mode = static_cast<krv::ParameterOnCurve::Mode>(mode);
        KRV_FILE(filer->readDouble(&p.s));
        if (version >= 7) KRV_FILE(filer->readUInt32(&p.flags));
        m_fixedSubdivisions.insert(p);
      }
    }

    m_nodes.clear();
    Adesk::UInt32 count = 0;
    KRV_FILE(filer->readUInt32(&count));
    for (Adesk::UInt32 i = 0; i < count; ++i) {
      AcDbHardPointerId id;
      AcGePoint3d point;
      KRV_FILE(filer->readHardPointerId(&id));
      KRV_FILE(filer->readPoint3d(&point));
      Vertex v(id, point);
      if (version >= 3) KRV_FILE(filer->readUInt32(&v.flags));
      if (version >= 5) {
        Adesk::UInt32 index = 0;
        KRV_FILE(filer->readUInt32(&index));
        v.fixedSubdivisionIndex = index;
      }
      m_nodes.push_back(v);
    }
    // Its vertices name nodes: any other object, an erased one or one the
    // drawing lacks leaves the vertex without a node once the drawing is
    // read. Adding at the end keeps the vertices in place.
    for (Vertex& v : m_nodes) plat::takeLink(this, v.id, KRV_CWzqNode::desc());
    const Acad::ErrorStatus chunk = m_reservedChunk.dwgInFields(filer);
    if (chunk != Acad::eOk) return chunk;
    Adesk::Int32 magicNo = 0;
    KRV_FILE(filer->readInt32(&magicNo));
    if (magicNo != static_cast<Adesk::Int32>(kMagic))
      krv::smartassert::createSmartAssert("magicNo == kMagic")
          .setFileContext(kSrc, __LINE__)
          .printValue(kVersion, "kVersion")
          .printValue(version, "version")
          .printValue(kMagic, "kMagic")
          .printValue(magicNo, "magicNo")
          .debug("filing error");
    placeSegmentsOnVertices();
    return Acad::eOk;
  });
}

#undef KRV_FILE
