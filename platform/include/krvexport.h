#pragma once
// Symbols a module offers to the host and to other modules. Modules are
// built with hidden visibility; only what carries this mark is exported.
#define KRV_EXPORT __attribute__((visibility("default")))
#define KRV_NOEXPORT __attribute__((visibility("hidden")))

// extern "C" entry points (acrxEntryPoint, acrxGetApiVersion, DllGetClassObject ...)
#define KRV_EXPORT_C extern "C" KRV_EXPORT
