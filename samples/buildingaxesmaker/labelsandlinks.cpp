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

bool addLabelsAndLink(AcDbDatabase* db, const AcDbObjectId& pointId, const AcDbObjectId& axisId, const PlacedLabel& placed)
{
  // Each wide character is narrowed on its own, so the name has to be plain ASCII, as "P1" is.
  const std::string name(placed.name.begin(), placed.name.end());
  AcDbObjectId graphId;
  {
    KRV_VUVTransactionManager tm(db, false);
    const auto graph = krv::openGlobalAssocGraphAndObjectId(db, krv::kGlobalAssocGraph, AcDb::kForWrite, true);
    if (!graph.first) return false;
    // The id is kept because the point's graph member needs it after this block has ended.
    graphId = graph.second;
    auto position = std::make_shared<krv::AssocAction_AxisData>();
    position->setData(placed.s, pointId, placed.xform);
    position->setName(name);
    // The link runs from the axis to the point, and the action on it holds the station, the
    // point's id, its transformation and its name.
    krv::AssocGraphEditing::add_link_action(*graph.first, axisId, pointId, position);
  }

  AcDbObject* open = nullptr;
  // The point is opened for write here, so the caller must have closed it first, as addAxes does.
  if (acdbOpenObject(open, pointId, AcDb::kForWrite) != Acad::eOk) return false;
  auto* point = krv::be::KRV_BEPoint::cast(open);
  auto label = boost::static_pointer_cast<krv::Plugin_Label_RefToAxis>(krv::Plugin_Label_RefToAxis::createPlugin());
  point->addPlugin(label);
  label->setLabel(0, placed.name.c_str(), placed.labelOffset);
  label->setTargetPoint(placed.target);
  // A second plugin on the same point records which graph it belongs to, using the id saved above.
  auto member = boost::static_pointer_cast<krv::Plugin_AssocGraphMember>(krv::Plugin_AssocGraphMember::createPlugin());
  point->addPlugin(member);
  member->linkAssocGraph(graphId);
  open->close();
  return true;
}
