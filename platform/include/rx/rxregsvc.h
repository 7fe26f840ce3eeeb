#pragma once
#include "rx/rxdefs.h"

// Registration of runtime classes and services.

// Registers a runtime class under className below the class named
// parentClassName and answers its descriptor (null for an empty name or the
// name of one of the platform's own classes). A class registered earlier
// under the same name is replaced in the class dictionary; its descriptor
// stays valid. The parent is linked now when it is registered, else by a
// later registration or acrxBuildClassHierarchy().
AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int proxyFlags = 0,
                        AcRxPseudoConstructor pseudoConstructor = nullptr,
                        const ACHAR* dxfName = nullptr, const ACHAR* appName = nullptr);
AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int dwgVersion,
                        int maintenanceVersion, int proxyFlags = 0,
                        AcRxPseudoConstructor pseudoConstructor = nullptr,
                        const ACHAR* dxfName = nullptr, const ACHAR* appName = nullptr,
                        AppNameChangeFuncPtr appNameChange = nullptr);

// Links every registered class to the class its parent name names.
void acrxBuildClassHierarchy();

// Removes a class from the class dictionary and deletes it. The classes
// registered below it stay registered, as their modules hold their
// descriptors, and have no parent until a class of their parent's name is
// registered again. Protocol extensions keyed by a deleted class are
// dropped from every class; the extension objects themselves belong to
// whoever added them. A pointer that is not a live descriptor, and the
// platform's own classes, are left alone.
void deleteAcRxClass(AcRxClass* pClassObj);

// Registers a service object under serviceName in the service dictionary and
// answers it; a name already registered answers the service it holds.
// Removing the entry again (acrxServiceDictionary->remove) hands the object
// back to the caller, who deletes it.
AcRxObject* acrxRegisterService(const ACHAR* serviceName);
bool acrxServiceIsRegistered(const ACHAR* serviceName);

// Reports a fatal error on the message sink and on stderr, then ends the
// process. It never returns and never throws. The format follows the host's
// wide printf rules: %s and %c take wide arguments, %hs and %S narrow ones,
// %ld is 32 bits.
[[noreturn]] void acrx_abort(const ACHAR* format, ...);
