/*
 * Registers runtime classes, links them to their parents by name and keeps for each the chain from
 * its root down. A list holds the live classes, while a dictionary gives the one last entered
 * under a name, so a class can be live without being found. Chains are computed from the parent
 * links, so each change of those links ends in linkChains. The free functions at the end work on
 * the one registry in core().
 */
#include "rxcore.h"

#include "moduletable.h"

#include <algorithm>

namespace plat::rxdetail {
namespace {
std::wstring text(const ACHAR* s)
{
  return s ? std::wstring(s) : std::wstring();
}
}  // namespace

AcRxClass* ClassRegistry::find(const ACHAR* name) const
{
  if (!name) return nullptr;
  // Runtime type test: the class dictionary can hold only descriptors, but
  // nothing forbids a module to put something else there.
  return dynamic_cast<AcRxClass*>(m_dictionary.at(name));
}

AcRxClass* ClassRegistry::create(const ACHAR* name, const ACHAR* parentName, int dwgVersion,
                                 int maintenanceVersion, int proxyFlags,
                                 AcRxPseudoConstructor constructor, const ACHAR* dxfName,
                                 const ACHAR* appName, AppNameChangeFuncPtr appNameChange,
                                 const void* registrant)
{
  if (!name || !*name) {
    postError(L"newAcRxClass: a class needs a name");
    return nullptr;
  }
  // Only names of platform classes are reserved; another name can be registered again.
  if (const AcRxClass* existing = find(name); existing && existing->m_platformClass) {
    postError(L"newAcRxClass: \"" + std::wstring(name) + L"\" is a class of the platform");
    return nullptr;
  }
  auto* cls = new AcRxClass();
  cls->m_name = name;
  cls->m_parentName = text(parentName);
  cls->m_dwgVersion = dwgVersion;
  cls->m_maintenanceVersion = maintenanceVersion;
  cls->m_proxyFlags = proxyFlags;
  cls->m_constructor = constructor;
  cls->m_dxfName = text(dxfName);
  cls->m_appName = text(appName);
  cls->m_appNameChange = appNameChange;
  m_classes.push_back(cls);
  // An address in the code that registered the class, by which holdsCodeOf tells its module.
  m_registrants[cls] = registrant;
  // A class registered earlier under this name stays alive (modules may
  // still hold it) but is no longer found by name.
  m_dictionary.atPut(name, cls);
  // Links all classes again, not just the new one: a class registered before its parent has had
  // none and finds it now.
  buildHierarchy();
  return cls;
}

void ClassRegistry::registerPlatformClass(const ACHAR* name, const ACHAR* parentName,
                                          const ACHAR* dxfName)
{
  auto* cls = new AcRxClass();
  cls->m_name = name;
  cls->m_parentName = text(parentName);
  cls->m_dxfName = text(dxfName);
  cls->m_platformClass = true;
  m_classes.push_back(cls);
  m_dictionary.atPut(name, cls);
  // Only the new class is linked here, so a parent not yet registered stays null until the next
  // buildHierarchy.
  if (parentName) cls->m_parent = find(parentName);
  linkChains();
}

AcRxClass* ClassRegistry::bindPlatformClass(const ACHAR* name, AcRxPseudoConstructor constructor)
{
  AcRxClass* cls = find(name);
  if (!cls || !cls->m_platformClass)
    acrx_abort(L"%s is not registered as a class of the platform", name ? name : L"(null)");
  // Null leaves the constructor bound earlier in place.
  if (constructor) cls->m_constructor = constructor;
  return cls;
}

bool ClassRegistry::isLive(const AcRxClass* cls) const
{
  // Compares addresses and reads nothing through cls, so remove can turn away a class no longer
  // listed before touching it.
  return cls && std::find(m_classes.begin(), m_classes.end(), cls) != m_classes.end();
}

bool ClassRegistry::wouldCycle(const AcRxClass* cls, const AcRxClass* parent)
{
  // Ends only because the links made so far have no loop; a class named as its own parent is
  // caught at the first step.
  for (const AcRxClass* c = parent; c; c = c->m_parent)
    if (c == cls) return true;
  return false;
}

void ClassRegistry::buildHierarchy()
{
  for (AcRxClass* cls : m_classes) {
    AcRxClass* parent = cls->m_parentName.empty() ? nullptr : find(cls->m_parentName.c_str());
    // With A below "B" registered first and B below "A" second, A gets B as its parent; then the
    // walk from A reaches B, so B is left without one.
    if (parent && wouldCycle(cls, parent)) {
      // Each registration comes through here again, so a refused link is reported once per class.
      if (std::find(m_loopsReported.begin(), m_loopsReported.end(), cls) == m_loopsReported.end()) {
        m_loopsReported.push_back(cls);
        postError(L"acrxBuildClassHierarchy: \"" + cls->m_name + L"\" cannot be registered below \"" +
                  cls->m_parentName + L"\", which is registered below it");
      }
      parent = nullptr;
    }
    cls->m_parent = parent;
  }
  linkChains();
}

void ClassRegistry::linkChains()
{
  for (AcRxClass* cls : m_classes) {
    cls->m_chain.clear();
    // The parents are free of loops; the count of classes bounds the walk
    // all the same.
    for (const AcRxClass* c = cls; c && cls->m_chain.size() <= m_classes.size(); c = c->m_parent)
      cls->m_chain.push_back(c);
    // Collected from the class upwards: for C below B below A the list C, B, A becomes A, B, C,
    // and the depth of C is 2. The class itself is always in it, so a root has depth 0.
    std::reverse(cls->m_chain.begin(), cls->m_chain.end());
    cls->m_depth = cls->m_chain.size() - 1;
  }
}

bool ClassRegistry::holdsCodeOf(const void* linkMap) const
{
  const auto inModule = [linkMap](const void* address) {
    // A null address or link map matches nothing, so a class without a constructor isn't counted
    // for it.
    return linkMap && address && linkMapOf(address) == linkMap;
  };
  for (const AcRxClass* cls : m_classes) {
    // Platform classes have no registrant entry, but a constructor bound to one later still
    // counts.
    const auto registrant = m_registrants.find(cls);
    if ((registrant != m_registrants.end() && inModule(registrant->second)) ||
        inModule(reinterpret_cast<const void*>(cls->m_constructor)) ||
        inModule(reinterpret_cast<const void*>(cls->m_appNameChange)))
      return true;
    // An extension object's code is where its virtual table lies.
    for (const auto& extension : cls->m_extensions)
      if (extension.second && inModule(*reinterpret_cast<void* const*>(extension.second))) return true;
  }
  return false;
}

void ClassRegistry::remove(AcRxClass* cls)
{
  if (!isLive(cls)) return;
  if (cls->m_platformClass) {
    postError(L"deleteAcRxClass: \"" + cls->m_name + L"\" is a class of the platform and stays");
    return;
  }
  // Children become roots before the delete, since linkChains follows these pointers. They keep
  // the parent's name, so a later buildHierarchy can link them to a new class of that name.
  for (AcRxClass* c : m_classes)
    if (c->m_parent == cls) c->m_parent = nullptr;

  // A later class under the same name keeps its entry.
  if (m_dictionary.at(cls->m_name.c_str()) == cls) m_dictionary.remove(cls->m_name.c_str());
  m_classes.erase(std::find(m_classes.begin(), m_classes.end(), cls));
  m_registrants.erase(cls);
  m_loopsReported.erase(std::remove(m_loopsReported.begin(), m_loopsReported.end(), cls),
                        m_loopsReported.end());
  // Extensions are keyed by class, and no key may outlive the one deleted below.
  for (AcRxClass* c : m_classes) c->m_extensions.erase(cls);
  delete cls;
  linkChains();
}

}  // namespace plat::rxdetail

using plat::rxdetail::core;

AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int proxyFlags,
                        AcRxPseudoConstructor pseudoConstructor, const ACHAR* dxfName,
                        const ACHAR* appName)
{
  // The return address is taken here, where it lies in the caller's code; inside create it would
  // lie in this file's.
  return core().classes.create(className, parentClassName, 0, 0, proxyFlags, pseudoConstructor,
                               dxfName, appName, nullptr, __builtin_return_address(0));
}

AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int dwgVersion,
                        int maintenanceVersion, int proxyFlags,
                        AcRxPseudoConstructor pseudoConstructor, const ACHAR* dxfName,
                        const ACHAR* appName, AppNameChangeFuncPtr appNameChange)
{
  return core().classes.create(className, parentClassName, dwgVersion, maintenanceVersion,
                               proxyFlags, pseudoConstructor, dxfName, appName, appNameChange,
                               __builtin_return_address(0));
}

void acrxBuildClassHierarchy()
{
  core().classes.buildHierarchy();
}

void deleteAcRxClass(AcRxClass* pClassObj)
{
  core().classes.remove(pClassObj);
}

namespace plat {

AcRxClass* rxFindClass(const ACHAR* name)
{
  return core().classes.find(name);
}

bool rxClaimRegistration(const AcRxClass* mine, const ACHAR* name)
{
  // True lets the caller register: it has no class yet, or the name is free. False means its class
  // is already the one found; a different class under the name aborts.
  if (!mine) return true;
  const AcRxClass* registered = core().classes.find(name);
  if (!registered) return true;
  if (registered == mine) return false;
  acrx_abort(L"Class mismatch");
}

bool isPlatformClass(const AcRxClass* cls)
{
  return plat::rxdetail::ClassRegistry::isPlatformClass(cls);
}

AcRxClass* rxBindPlatformClass(const ACHAR* name, AcRxPseudoConstructor constructor)
{
  return core().classes.bindPlatformClass(name, constructor);
}

}  // namespace plat
