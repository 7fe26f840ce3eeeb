#pragma once
#include "rx/rxobject.h"

#include <map>
#include <string>
#include <vector>

namespace plat::rxdetail {
class ClassRegistry;
}

// Descriptor of a runtime class: its name, registered parent, versions,
// proxy flags, pseudo-constructor, DXF and application names, and the
// protocol extensions attached to it. Descriptors are made by newAcRxClass
// and the platform's own registrations, and deleted by deleteAcRxClass.
class AcRxClass : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcRxClass);

  AcRxClass(const AcRxClass&) = delete;
  AcRxClass& operator=(const AcRxClass&) = delete;
  ~AcRxClass() override;

  // Protocol extensions. addX answers the object it replaced (or null),
  // delX the object it removed (or null); neither deletes anything. getX
  // looks at this class only, queryX also at the registered parents.
  AcRxObject* addX(AcRxClass* protocolClass, AcRxObject* protocolObject);
  AcRxObject* getX(const AcRxClass* protocolClass);
  AcRxObject* delX(AcRxClass* protocolClass);
  AcRxObject* queryX(const AcRxClass* protocolClass);

  // A new default instance, or null for a class without pseudo-constructor.
  AcRxObject* create();

  const ACHAR* name() const { return m_name.c_str(); }
  // Null when the class has none.
  const ACHAR* dxfName() const { return m_dxfName.empty() ? nullptr : m_dxfName.c_str(); }
  const ACHAR* appName() const { return m_appName.empty() ? nullptr : m_appName.c_str(); }
  void getClassVersion(int& dwgVersion, int& maintenanceVersion) const
  {
    dwgVersion = m_dwgVersion;
    maintenanceVersion = m_maintenanceVersion;
  }
  int proxyFlags() const { return m_proxyFlags; }
  AppNameChangeFuncPtr appNameCallbackPtr() const { return m_appNameChange; }

  AcRxClass* myParent() const { return m_parent; }
  // The name the class was registered below; the parent is linked by it.
  const ACHAR* parentName() const { return m_parentName.c_str(); }
  // True when this class is other or registered below it: another class
  // stands at its own depth in the chain of every class below it.
  bool isDerivedFrom(const AcRxClass* other) const
  {
    if (!other) return false;
    const std::size_t depth = other->m_depth;
    return depth <= m_depth && m_chain[depth] == other;
  }

private:
  friend class plat::rxdetail::ClassRegistry;
  AcRxClass() : m_chain(1, this) {}

  std::wstring m_name;
  std::wstring m_parentName;
  AcRxClass* m_parent = nullptr;
  int m_dwgVersion = 0;
  int m_maintenanceVersion = 0;
  int m_proxyFlags = 0;
  AcRxPseudoConstructor m_constructor = nullptr;
  std::wstring m_dxfName;
  std::wstring m_appName;
  AppNameChangeFuncPtr m_appNameChange = nullptr;
  bool m_platformClass = false;
  std::map<const AcRxClass*, AcRxObject*> m_extensions;
  // The registered parents from the root down, this class last, and its
  // depth (the count of parents); set by the registry whenever a parent
  // changes.
  std::vector<const AcRxClass*> m_chain;
  std::size_t m_depth = 0;
};

inline bool AcRxObject::isKindOf(const AcRxClass* aClass) const
{
  const AcRxClass* mine = isA();
  return mine && mine->isDerivedFrom(aClass);
}

namespace plat {
// The application name to record for cls in a drawing saved in format
// saveVersion: what the class's app-name-change function gives (a buffer
// it made with acutNewString, freed here), else the class's own name.
std::wstring appNameForSave(const AcRxClass* cls, int saveVersion);
// True for the classes the platform registers itself (not a module's).
bool isPlatformClass(const AcRxClass* cls);
}  // namespace plat
