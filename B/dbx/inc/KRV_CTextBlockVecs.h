#pragma once
// The state of one label block in one viewport: the normal of the block's
// plane, a user offset for each of its six texts and which of them were
// placed the last time the block was drawn. Owners keep one per viewport
// (KRV_CVpDepData) and file it inside their own record, which hands its
// version to the readers.
//
// Text slots of a mesh label block: 0 type, 1 size, 2 free text,
// 3 multiplier, 4 lap length, 5 stirrup bend; bar views use the six slots
// for their own texts. Indexes are 0 to 5 and are not tested.
#include "tekoralb_export.h"

#include "acadstrc.h"
#include "adesk.h"
#include "ge/gevec3d.h"

class AcDbDwgFiler;
class AcDbDxfFiler;

class TEKORALB_EXPORT KRV_CTextBlockVecs {
public:
  static constexpr int kNrOfTexts = 6;

  KRV_CTextBlockVecs();
  KRV_CTextBlockVecs(const KRV_CTextBlockVecs& other) = default;
  KRV_CTextBlockVecs& operator=(const KRV_CTextBlockVecs& other) = default;

  int getNeeded(int i) const { return m_Needed[i]; }
  void setNeeded(int i, int value) { m_Needed[i] = value; }
  // How many of the six texts were placed.
  int numberOfNeededVecs() const;

  const AcGeVector3d& getVector(int i) const { return m_Vector[i]; }
  AcGeVector3d& getVectorNc(int i) { return m_Vector[i]; }
  void setVector(int i, const AcGeVector3d& vector) { m_Vector[i] = vector; }
  void addVector(int i, const AcGeVector3d& vector) { m_Vector[i] += vector; }

  const AcGeVector3d& getNormal() const { return m_Normal; }
  AcGeVector3d& getNormalNc() { return m_Normal; }

  // Set and read by the label drawing of bar views; not filed.
  double getWidthToLeft() const { return m_WidthToLeft; }
  void setWidthToLeft(double width) { m_WidthToLeft = width; }
  double getWidthToRight() const { return m_WidthToRight; }
  void setWidthToRight(double width) { m_WidthToRight = width; }

  // Assertions only: the flags are 0 or 1, the offsets finite and shorter
  // than 100000000, the normal of unit length.
  void check() const;

  // The same values filed, exactly (the widths, which are not filed, are
  // not compared).
  bool operator==(const KRV_CTextBlockVecs& other) const;

  // version: that of the owner's record. Records before 400 hold five
  // texts, records up to 601 an offset only for a placed text, records
  // before 800 no normal.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, long version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, long version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

private:
  Adesk::Boolean m_Needed[kNrOfTexts];
  AcGeVector3d m_Vector[kNrOfTexts];
  AcGeVector3d m_Normal;
  double m_WidthToLeft = 0.0;
  double m_WidthToRight = 0.0;
};
