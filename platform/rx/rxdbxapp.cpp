#include "rx/rxdbxapp.h"

#include "moduletable.h"
#include "rx/rxdlinkr.h"
#include "rxcore.h"

#include <algorithm>
#include <vector>

namespace plat::rxdetail {
namespace {

// Every module's object entries, in the order their modules constructed them.
std::vector<RxObjectEntry*>& objectEntries()
{
  static auto* const entries = new std::vector<RxObjectEntry*>();
  return *entries;
}

// The module of an application object: where the object lies, or, for one
// made on the heap, where its class's virtual table lies.
void* moduleOfApp(const AcRxDbxApp* app)
{
  if (void* module = linkMapOf(app)) return module;
  return linkMapOf(*reinterpret_cast<void* const*>(app));
}

std::vector<RxObjectEntry*> entriesOfModule(const AcRxDbxApp* app)
{
  const void* module = moduleOfApp(app);
  std::vector<RxObjectEntry*> mine;
  for (RxObjectEntry* entry : objectEntries())
    if (module && linkMapOf(entry) == module) mine.push_back(entry);
  return mine;
}

}  // namespace
}  // namespace plat::rxdetail

namespace plat {

RxObjectEntry::RxObjectEntry(AcRxClass* (*descFunc)(), void (*rxInitFunc)())
    : desc(descFunc), rxInit(rxInitFunc)
{
  rxdetail::objectEntries().push_back(this);
}

RxObjectEntry::~RxObjectEntry()
{
  auto& entries = rxdetail::objectEntries();
  entries.erase(std::remove(entries.begin(), entries.end(), this), entries.end());
}

}  // namespace plat

AcRx::AppRetCode AcRxDbxApp::On_kInitAppMsg(void* pkt)
{
  m_hdllInstance = static_cast<HINSTANCE>(plat::rxdetail::moduleOfApp(this));
  if (AcRxDynamicLinker* linker = acrxDynamicLinker) {
    if (m_bUnlockAppOnInit) linker->unlockApplication(pkt);
    if (m_bMDIAwareOnInit) linker->registerAppMDIAware(pkt);
  }
  onInitApp();
  int registered = 0;
  for (plat::RxObjectEntry* entry : plat::rxdetail::entriesOfModule(this)) {
    if (!entry->rxInit) continue;
    entry->rxInit();
    entry->registered = true;
    ++registered;
  }
  if (registered > 0) acrxBuildClassHierarchy();
  return AcRx::kRetOK;
}

AcRx::AppRetCode AcRxDbxApp::On_kUnloadAppMsg(void*)
{
  const auto& classes = plat::rxdetail::core().classes;
  std::vector<plat::RxObjectEntry*> pending;
  for (plat::RxObjectEntry* entry : plat::rxdetail::entriesOfModule(this)) {
    if (!entry->registered) continue;
    // A class the module deleted itself is done.
    if (!entry->desc || !classes.isLive(entry->desc())) {
      entry->registered = false;
      continue;
    }
    pending.push_back(entry);
  }
  while (!pending.empty()) {
    // The first entry that no other pending entry is registered below.
    auto next = std::find_if(pending.begin(), pending.end(), [&](plat::RxObjectEntry* e) {
      return std::none_of(pending.begin(), pending.end(), [&](plat::RxObjectEntry* other) {
        return other != e && other->desc()->isDerivedFrom(e->desc());
      });
    });
    if (next == pending.end()) next = pending.begin();
    deleteAcRxClass((*next)->desc());
    (*next)->registered = false;
    pending.erase(next);
  }
  return AcRx::kRetOK;
}
