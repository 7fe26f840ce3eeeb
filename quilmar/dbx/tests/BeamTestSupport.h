/*
 * Puts beams into a test drawing by way of their DWG record: write files a Record field by field
 * into a memory filer and rewinds it, and addBeam lets a new beam read it, appends the beam and
 * sets whether its system is editable. The way back is readBack, which has the beam file itself
 * and hands the filer to parse. Both directions depend on one field order, so a change to the
 * record has to be made in write and parse together. The database and layer prepared in SetUp must
 * exist before a beam is made.
 */
#pragma once
// Continuous beams in a test drawing: the sample structural system named by
// the beams' layer, the line-element classes registered, a reference line,
// and the vertices and segments of a beam read back through its record.
#include "NodeTestSupport.h"

#include "KRV_CBeam.h"
#include "KRV_CCSysPar.h"
#include "KRV_CQuilmarCable.h"
#include "KRV_CQuilmarContinuousBeam.h"
#include "KRV_CQuilmarTruss.h"
#include "dbelement.h"
#include "geomSegmentedCurve.h"
#include "structuralsystem.h"
#include "system.h"
#include "usesystem.h"
#include "ztbrec.h"
#include "ztbrec_old.h"

#include "db/dbline.h"
#include "filer/memorydwgfiler.h"

#include <memory>
#include <vector>

class BeamDbTest : public NodeDbTest {
protected:
  using Beam = KRV_CQuilmarContinuousBeam;

  static void SetUpTestSuite()
  {
    NodeDbTest::SetUpTestSuite();
    KRV_CObjZtbRecord::rxInit();
    krv::KRV_ZtbRecord::rxInit();
    KRV_CCSysPar::rxInit();
    krv::geom::KRV_SegmentedCurve::rxInit();
    KRV_CQuilmarLinear::rxInit();
    KRV_CQuilmarTruss::rxInit();
    KRV_CQuilmarCable::rxInit();
    KRV_CBeam::rxInit();
    Beam::rxInit();
    // Runs after the last rxInit: a class registered later would not be linked into the class
    // tree.
    acrxBuildClassHierarchy();
  }

  // One database unit is one drawing unit: the minimum segment length is 0.1.
  void SetUp() override
  {
    NodeDbTest::SetUp();
    // The name dictionary comes first because the system parameters are added with its id; the
    // layer made last carries the same VAVAZ in its name.
    const AcDbObjectId nameDict = docsample::makeDatabase(db, L"VAVAZ");
    ASSERT_TRUE(docsample::addSystemParameters(db, nameDict));
    ASSERT_TRUE(docsample::addRecords(db));
    addLayer(kLayer, false);
  }

  // Files the project-database link block of a record.
  struct LinkReader : Beam {
    using krv::doc::DatabaseElementBase::dwgInFields;
    using krv::doc::DatabaseElementBase::dwgOutFields;
  };

  // The fields of a beam record written field by field.
  struct Record {
    // The defaults describe a version 8 beam with no segments, reference line, parameters or
    // vertices; a test sets just what it needs.
    Adesk::Int32 version = 8;
    Adesk::UInt32 elementType = Beam::ET_BEAM;
    int segments = 0;
    double refLength = 0.0;  // a reference line of that length; none at 0
    Adesk::UInt32 segmentatorType = Beam::ST_NONE;
    Adesk::UInt32 numSegments = 0;
    std::vector<krv::ParameterOnCurve> parameters;
    std::vector<Beam::Vertex> vertices;
    Adesk::Int32 magic = static_cast<Adesk::Int32>(Beam::kMagic);
    // A count written in place of the segments', parameters' or vertices'
    // (0, 1, 2), the record ending behind it.
    int damagedCount = -1;
  };

  // The version decides which fields appear: 2 adds the soft pointer, 3 the vertex flags, 4 the
  // parameters, 5 the vertex's subdivision index, 6 the element type, 7 the parameter flags and 8
  // the link block. A version 1 record thus goes from the three fixed values straight to the
  // segment count.
  void write(const Record& r, plat::MemoryDwgFiler& filer)
  {
    // A temporary beam supplies the entity part, and needs the database and layer so that the
    // record names the structural system's layer.
    Beam probe;
    probe.setDatabaseDefaults(db);
    probe.setLayer(kLayer);
    filer.writeInt32(r.version);
    probe.AcDbEntity::dwgOutFields(&filer);
    filer.writeUInt32(12);
    filer.writeInt16(3);
    filer.writeBool(false);
    if (r.version >= 8) LinkReader::dwgOutFields(probe, filer);
    if (r.version >= 2) filer.writeSoftPointerId(AcDbSoftPointerId());
    if (r.version >= 6) filer.writeUInt32(r.elementType);
    if (r.damagedCount == 0) return damaged(filer);
    filer.writeUInt32(static_cast<Adesk::UInt32>(r.segments));
    for (int i = 0; i < r.segments; ++i) {
      // Nothing written before a segment names its class, so the class must follow from the
      // element type, as it does in parse.
      std::unique_ptr<AcDbObject> segment(AcDbObject::cast(classOf(r.elementType)->create()));
      segment->dwgOutFields(&filer);
    }
    filer.writeBool(r.refLength > 0.0);
    if (r.refLength > 0.0) curve(r.refLength)->dwgOutFields(&filer);
    filer.writeUInt32(r.segmentatorType);
    if (r.segmentatorType == Beam::ST_EQUAL_DISTRIBUTION) filer.writeUInt32(r.numSegments);
    // Makes sense from version 4 on; in older records the count at this place is the vertices'.
    if (r.damagedCount == 1) return damaged(filer);
    if (r.version >= 4) {
      filer.writeUInt32(static_cast<Adesk::UInt32>(r.parameters.size()));
      for (const auto& p : r.parameters) {
        filer.writeUInt32(p.mode);
        filer.writeDouble(p.s);
        if (r.version >= 7) filer.writeUInt32(p.flags);
      }
    }
    if (r.damagedCount == 2) return damaged(filer);
    filer.writeUInt32(static_cast<Adesk::UInt32>(r.vertices.size()));
    for (const auto& v : r.vertices) {
      filer.writeHardPointerId(v.id);
      filer.writePoint3d(v.point);
      if (r.version >= 3) filer.writeUInt32(v.flags);
      if (r.version >= 5) filer.writeUInt32(static_cast<Adesk::UInt32>(v.fixedSubdivisionIndex));
    }
    // A one-byte chunk and the magic number close the record; a test can file a different magic
    // through the Record.
    char byte = 0;
    KRV_CBinaryChunk<char> chunk(&byte);
    chunk.dwgOutFields(&filer);
    filer.writeInt32(r.magic);
    filer.rewind();
  }

  static AcRxClass* classOf(Adesk::UInt32 elementType)
  {
    // A value other than truss or cable gives KRV_CBeam, so unknown types are written with beam
    // segments.
    return elementType == Beam::ET_TRUSS   ? KRV_CQuilmarTruss::desc()
           : elementType == Beam::ET_CABLE ? KRV_CQuilmarCable::desc()
                                           : KRV_CBeam::desc();
  }

  static void damaged(plat::MemoryDwgFiler& filer)
  {
    // The count promises 4294967295 elements and nothing follows, so the reader has to notice the
    // end of the record instead of reserving room by the count.
    filer.writeUInt32(0xffffffffu);
    filer.rewind();
  }

  // A beam read from the record and put into model space; its structural
  // system is editable unless told otherwise.
  AcDbObjectId addBeam(const Record& r, bool editable = true)
  {
    plat::MemoryDwgFiler filer;
    write(r, filer);
    auto* beam = new Beam();
    EXPECT_EQ(beam->dwgInFields(&filer), Acad::eOk);
    const AcDbObjectId id = append(beam);
    Opened<Beam> opened(id, AcDb::kForRead);
    // The system is found through the beam's own layer, so the beam joins the database before its
    // system is switched.
    krv::UseSystem system(&*opened);
    EXPECT_TRUE(system);
    if (system) system->setEditable(editable);
    return id;
  }

  // A beam along a line of the given length on the x axis, on the system's
  // layer, without segments.
  AcDbObjectId addBeam(double length)
  {
    Record r;
    r.refLength = length;
    return addBeam(r);
  }

  static boost::shared_ptr<krv::geom::KRV_SegmentedCurve> curve(double length)
  {
    boost::shared_ptr<krv::geom::KRV_SegmentedCurve> c(new krv::geom::KRV_SegmentedCurve());
    auto seg = krv::geom::KRV_SegmentedCurve::createSegment(
        boost::shared_ptr<AcDbCurve>(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(length, 0, 0))));
    EXPECT_TRUE(c->appendSegment(seg, 0));
    return c;
  }

  // What a beam's record holds after its entity part and link.
  struct Read {
    Adesk::Int32 version = 0;
    Adesk::UInt32 elementType = 0;
    std::vector<AcRxClass*> segmentClass;
    bool hasRefGeometry = false;
    Adesk::UInt32 segmentatorType = 0;
    Adesk::UInt32 numSegments = 0;
    std::vector<krv::ParameterOnCurve> parameters;
    std::vector<double> vertexX;
    std::vector<Adesk::UInt32> vertexFlags;
    std::vector<Adesk::UInt32> vertexIndex;
    Adesk::Int32 magic = 0;
  };

  static Read readBack(const AcDbObjectId& id)
  {
    Opened<Beam> beam(id, AcDb::kForRead);
    plat::MemoryDwgFiler filer;
    EXPECT_EQ(beam->dwgOutFields(&filer), Acad::eOk);
    return parse(filer);
  }

  // Reads the version 8 layout without testing the version, so it suits a record that a beam has
  // just filed, not a Record written with a lower one.
  static Read parse(plat::MemoryDwgFiler& filer)
  {
    Read r;
    filer.rewind();
    Beam probe;
    filer.readInt32(&r.version);
    probe.AcDbEntity::dwgInFields(&filer);
    Adesk::UInt32 number = 0;
    Adesk::Int16 group = 0;
    bool flag = false;
    filer.readUInt32(&number);
    filer.readInt16(&group);
    filer.readBool(&flag);
    LinkReader::dwgInFields(probe, filer);
    AcDbSoftPointerId dbId;
    filer.readSoftPointerId(&dbId);
    filer.readUInt32(&r.elementType);
    Adesk::UInt32 n = 0;
    filer.readUInt32(&n);
    for (Adesk::UInt32 i = 0; i < n; ++i) {
      // The class noted here is the one picked from the element type; what is tested is that such
      // a segment can read the data.
      std::unique_ptr<AcDbObject> segment(AcDbObject::cast(classOf(r.elementType)->create()));
      EXPECT_EQ(segment->dwgInFields(&filer), Acad::eOk);
      r.segmentClass.push_back(segment->isA());
    }
    filer.readBool(&r.hasRefGeometry);
    if (r.hasRefGeometry) {
      krv::geom::KRV_SegmentedCurve c;
      EXPECT_EQ(c.dwgInFields(&filer), Acad::eOk);
    }
    filer.readUInt32(&r.segmentatorType);
    if (r.segmentatorType == Beam::ST_EQUAL_DISTRIBUTION) filer.readUInt32(&r.numSegments);
    filer.readUInt32(&n);
    for (Adesk::UInt32 i = 0; i < n; ++i) {
      Adesk::UInt32 mode = 0;
      krv::ParameterOnCurve p;
      filer.readUInt32(&mode);
      p.mode = static_cast<krv::ParameterOnCurve::Mode>(mode);
      filer.readDouble(&p.s);
      filer.readUInt32(&p.flags);
      r.parameters.push_back(p);
    }
    filer.readUInt32(&n);
    for (Adesk::UInt32 i = 0; i < n; ++i) {
      AcDbHardPointerId id;
      AcGePoint3d point;
      Adesk::UInt32 flags = 0, index = 0;
      filer.readHardPointerId(&id);
      filer.readPoint3d(&point);
      filer.readUInt32(&flags);
      filer.readUInt32(&index);
      r.vertexX.push_back(point.x);
      r.vertexFlags.push_back(flags);
      r.vertexIndex.push_back(index);
    }
    // readBChunk allocates the buffer, which the caller has to release with acdbFree.
    ads_binary chunk{0, nullptr};
    filer.readBChunk(&chunk);
    EXPECT_EQ(chunk.clen, 1);
    acdbFree(chunk.buf);
    filer.readInt32(&r.magic);
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);
    // No item may be left over; a field added to the record but not here shows up at this point.
    EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
    return r;
  }

  // The segments' ends on the x axis.
  static std::vector<std::pair<double, double>> segmentX(const AcDbObjectId& id)
  {
    Opened<Beam> beam(id, AcDb::kForRead);
    std::vector<std::pair<double, double>> x;
    for (const auto& s : beam->segments()) x.emplace_back(s->startPoint().x, s->endPoint().x);
    return x;
  }

  static constexpr const wchar_t* kLayer = L"X___0001_VAVAZ";
};
