/*
 * Keeps the extension objects attached to a class, keyed by protocol class, and works out the
 * application name to save for a class.
 */
#include "rx/rxclass.h"

#include "rx/acutmem.h"

ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcRxClass)

AcRxClass::~AcRxClass() = default;

AcRxObject* AcRxClass::addX(AcRxClass* protocolClass, AcRxObject* protocolObject)
{
  if (!protocolClass) return nullptr;
  // Detaching first means a null protocolObject simply removes the entry; the old object goes back
  // to the caller undeleted.
  AcRxObject* previous = delX(protocolClass);
  if (protocolObject) m_extensions[protocolClass] = protocolObject;
  return previous;
}

AcRxObject* AcRxClass::getX(const AcRxClass* protocolClass)
{
  const auto it = m_extensions.find(protocolClass);
  return it == m_extensions.end() ? nullptr : it->second;
}

AcRxObject* AcRxClass::delX(AcRxClass* protocolClass)
{
  const auto it = m_extensions.find(protocolClass);
  if (it == m_extensions.end()) return nullptr;
  AcRxObject* removed = it->second;
  m_extensions.erase(it);
  return removed;
}

AcRxObject* AcRxClass::queryX(const AcRxClass* protocolClass)
{
  if (!protocolClass) return nullptr;
  // The nearest class wins, so an extension on a class hides its parent's.
  for (AcRxClass* c = this; c; c = c->m_parent)
    if (AcRxObject* found = c->getX(protocolClass)) return found;
  return nullptr;
}

AcRxObject* AcRxClass::create()
{
  return m_constructor ? m_constructor() : nullptr;
}

namespace plat {

std::wstring appNameForSave(const AcRxClass* cls, int saveVersion)
{
  if (!cls) return {};
  if (AppNameChangeFuncPtr change = cls->appNameCallbackPtr()) {
    ACHAR* newName = nullptr;
    change(cls, newName, saveVersion);
    if (newName) {
      std::wstring result = newName;
      // The callback's buffer is released here, after the copy. A callback that leaves newName
      // null falls through to the registered name.
      acutDelBuffer(newName);
      return result;
    }
  }
  return cls->appName() ? cls->appName() : L"";
}

}  // namespace plat
