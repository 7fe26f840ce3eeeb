#pragma once
// A line-element protocol extension for tests: it records every call by
// name, answers the curve queries from the element's host line, transforms
// that line, and is set for one class while a ScopedLineExtension lives.
#include "KRV_CQuilmarLinear.h"

#include "db/dbline.h"
#include "ge/gemat3d.h"

#include <string>
#include <vector>

template <class Kind>
class LineExtensionDouble : public Kind {
public:
  std::vector<std::string> calls;
  CLSID classId{0x1234, 0x56, 0x78, {1, 2, 3, 4, 5, 6, 7, 8}};

  void infoEdit(KRV_CQuilmarLinear*) override { calls.push_back("infoEdit"); }
  Acad::ErrorStatus audit(KRV_CQuilmarLinear*, AcDbAuditInfo*) override { return record("audit"); }
  Acad::ErrorStatus moveGripPointsAt(KRV_CQuilmarLinear*, const AcDbIntArray&, const AcGeVector3d&) override
  {
    return record("moveGripPointsAt");
  }
  Acad::ErrorStatus transformBy(KRV_CQuilmarLinear* element, const AcGeMatrix3d& matrix) override
  {
    calls.push_back("transformBy");
    return element->transformLineBy(matrix);
  }
  Acad::ErrorStatus onMoved(KRV_CQuilmarLinear*) override { return record("onMoved"); }
  Acad::ErrorStatus fixOnMovedNode(KRV_CQuilmarLinear*, const AcDbObjectId&, const AcGePoint3d&) override
  {
    return record("fixOnMovedNode");
  }
  Acad::ErrorStatus orientToGravity(KRV_CQuilmarLinear*) override { return record("orientToGravity"); }
  std::pair<Acad::ErrorStatus, bool> splitAt(KRV_CQuilmarLinear*, const AcDbObjectId&, AcDbObjectId&, AcDbObjectId&,
                                             short) override
  {
    return {record("splitAt"), true};
  }
  Adesk::Boolean worldDraw(KRV_CQuilmarLinear*, AcGiWorldDraw*) override
  {
    calls.push_back("worldDraw");
    return Adesk::kTrue;
  }
  void viewportDraw(KRV_CQuilmarLinear*, AcGiViewportDraw*) override { calls.push_back("viewportDraw"); }
  Acad::ErrorStatus moveGripPointsAt(KRV_CQuilmarLinear*, const AcDbVoidPtrArray&, const AcGeVector3d&, int) override
  {
    return record("moveGripPointsAtData");
  }
  Acad::ErrorStatus erase(KRV_CQuilmarLinear*, Adesk::Boolean) override { return record("erase"); }
  Acad::ErrorStatus deepClone(AcDbObject*, AcDbObject*&, AcDbIdMapping&, Adesk::Boolean,
                              const KRV_CQuilmarLinear*) override
  {
    return record("deepClone");
  }
  Acad::ErrorStatus wblockClone(AcRxObject*, AcDbObject*&, AcDbIdMapping&, Adesk::Boolean,
                                const KRV_CQuilmarLinear*) override
  {
    return record("wblockClone");
  }
  Acad::ErrorStatus extend(KRV_CQuilmarLinear*, double) override { return record("extendParam"); }
  Acad::ErrorStatus extend(KRV_CQuilmarLinear*, Adesk::Boolean, const AcGePoint3d&) override
  {
    return record("extendPoint");
  }
  Acad::ErrorStatus getClosestPointTo(const KRV_CQuilmarLinear* element, const AcGePoint3d& given,
                                      AcGePoint3d& onCurve, Adesk::Boolean extend) override
  {
    calls.push_back("getClosestPointTo");
    return AcDbLine(element->startPoint(), element->endPoint()).getClosestPointTo(given, onCurve, extend);
  }
  Acad::ErrorStatus getClosestPointTo(const KRV_CQuilmarLinear* element, const AcGePoint3d& given,
                                      const AcGeVector3d& direction, AcGePoint3d& onCurve,
                                      Adesk::Boolean extend) override
  {
    calls.push_back("getClosestPointToAlong");
    return AcDbLine(element->startPoint(), element->endPoint()).getClosestPointTo(given, direction, onCurve, extend);
  }
  Acad::ErrorStatus getSplitCurves(const KRV_CQuilmarLinear*, const AcGeDoubleArray&, AcDbVoidPtrArray&) override
  {
    return record("getSplitCurves");
  }
  Acad::ErrorStatus getEndPoint(const KRV_CQuilmarLinear* element, AcGePoint3d& point) override
  {
    calls.push_back("getEndPoint");
    point = element->endPoint();
    return Acad::eOk;
  }
  Adesk::Boolean isPlanar(const KRV_CQuilmarLinear*) override
  {
    calls.push_back("isPlanar");
    return Adesk::kTrue;
  }
  Acad::ErrorStatus getPlane(const KRV_CQuilmarLinear*, AcGePlane&, AcDb::Planarity&) override
  {
    return record("getPlane");
  }
  Acad::ErrorStatus getFirstDeriv(const KRV_CQuilmarLinear*, const AcGePoint3d&, AcGeVector3d&) override
  {
    return record("getFirstDeriv");
  }
  Acad::ErrorStatus getOffsetCurves(const KRV_CQuilmarLinear*, double, AcDbVoidPtrArray&) override
  {
    return record("getOffsetCurves");
  }
  Acad::ErrorStatus getClassID(CLSID* id) override
  {
    calls.push_back("getClassID");
    *id = classId;
    return Acad::eOk;
  }

private:
  // A status no fallback gives, so that a forwarded answer shows.
  Acad::ErrorStatus record(const char* name)
  {
    calls.push_back(name);
    return Acad::eWasErased;
  }
};

// Sets the double as the extension of class T for its lifetime.
template <class T, class Kind>
class ScopedLineExtension {
public:
  explicit ScopedLineExtension(LineExtensionDouble<Kind>& extension) { T::setProtExt(&extension); }
  ~ScopedLineExtension() { T::setProtExt(nullptr); }
  ScopedLineExtension(const ScopedLineExtension&) = delete;
  ScopedLineExtension& operator=(const ScopedLineExtension&) = delete;
};
