#pragma once
// Internal to the rx area: the system registry and the class bookkeeping
// behind the public rx headers.
#include "rx/rxclass.h"
#include "rx/rxdict.h"

#include <cstdarg>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plat::rxdetail {

// Every live class descriptor, and the class dictionary that names the
// current one of each name.
class ClassRegistry {
public:
  explicit ClassRegistry(AcRxDictionary& dictionary) : m_dictionary(dictionary) {}

  // registrant: an address in the code that asked for the registration.
  AcRxClass* create(const ACHAR* name, const ACHAR* parentName, int dwgVersion,
                    int maintenanceVersion, int proxyFlags, AcRxPseudoConstructor constructor,
                    const ACHAR* dxfName, const ACHAR* appName, AppNameChangeFuncPtr appNameChange,
                    const void* registrant);
  // The platform's own classes: registered once, bound later by name.
  void registerPlatformClass(const ACHAR* name, const ACHAR* parentName, const ACHAR* dxfName);
  AcRxClass* bindPlatformClass(const ACHAR* name, AcRxPseudoConstructor constructor);
  void buildHierarchy();
  // Sets every class's chain of parents from their links.
  void linkChains();
  // Deletes the class. The classes registered below it stay registered,
  // without a parent until a class of their parent's name comes again:
  // their modules still hold their descriptors.
  void remove(AcRxClass* cls);
  AcRxClass* find(const ACHAR* name) const;
  static bool isPlatformClass(const AcRxClass* cls) { return cls && cls->m_platformClass; }

  // True for a descriptor that has not been deleted.
  bool isLive(const AcRxClass* cls) const;
  // True when a live class depends on code of the module with that link
  // map: the module registered it, or holds its pseudo-constructor, its
  // application-name callback or an extension object attached to it.
  bool holdsCodeOf(const void* linkMap) const;

private:
  static bool wouldCycle(const AcRxClass* cls, const AcRxClass* parent);

  AcRxDictionary& m_dictionary;
  std::vector<AcRxClass*> m_classes;             // registration order
  std::map<const AcRxClass*, const void*> m_registrants;  // who asked for each class
  std::vector<const AcRxClass*> m_loopsReported;  // each refused parent link is reported once
};

// What the system registry holds. Made on first use and never destroyed, so
// modules' static destructors can still reach it at process exit.
struct RxCore {
  RxCore();
  AcRxDictionary sysRegistry;
  AcRxDictionary classDictionary;
  AcRxDictionary serviceDictionary;
  ClassRegistry classes{classDictionary};
  AcRxObject* linker;  // "DynamicLinker"
  AcRxObject* events;  // "AcRxEvent"
};

RxCore& core();

// The objects behind "DynamicLinker" and "AcRxEvent".
AcRxObject* makeDynamicLinker();
AcRxObject* makeEventHub();

// Registers the platform's own classes (platformclasses.cpp).
void registerPlatformClasses(ClassRegistry& registry);

// The message of a printf-style call with the host's wide format rules.
std::wstring formatHostMessage(const ACHAR* format, va_list args);

// Posts a diagnostic to the message sink.
void postError(const std::wstring& text);

}  // namespace plat::rxdetail
