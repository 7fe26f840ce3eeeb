#pragma once
// The references of an element to a building-model axis, as link actions
// of the older graph: a curve along the axis between two positions, a named
// endpoint and transform of the target at one position, and the target's
// base transform at one position. They carry and file their data; other
// modules fill and read them. Evaluating one is a fault.
#include "AssocAction_AxisData.h"
#include "krv_vurn_export.h"

#include "ge/geintrvl.h"
#include "ge/gepnt3d.h"

#include <boost/function.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace krv {

class KRV_VURN_Axis;

class KRV_VURN_EXPORT AssocAction_Curve_RefToAxis : public AssocAction {
public:
  static unsigned long kVersion;
  static unsigned long kMagic;
  static int kDefaultPriority;

  AssocAction_Curve_RefToAxis();
  ~AssocAction_Curve_RefToAxis() override;

  static AssocAction* create();
  static std::string s_id();
  std::string isA() const override;

  const AssocAction_AxisData& startData() const { return m_start; }
  const AssocAction_AxisData& endData() const { return m_end; }
  // A position by station: no placement, the identity.
  void setStartS(double s);
  void setEndS(double s);
  // A position by placement: station 0, the identity.
  void setStartPlacement(const AcDbObjectId& placement);
  void setEndPlacement(const AcDbObjectId& placement);
  void setEndUnlimited(bool unlimited) { m_endUnlimited = unlimited; }
  bool endUnlimited() const { return m_endUnlimited; }
  void setTargetSubEntityId(int id) { m_targetSubEntityId = id; }
  // None for a negative id.
  boost::optional<int> targetSubEntityId() const;
  // From the start's station to the end's.
  AcGeInterval getInterval() const;

  void evaluate(const AcDbObjectId& from, const AcDbObjectId& to) override;
  void getDisplayPropertyValues(std::deque<std::pair<std::string, std::string>>& values) const override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

  static bool readAndCheckVersion(AcDbDwgFiler& filer, unsigned long* version);
  static bool readAndCheckMagicNo(AcDbDwgFiler& filer);

private:
  bool m_endUnlimited = false;
  AssocAction_AxisData m_start;
  AssocAction_AxisData m_end;
  int m_targetSubEntityId = -1;
};

class KRV_VURN_EXPORT AssocAction_RefToAxis_Point : public AssocAction_AxisData {
public:
  static unsigned long kVersion;
  static unsigned long kMagic;
  static int kDefaultPriority;
  static boost::optional<std::string> kNoCrossSectionPoint;
  // The point of the named cross-section point at a station of an axis; set
  // by other modules, called by none of this one.
  static boost::function<boost::optional<AcGePoint3d>(KRV_VURN_Axis*, double, const std::string&)>
      s_resolveCsPoint;

  ~AssocAction_RefToAxis_Point() override;

  static AssocAction* create();
  static std::string s_id();
  std::string isA() const override;

  void setSourceCrossSectionPoint(const boost::optional<std::string>& name) { m_sourceCrossSectionPoint = name; }
  boost::optional<std::string> sourceCrossSectionPoint() const { return m_sourceCrossSectionPoint; }
  void setTargetEndpoint(const std::string& name) { m_targetEndpoint = name; }
  const std::string& targetEndpoint() const { return m_targetEndpoint; }
  void setTargetXform(const std::string& name) { m_targetXform = name; }
  const std::string& targetXform() const { return m_targetXform; }

  // Links are made by the companion application; these answer none.
  static boost::shared_ptr<AssocAction_RefToAxis_Point> makeLink(const AcDbObjectId&, const AcDbObjectId&,
                                                                 const std::string&, const std::string&,
                                                                 const AcDbObjectId&, const AcGeMatrix3d&,
                                                                 const boost::optional<std::string>&);
  static boost::shared_ptr<AssocAction_RefToAxis_Point> makeLink(const AcDbObjectId&, const AcDbObjectId&,
                                                                 const std::string&, const std::string&, double,
                                                                 const boost::optional<std::string>&);
  static boost::shared_ptr<AssocAction_RefToAxis_Point> makeOrUpdateLink(
      const std::string&, const AcDbObjectId&, const AcDbObjectId&, const std::string&, const std::string&, double,
      const AcDbObjectId&, const boost::optional<AcGeMatrix3d>&, const boost::optional<std::string>&);

  void evaluate(const AcDbObjectId& from, const AcDbObjectId& to) override;
  void getDisplayPropertyValues(std::deque<std::pair<std::string, std::string>>& values) const override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

  static bool readAndCheckVersion(AcDbDwgFiler& filer, unsigned long* version);
  static bool readAndCheckMagicNo(AcDbDwgFiler& filer);

private:
  AssocAction_RefToAxis_Point();

  boost::optional<std::string> m_sourceCrossSectionPoint;
  std::string m_targetEndpoint;
  std::string m_targetXform;
  AcDbObjectId m_storedObjectId;
};

class KRV_VURN_EXPORT AssocAction_RefToAxis_BaseXform : public AssocAction_AxisData {
public:
  static unsigned long kVersion;
  static unsigned long kMagic;
  static int kDefaultPriority;

  AssocAction_RefToAxis_BaseXform();

  static AssocAction* create();
  static std::string s_id();
  std::string isA() const override;

  // Links are made by the companion application; this answers none.
  static boost::shared_ptr<AssocAction_RefToAxis_BaseXform> makeOrUpdateLink(const std::string&, const AcDbObjectId&,
                                                                             const AcDbObjectId&, double,
                                                                             const AcDbObjectId&, const AcGeMatrix3d&);

  void evaluate(const AcDbObjectId& from, const AcDbObjectId& to) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

  static bool readAndCheckVersion(AcDbDwgFiler& filer, unsigned long* version);
  static bool readAndCheckMagicNo(AcDbDwgFiler& filer);
};

}  // namespace krv
