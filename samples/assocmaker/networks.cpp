// The associativity sample's network actions and link-graph edge.
#include "networks.h"

#include "KRV_AssocNetwork.h"
#include "krv_assoc_builtin.h"
#include "krv_assoc_factory.h"
#include "krv_assoc_global_graph.h"

#include "db/dbdatabase.h"
#include "db/dbopen.h"

namespace assocsample {

bool addNetwork(AcDbDatabase* db, AcDbObjectId source, AcDbObjectId target,
                const std::vector<std::shared_ptr<krv::assoc::Action>>& more)
{
  using namespace krv::assoc;
  AcDbObjectId netId;
  {
    // The network is edited inside this block, and only its id leaves it: the manager is destroyed
    // at the closing brace, before the source is opened for write below.
    KRV_VUVTransactionManager tm(db, false);
    auto found = arx::getMgrAndId(tm, AcDb::kForWrite);
    if (!found.first)
      return false;
    netId = found.second;
    auto erase = Action::factory().create("EraseDependentObject");
    auto group = Action::factory().create("Network");
    if (!erase || !group)
      return false;
    // The object read is what sets an action off and the object written is what it acts on, so
    // swapping source and target here would erase the first line when the second goes.
    erase->add_read_dependency(arx::DependsOnErasedObject::create(erase, Node(source)));
    erase->add_write_dependency(WriteDependency::create(erase, Node(target)));
    erase->tags().insert("sample");
    erase->assign_uid();
    group->add_read_dependency(arx::DependsOnModifedObject::create(group, Node(source)));
    group->add_write_dependency(WriteDependency::create(group, Node(target)));
    // Assignment replaces the whole tag set, where the insert above adds one tag to it.
    group->tags() = {"follow", "sample"};
    group->assign_uid();
    // Both actions enter the network complete, with dependencies, tags and uid. Those in `more`
    // are added as they come, after these two, so the caller has to finish them beforehand.
    found.first->topLevelNetwork.add(erase);
    found.first->topLevelNetwork.add(group);
    for (const auto& action : more) found.first->topLevelNetwork.add(action);
  }
  AcDbObject* obj = nullptr;
  if (acdbOpenAcDbObject(obj, source, AcDb::kForWrite) != Acad::eOk)
    return false;
  obj->addPersistentReactor(netId);
  obj->close();
  return true;
}

bool addLinkGraph(AcDbDatabase* db, AcDbObjectId source, AcDbObjectId target)
{
  AcDbObjectId reactorId;
  {
    KRV_VUVTransactionManager tm(db, false);
    auto global = krv::openGlobalAssocGraphAndObjectId(db, krv::kGlobalAssocGraph, AcDb::kForWrite, true);
    if (!global.first)
      return false;
    reactorId = global.second;
    // The edge data is default-constructed, so the edge joins the two objects without a link
    // action.
    krv::AssocGraphEditing::add_edge(*global.first, source, target, krv::AssocGraph::edge_data());
  }
  return krv::acad::addPersistentReactorIfNotExists(source, reactorId) == Acad::eOk;
}

}  // namespace assocsample
