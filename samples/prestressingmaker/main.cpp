// krv_make_prestressing: writes a drawing of the prestressing module's
// plugins and action kinds in the binary format (DXF carries only the host
// part of the structural lines and of the network object): the structural
// system made as the document sample's, an axis along x, a duct on a
// structural line over it and a tendon on a second structural line beside
// the duct, referenced to it and marked for arrows at both ends. The
// network relates them through the module's kinds: the duct relative to the
// axis ("pt/erase_duct"), the tendon relative to the duct ("pt/erase_pt"),
// and a clone of the duct.
//   krv_make_prestressing FOLDER    writes FOLDER/prestressing.krvdwg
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

namespace {

using namespace docsample;

bool addAxis(AcDbDatabase* db, AcDbObjectId& id)
{
  auto axis = krv::geom::KRV_GeomAxis::create();
  axis->common().setData("P1", 0.0, 20.0, 20.0, AcGeVector3d::kZAxis, 0);
  std::deque<krv::geom::KRV_GeomAxis::GeomPoint> points;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 2, 0), AcGePoint3d(20, 2, 0)}) points.push_back({p, 0, 0.0});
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

bool addPrestressing(AcDbDatabase* db)
{
  AcDbObjectId axis, duct, tendon;
  const boost::shared_ptr<krv::pt::Plugin_Duct> ductPlugin(new krv::pt::Plugin_Duct());
  ductPlugin->setPrestressingElementType(krv::pt::PrestressingElementType(0));
  const boost::shared_ptr<krv::pt::Plugin_Tendon> tendonPlugin(new krv::pt::Plugin_Tendon());
  tendonPlugin->setGeometryReferenceType(krv::pt::Plugin_Tendon::GeometryReferenceType(1));
  tendonPlugin->setValue().put("tendon._sig.kind", boost::any(std::string("leri")));
  if (!addAxis(db, axis) || !addLine(db, AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0), ductPlugin, duct) ||
      !addLine(db, AcGePoint3d(0, -1, 0), AcGePoint3d(20, -1, 0), tendonPlugin, tendon))
    return false;
  KRV_VUVTransactionManager tm(db, false);
  krv::assoc::arx::AccessNetwork network(tm, AcDb::kForWrite);
  if (!network.valid()) return false;
  relate<krv::pt::Action_DuctRelativeToAxis>(network, "pt/erase_duct", axis, duct);
  relate<krv::pt::Action_TendonRelativeToDuct>(network, "pt/erase_pt", duct, tendon);
  relate<krv::pt::AssocAction_CloneDuct>(network, nullptr, duct, duct);
  return true;
}

}  // namespace

int main(int argc, char** argv)
{
  return makeSampleDrawing(argc, argv, L"krvidorvane201_x64.dbx", "structural-element", "prestressing.krvdwg", 1.0f,
                           [](AcDbDatabase* db) { return addSystemLayer(db) && addPrestressing(db); });
}
