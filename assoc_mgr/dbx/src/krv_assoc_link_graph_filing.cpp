// The DWG record of an associativity graph: version, links with their ends
// and actions (type id, the action's own record, a marker after each), and
// a closing marker. Failures that end the filing are thrown as the status;
// an action of a type no loaded module makes throws eMakeMeProxy.
#include "krv_assoc_link_graph_impl.h"

#include "SmartAssert.h"
#include "acstring.h"
#include "filer/dwgfiler.h"
#include "krv_checkstatus.h"
#include "krv_versionwarn.h"

#include <string>

namespace krv {

namespace {

// A filer status that ends the filing.
void checkOrThrow(Acad::ErrorStatus errorStatus, const char* file, int line)
{
  if (!::krv::arx::checkErrorStatusEqual(errorStatus, Acad::eOk, "errorStatus", file, line)) throw errorStatus;
}

#define KRV_GRAPH_CHECK(call, text) ::krv::arx::checkErrorStatusEqual((call), Acad::eOk, text, __FILE__, __LINE__)
#define KRV_GRAPH_REQUIRE(call) checkOrThrow((call), __FILE__, __LINE__)

}  // namespace

void AssocGraph::dwgIn(AcDbDwgFiler& filer, AcDbObject* holder)
{
  auto& data_ = m_impl->data_;
  data_.clear();
  Adesk::UInt32 version = 0;
  KRV_GRAPH_CHECK(filer.readUInt32(&version), "filer.readUInt32(&version)");
  // The first records had the marker where the version is now.
  if (version == AssocGraph_kMagic) version = 1;
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(AssocGraph_kVersion), L"ASSOC_DBX");

  Adesk::UInt32 count = 0;
  KRV_GRAPH_CHECK(filer.readUInt32( &count ), "filer.readUInt32( &count )");
  // The counts size nothing: each link and action is read as it comes, and
  // a record that ends before its counts fails at the next required field.
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    AcDbSoftPointerId id1, id2;
    KRV_GRAPH_CHECK(filer.readSoftPointerId(&id1), "filer.readSoftPointerId(&id1)");
    KRV_GRAPH_CHECK(filer.readSoftPointerId(&id2), "filer.readSoftPointerId(&id2)");
    Adesk::UInt32 actions = 0;
    KRV_GRAPH_REQUIRE(filer.readUInt32(&actions));
    auto data = std::make_shared<edge_data>();
    for (Adesk::UInt32 a = 0; a < actions; ++a) {
      AcString actionId;
      KRV_GRAPH_REQUIRE(filer.readString(actionId));
      const std::string typeId = actionId.ansiPtr();
      AssocActionPtr action = AssocActionRegistry::instance().create(typeId);
      if (!action.get()) {
        // The action's module is not loaded: its record cannot be told from
        // what follows, so the owner is kept as a proxy of its whole record.
        KRV_ASSERT(action.get()).printValue(typeId, std::string("actionId.kszPtr()")).debug("Could not create action.");
        throw Acad::eMakeMeProxy;
      }
      // A refused action record keeps the action as it was made.
      action->setReadHolder(holder);
      KRV_GRAPH_CHECK(action->dwgInFields(&filer), "action->dwgInFields(&filer)");
      action->setReadHolder(nullptr);
      data->actions().push(action);
      Adesk::UInt32 magic = 0;
      KRV_GRAPH_CHECK(filer.readUInt32(&magic), "filer.readUInt32(&magic)");
      if (magic != AssocGraph_kMagic) {
        KRV_ASSERT(magic == AssocGraph_kMagic)(magic)(AssocGraph_kMagic).printValue(typeId,
                                                                                    std::string("actionId.kszPtr()"));
      }
    }
    data_[{id1, id2}] = data;
  }
  Adesk::UInt32 magic = 0;
  KRV_GRAPH_CHECK(filer.readUInt32(&magic), "filer.readUInt32(&magic)");
  KRV_ASSERT(magic == AssocGraph_kMagic)(magic)(AssocGraph_kMagic);
}

void AssocGraph::dwgOut(AcDbDwgFiler& filer) const
{
  KRV_GRAPH_CHECK(filer.writeUInt32(AssocGraph_kVersion), "filer.writeUInt32(AssocGraph_kVersion)");
  filer.writeUInt32(static_cast<Adesk::UInt32>(m_impl->data_.size()));
  for (const auto& link : m_impl->data_) {
    filer.writeSoftPointerId(AcDbSoftPointerId(link.first.first));
    filer.writeSoftPointerId(AcDbSoftPointerId(link.first.second));
    const Adesk::UInt32 actions = link.second ? static_cast<Adesk::UInt32>(link.second->actions().size()) : 0;
    KRV_GRAPH_REQUIRE(filer.writeUInt32(actions));
    if (!link.second) continue;
    for (const auto& action : link.second->actions()) {
      KRV_GRAPH_REQUIRE(filer.writeString(AcString(action->isA().c_str(), false)));
      KRV_GRAPH_REQUIRE(action->dwgOutFields(&filer));
      KRV_GRAPH_CHECK(filer.writeUInt32(AssocGraph_kMagic), "filer.writeUInt32(AssocGraph_kMagic)");
    }
  }
  KRV_GRAPH_CHECK(filer.writeUInt32(AssocGraph_kMagic), "filer.writeUInt32(AssocGraph_kMagic)");
}

}  // namespace krv
