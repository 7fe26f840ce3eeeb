// The labels and the older-graph link of the building-axes sample.
#include "labelsandlinks.h"

#include "AssocAction_AxisData.h"
#include "KRV_VUVTransactionManager.h"
#include "Plugin_AssocGraphMember.h"
#include "Plugin_Label.h"
#include "bePoint.h"
#include "krv_assoc_global_graph.h"
#include "krv_assoc_link_graph.h"

#include "db/dbopen.h"

#include <boost/pointer_cast.hpp>

#include <memory>

bool addLabelsAndLink(AcDbDatabase* db, const AcDbObjectId& pointId, const AcDbObjectId& axisId)
{
  AcDbObjectId graphId;
  {
    KRV_VUVTransactionManager tm(db, false);
    const auto graph = krv::openGlobalAssocGraphAndObjectId(db, krv::kGlobalAssocGraph, AcDb::kForWrite, true);
    if (!graph.first) return false;
    graphId = graph.second;
    auto position = std::make_shared<krv::AssocAction_AxisData>();
    position->setData(8.0, pointId, AcGeMatrix3d::translation(AcGeVector3d(8, 0, 0)));
    position->setName("P1");
    krv::AssocGraphEditing::add_link_action(*graph.first, axisId, pointId, position);
  }

  AcDbObject* open = nullptr;
  if (acdbOpenObject(open, pointId, AcDb::kForWrite) != Acad::eOk) return false;
  auto* point = krv::be::KRV_BEPoint::cast(open);
  auto label = boost::static_pointer_cast<krv::Plugin_Label_RefToAxis>(krv::Plugin_Label_RefToAxis::createPlugin());
  point->addPlugin(label);
  label->setLabel(0, L"P1", AcGeVector3d(0.5, -1.0, 0));
  label->setTargetPoint(AcGePoint3d(8, -3, 0));
  auto member = boost::static_pointer_cast<krv::Plugin_AssocGraphMember>(krv::Plugin_AssocGraphMember::createPlugin());
  point->addPlugin(member);
  member->linkAssocGraph(graphId);
  open->close();
  return true;
}
