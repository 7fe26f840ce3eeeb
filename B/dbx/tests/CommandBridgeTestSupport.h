#pragma once
// The region bridge of a companion application that lets every region edit
// through and tells the command in progress.
#include "KRV_CRegion.h"

// Tells the command in progress.
class CommandBridge : public KRV_CRegion2ARX {
public:
  Acad::ErrorStatus subErase(const AcDbObject*, Adesk::Boolean) override { return Acad::eOk; }
  Acad::ErrorStatus explode(const AcDbEntity*, AcDbVoidPtrArray&) override { return Acad::eOk; }
  Acad::ErrorStatus transformBy(AcDbEntity*, const AcGeMatrix3d&) override { return Acad::eOk; }
  Acad::ErrorStatus getGripPoints(const AcDbEntity*, AcDbGripDataPtrArray&, const double, const int,
                                  const AcGeVector3d&, const int) override
  {
    return Acad::eOk;
  }
  Acad::ErrorStatus moveGripPointsAt(AcDbEntity*, const AcDbIntArray&, const AcGeVector3d&, const int,
                                     const AcDbVoidPtrArray&) override
  {
    return Acad::eOk;
  }
  void lockDocument(const AcDbDatabase*) override {}
  void lockCurrentDocument() override {}
  void unlockDocument() override {}
  CString currentCommandName() override { return command; }
  CString command;
};
