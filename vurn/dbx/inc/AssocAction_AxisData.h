#pragma once
// krv::AssocAction_AxisData: one position on a building-model axis, by
// station or by placement, with the transformation there; a link action of
// the older graph of its own and the shared part of the references to an
// axis. It carries and files its data; evaluating it does nothing.
#include "krv_assoc_link_action.h"
#include "krv_vurn_export.h"

#include "db/dbid.h"
#include "ge/gemat3d.h"

#include <deque>
#include <string>
#include <utility>

class AcDbDwgFiler;

namespace krv {

class KRV_VURN_EXPORT AssocAction_AxisData : public AssocAction {
public:
  static unsigned long kVersion;
  static unsigned long kMagic;
  static int kDefaultPriority;

  AssocAction_AxisData();
  ~AssocAction_AxisData() override;

  static AssocAction* create();
  static std::string s_id();
  std::string isA() const override;

  void setData(double s, const AcDbObjectId& placement, const AcGeMatrix3d& xform);
  void setS(double s);
  double getS() const { return m_s; }
  const AcDbObjectId& getPlacement() const { return m_placement; }
  const AcGeMatrix3d& getXform() const { return m_xform; }

  void evaluate(const AcDbObjectId& from, const AcDbObjectId& to) override;
  void getDisplayPropertyValues(std::deque<std::pair<std::string, std::string>>& values) const override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

  // The record's version; false when it is newer than this class files.
  static bool readAndCheckVersion(AcDbDwgFiler& filer, unsigned long* version);
  // The end marker; false when it is not this class's.
  static bool readAndCheckMagicNo(AcDbDwgFiler& filer);

private:
  double m_s = 0.0;
  AcDbObjectId m_placement;
  AcGeMatrix3d m_xform = AcGeMatrix3d::kIdentity;
};

}  // namespace krv
