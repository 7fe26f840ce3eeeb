#pragma once
// Shared pieces of the structural area tests: the module started, stand-ins
// for the connected-elements plugins an area's reader fills while their
// modules are absent, a companion double and outlines.
#include "CurveTestSupport.h"
#include "beArea.h"

#include "ElementLog.h"
#include "base.h"
#include "plugin_connected_elements.h"

#include "db/dbline.h"
#include "db/dbsubeid.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace areatest {

using krv::be::KRV_BEArea;
using krv::elem::ElementPluginRegistry;
using krv::elem::Plugin_ConnectedElements;

const char* const kEdgePropsId = "krv.se.area.edgeprops.1";
const char* const kLoadsId = "krv.se.loads.2";

template <const char* const& Id>
class ConnectedStandIn : public Plugin_ConnectedElements {
public:
  ConnectedStandIn() : Plugin_ConnectedElements(kOwning) {}
  const std::string& pluginId() const override
  {
    static const std::string id = Id;
    return id;
  }
  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> create()
  {
    return boost::make_shared<ConnectedStandIn>();
  }
};

// Registers a stand-in under an id only while no module gives that plugin.
class StandInRegistration {
public:
  StandInRegistration(const char* id, ElementPluginRegistry::Creator creator) : m_id(id), m_creator(creator)
  {
    if (!ElementPluginRegistry::create(m_id)) {
      ElementPluginRegistry::registerCreator(m_id, m_creator);
      m_registered = true;
    }
  }
  ~StandInRegistration()
  {
    if (m_registered)
      ElementPluginRegistry::unregisterCreator(m_id, m_creator);
  }

private:
  std::string m_id;
  ElementPluginRegistry::Creator m_creator;
  bool m_registered = false;
};

class CompanionDouble : public krv::be::BEAreaPE {
public:
  std::wstring logText(const krv::ElementLog& log) override { return L"<" + std::to_wstring(log.size()) + L">"; }
  Acad::ErrorStatus getClassID(GUID* guid) override
  {
    classIdAsked = guid;
    return Acad::eOk;
  }
  Acad::ErrorStatus getSubentClassId(const KRV_BEArea*, const AcDbFullSubentPath& path, CLSID*) override
  {
    subentAsked = path.subentId().index();
    return Acad::eOk;
  }
  Acad::ErrorStatus audit(KRV_BEArea* area, AcDbAuditInfo*) override
  {
    audited = area;
    return Acad::eInvalidInput;
  }
  void appendGrips(const KRV_BEArea*, krv::GripManager::ScopedCreator&) override { ++gripsAppended; }
  GUID* classIdAsked = nullptr;
  Adesk::GsMarker subentAsked = 0;
  int gripsAppended = 0;
  KRV_BEArea* audited = nullptr;
};

// Line segments through the corners in order, closed back to the first.
inline void closedPolygon(krv::geom::KRV_SegmentedCurve& c, const std::vector<AcGePoint3d>& corners)
{
  for (std::size_t i = 0; i < corners.size(); ++i)
    ASSERT_TRUE(c.appendSegment(curvetest::lineSegment(corners[i], corners[(i + 1) % corners.size()]),
                                krv::geom::KRV_SegmentedCurve::AF_ALLOW_CLOSED));
}

inline void square(krv::geom::KRV_SegmentedCurve& c, double side)
{
  closedPolygon(c, {AcGePoint3d(0, 0, 0), AcGePoint3d(side, 0, 0), AcGePoint3d(side, side, 0),
                    AcGePoint3d(0, side, 0)});
}

// An entity in model space, for ids that must name objects.
inline AcDbObjectId addLine(AcDbDatabase* db)
{
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  line->setDatabaseDefaults(db);
  AcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
  line->close();
  space->close();
  return id;
}

}  // namespace areatest
