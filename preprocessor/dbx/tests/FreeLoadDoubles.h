/*
 * Gives the abstract free-load base just enough body to be created, filed, cloned and erased in
 * tests. The shared body answers the drawing, snap, grip and stretch calls with fixed results and
 * sends the record functions on to the base. Two thin classes derive from it and differ in their
 * runtime registration alone. A test has to register both and build the class hierarchy before it
 * uses their casts.
 */
#pragma once
// Two concrete free loads for the tests of the free-load base: one
// registered under "KRV_CFreeLoad", one under "AcDbEntity" (as some free
// loads are). Both keep their load points in memory only.
#include "KRV_CFreeLoad.h"

#include "db/dbentity.h"

class TestLoadBody : public KRV_CFreeLoad {
public:
  KRV_CLoadPntVec m_points;
  int m_udl = 0;

  void check() const override { KRV_CFreeLoad::check(); }
  void acdb_assertReadEnabled() const override { assertReadEnabled(); }
  void acdb_assertWriteEnabled() override { assertWriteEnabled(); }
  void info() const override {}
  int getIsUdl() const override { return m_udl; }
  KRV_CLoadPntVec getLoadPntVec() const override { return m_points; }
  void setIsUdl(int udl) override { m_udl = udl; }
  void setLoadPntVec(const KRV_CLoadPntVec& points) override { m_points = points; }
  std::wstring getLayerNamePrefix() const override { return L"T"; }
  LoadNature getLoadNature() const override { return kPointLoad; }
  Adesk::Boolean subWorldDraw(AcGiWorldDraw*) override { return Adesk::kTrue; }
  // The four record functions add no fields, so what a test finds after the base's subclass marker
  // is the base part alone. Load points and the uniform flag are therefore lost on filing.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override { return KRV_CFreeLoad::dwgInFields(filer); }
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override { return KRV_CFreeLoad::dwgOutFields(filer); }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override { return KRV_CFreeLoad::dxfInFields(filer); }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override { return KRV_CFreeLoad::dxfOutFields(filer); }
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&, const AcGePoint3d&,
                                      const AcGeMatrix3d&, AcGePoint3dArray&, AcDbIntArray&) const override
  {
    return Acad::eOk;
  }
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d&) override { return Acad::eOk; }
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const override
  {
    return Acad::eOk;
  }
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) override { return Acad::eOk; }
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray&) const override { return Acad::eOk; }
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray&, const AcGeVector3d&) override { return Acad::eOk; }

  using KRV_CFreeLoad::calcArrowDirVec;
  using KRV_CFreeLoad::drawDashedLines;
  using KRV_CFreeLoad::loadIsGlobal;
  using KRV_CFreeLoad::onPostReadIn;
  using KRV_CFreeLoad::showSimpleRep;
};

class TestLoadUnderBase : public TestLoadBody {
public:
  // The macro declares the class's own descriptor and isA; the parent is named where the members
  // are defined, in the test source.
  ACRX_DECLARE_MEMBERS(TestLoadUnderBase);
};

class TestLoadUnderEntity : public TestLoadBody {
public:
  ACRX_DECLARE_MEMBERS(TestLoadUnderEntity);
};
