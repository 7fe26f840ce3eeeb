#pragma once
// Quads in a test drawing: the class registered with the node's, a quad
// record written field by field so that a test gives the quad its corner
// nodes and element data as a drawing would, and a quad extension double
// that records its calls.
#include "NodeTestSupport.h"

#include "KRV_CWzqQuad.h"

#include "filer/memorydwgfiler.h"

#include <string>
#include <vector>

class QuadDbTest : public NodeDbTest {
protected:
  static void SetUpTestSuite()
  {
    NodeDbTest::SetUpTestSuite();
    KRV_CWzqQuad::rxInit();
    acrxBuildClassHierarchy();
  }
};

// The quad's own DWG fields, in record order.
struct QuadRecord {
  AcDbObjectId nodes[4];
  double thickness[4] = {0.2, 0.2, 0.2, 0.2};
  bool equalThickness = true;
  double middleThickness = 0.0;
  Adesk::Int32 crossOrtho[5] = {0, 0, 0, 0, 0};
  Adesk::Int32 excentricity = 0;
  Adesk::Int32 number = 0;
  Adesk::Int16 group = 0;
  Adesk::Int32 material = 1;
  Adesk::Int32 reinforcementMaterial = 2;
  bool flags[4] = {true, true, true, false};
  double bedding = 0.0;
  double tangentialBedding = 0.0;
  double reserved = 0.0;
  AcGeVector3d normal;
  AcGeVector3d localXAxis;
  std::vector<AcDbObjectId> loads;
  bool showCoordinateSystem = false;

  // The record of the version, after the host's entity part of `quad`.
  void write(plat::MemoryDwgFiler& filer, const KRV_CWzqQuad& quad, Adesk::UInt32 version = 3) const
  {
    quad.AcDbEntity::dwgOutFields(&filer);
    filer.writeUInt32(version);
    for (const AcDbObjectId& id : nodes) filer.writeHardPointerId(AcDbHardPointerId(id));
    for (double t : thickness) filer.writeDouble(t);
    if (version >= 2) filer.writeBoolean(equalThickness);
    filer.writeDouble(middleThickness);
    for (Adesk::Int32 v : crossOrtho) filer.writeInt32(v);
    filer.writeInt32(excentricity);
    filer.writeInt32(number);
    if (version >= 2) filer.writeInt16(group);
    filer.writeInt32(material);
    filer.writeInt32(reinforcementMaterial);
    for (bool f : flags) filer.writeBoolean(f);
    filer.writeDouble(bedding);
    filer.writeDouble(tangentialBedding);
    filer.writeDouble(reserved);
    filer.writeVector3d(normal);
    filer.writeVector3d(localXAxis);
    if (version >= 2) {
      filer.writeInt32(static_cast<Adesk::Int32>(loads.size()));
      for (const AcDbObjectId& id : loads) filer.writeSoftPointerId(AcDbSoftPointerId(id));
    } else {
      // Version 1 files its load count as a Boolean.
      filer.writeBoolean(static_cast<Adesk::Boolean>(loads.size()));
      for (const AcDbObjectId& id : loads) filer.writeHardPointerId(AcDbHardPointerId(id));
    }
    if (version >= 3) filer.writeBool(showCoordinateSystem);
  }

  // Reads the record into the quad; the reader's status.
  Acad::ErrorStatus load(KRV_CWzqQuad& quad, Adesk::UInt32 version = 3) const
  {
    plat::MemoryDwgFiler filer;
    write(filer, quad, version);
    filer.rewind();
    return quad.dwgInFields(&filer);
  }
};

// The four vertices of the face part.
inline void setVertices(KRV_CWzqQuad& quad, const AcGePoint3d& v0, const AcGePoint3d& v1, const AcGePoint3d& v2,
                        const AcGePoint3d& v3)
{
  const AcGePoint3d v[4] = {v0, v1, v2, v3};
  for (Adesk::UInt16 k = 0; k < 4; ++k) quad.setVertexAt(k, v[k]);
}

inline AcGePoint3d vertexOf(const KRV_CWzqQuad& quad, int k)
{
  AcGePoint3d point;
  quad.getVertexAt(static_cast<Adesk::UInt16>(k), point);
  return point;
}

// A quad extension that records its calls; set for its lifetime. The calls
// answering a status answer eInvalidIndex, so that a test sees them passed on.
class RecordingQuadExtension : public KRV_CWzqQuadARX {
public:
  RecordingQuadExtension() { KRV_CWzqQuad::setProtExt(this); }
  ~RecordingQuadExtension() override { KRV_CWzqQuad::setProtExt(nullptr); }

  void infoEdit(AcDbEntity*) override { calls.push_back(L"infoEdit"); }
  Acad::ErrorStatus moveGripPointsAt(KRV_CWzqQuad*, const AcDbIntArray&, const AcGeVector3d&) override
  {
    return record(L"moveGripPointsAt");
  }
  Acad::ErrorStatus transformBy(KRV_CWzqQuad*, const AcGeMatrix3d&) override { return record(L"transformBy"); }
  Acad::ErrorStatus audit(KRV_CWzqQuad*, AcDbAuditInfo*) override { return record(L"audit"); }
  Adesk::Boolean worldDraw(const KRV_CWzqQuad*, AcGiWorldDraw*) override
  {
    calls.push_back(L"worldDraw");
    return Adesk::kFalse;
  }
  void viewportDraw(const KRV_CWzqQuad*, AcGiViewportDraw*) override { calls.push_back(L"viewportDraw"); }
  Acad::ErrorStatus deepClone(const KRV_CWzqQuad*, AcDbObject*, AcDbObject*&, AcDbIdMapping&, Adesk::Boolean) override
  {
    return record(L"deepClone");
  }
  Acad::ErrorStatus wblockClone(const KRV_CWzqQuad*, AcRxObject*, AcDbObject*&, AcDbIdMapping&,
                                Adesk::Boolean) override
  {
    return record(L"wblockClone");
  }
  Acad::ErrorStatus fixOnMovedNode(AcDbEntity*, const AcDbObjectId&, const AcGePoint3d&) override
  {
    return record(L"fixOnMovedNode");
  }
  Acad::ErrorStatus onMoved(AcDbEntity*) override { return record(L"onMoved"); }
  void onReplaceReferencesToNode(AcDbEntity*, const AcDbObjectId&, const AcDbObjectId&) override
  {
    calls.push_back(L"onReplaceReferencesToNode");
  }
  Acad::ErrorStatus erase(KRV_CWzqQuad*, Adesk::Boolean) override { return record(L"erase"); }
  Acad::ErrorStatus getClassID(CLSID*) override { return record(L"getClassID"); }

  std::vector<std::wstring> calls;

private:
  Acad::ErrorStatus record(const wchar_t* call)
  {
    calls.push_back(call);
    return Acad::eInvalidIndex;
  }
};
