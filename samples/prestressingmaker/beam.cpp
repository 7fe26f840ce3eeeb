/*
 * Appends an axis and two structural lines to model space, then records in the association network
 * how they depend on one another. The entities come first because the network's nodes are made
 * from their object ids. A plugin on each line makes it a duct or a tendon, and relate() then ties
 * a source object to a dependent one through an action.
 */
#include "beam.h"

#include "krv_pt_actions.h"
#include "krv_pt_duct.h"
#include "krv_pt_tendon.h"
#include "sampledrawing.h"

#include "KRV_VUVTransactionManager.h"
#include "beCurve.h"
#include "geomAxis.h"
#include "krv_assoc_access.h"
#include "krv_assoc_builtin.h"

#include "db/dbdatabase.h"
#include "db/dbline.h"

#include <boost/make_shared.hpp>

#include <memory>
#include <string>

namespace prestressingsample {

namespace {

using docsample::addToModelSpace;

bool addAxis(AcDbDatabase* db, const AcGeVector3d& offset, AcDbObjectId& id)
{
  auto axis = krv::geom::KRV_GeomAxis::create();
  axis->common().setData("P1", 0.0, 20.0, 20.0, AcGeVector3d::kZAxis, 0);
  std::deque<krv::geom::KRV_GeomAxis::GeomPoint> points;
  // The offset is added to the points only; the 20 m between them matches the lengths given to
  // setData.
  for (const AcGePoint3d& p : {AcGePoint3d(0, 2, 0), AcGePoint3d(20, 2, 0)}) points.push_back({p + offset, 0, 0.0});
  axis->setGeomPoints(points);
  return addToModelSpace(db, axis.release(), &id);
}

// A structural line linked to "VAVAZ" carrying the plugin.
bool addLine(AcDbDatabase* db, const AcGePoint3d& from, const AcGePoint3d& to,
             const boost::shared_ptr<krv::elem::ElementBase::IPlugin>& plugin, AcDbObjectId& id)
{
  auto* line = new krv::be::KRV_BECurve(boost::make_shared<AcDbLine>(from, to));
  line->setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
  line->addPlugin(plugin);
  return addToModelSpace(db, line, &id);
}

// Makes an action of the given kind that reads `from` and writes `to`, so a change to the first
// drives the second. A null tag leaves the action untagged. Both dependencies are attached before
// the action is handed to the network.
template <class Kind>
void relate(krv::assoc::arx::AccessNetwork& network, const char* tag, const AcDbObjectId& from,
            const AcDbObjectId& to)
{
  using namespace krv::assoc;
  std::shared_ptr<Action> action(Kind::create());
  if (tag) action->tags().insert(tag);
  action->add_read_dependency(arx::DependsOnModifedObject::create(action, network.get_or_create_node(from)));
  action->add_write_dependency(WriteDependency::create(action, network.get_or_create_node(to)));
  network.action(action);
}

}  // namespace

bool addPrestressing(AcDbDatabase* db, const AcGeVector3d& offset)
{
  AcDbObjectId axis, duct, tendon;
  const boost::shared_ptr<krv::pt::Plugin_Duct> ductPlugin(new krv::pt::Plugin_Duct());
  ductPlugin->setPrestressingElementType(krv::pt::PrestressingElementType(0));
  const boost::shared_ptr<krv::pt::Plugin_Tendon> tendonPlugin(new krv::pt::Plugin_Tendon());
  tendonPlugin->setGeometryReferenceType(krv::pt::Plugin_Tendon::GeometryReferenceType(1));
  // The std::string is spelled out because boost::any keeps the exact type, and a bare literal
  // would be stored as a character pointer.
  tendonPlugin->setValue().put("tendon._sig.kind", boost::any(std::string("leri")));
  if (!addAxis(db, offset, axis) ||
      !addLine(db, AcGePoint3d(0, 0, 0) + offset, AcGePoint3d(20, 0, 0) + offset, ductPlugin, duct) ||
      !addLine(db, AcGePoint3d(0, -1, 0) + offset, AcGePoint3d(20, -1, 0) + offset, tendonPlugin, tendon))
    return false;
  KRV_VUVTransactionManager tm(db, false);
  // The network works through tm, so tm is declared first and, being destroyed in reverse order,
  // outlives it.
  krv::assoc::arx::AccessNetwork network(tm, AcDb::kForWrite);
  if (!network.valid()) return false;
  relate<krv::pt::Action_DuctRelativeToAxis>(network, "pt/erase_duct", axis, duct);
  relate<krv::pt::Action_TendonRelativeToDuct>(network, "pt/erase_pt", duct, tendon);
  // The duct is both source and target here, and the action carries no tag.
  relate<krv::pt::AssocAction_CloneDuct>(network, nullptr, duct, duct);
  return true;
}

}  // namespace prestressingsample
