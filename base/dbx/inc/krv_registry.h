#pragma once
// Settings of dialog boxes kept in the drawing (the dictionary "REGISTRY"
// below a parent dictionary) with the Windows registry of the current user
// as fallback and mirror (key registryPath + "\dialogBoxName").
#include "krvibase_export.h"

#include "db/dbid.h"
#include "win/cstring.h"

// value = defaultValue, then the drawing's value (unless registryOnly), else
// the Windows registry's value when there is one.
KRVIBASE_EXPORT void krv_readRegistry(int& value, const CString& dialogBoxName, const CString& valueName,
                                      const AcDbObjectId& parentDictId, const CString& registryPath, int defaultValue,
                                      bool registryOnly);
KRVIBASE_EXPORT void krv_readRegistry(double& value, const CString& dialogBoxName, const CString& valueName,
                                      const AcDbObjectId& parentDictId, const CString& registryPath,
                                      double defaultValue, bool registryOnly);
KRVIBASE_EXPORT void krv_readRegistry(CString& value, const CString& dialogBoxName, const CString& valueName,
                                      const AcDbObjectId& parentDictId, const CString& registryPath,
                                      const CString& defaultValue, bool registryOnly);

// Writes into the drawing, and first into the Windows registry when
// alsoToRegistry is set.
KRVIBASE_EXPORT void krv_writeRegistry(const CString& value, const CString& dialogBoxName, const CString& valueName,
                                       const AcDbObjectId& parentDictId, const CString& registryPath,
                                       bool alsoToRegistry);
KRVIBASE_EXPORT void krv_writeRegistry(int value, const CString& dialogBoxName, const CString& valueName,
                                       const AcDbObjectId& parentDictId, const CString& registryPath,
                                       bool alsoToRegistry);
KRVIBASE_EXPORT void krv_writeRegistry(double value, const CString& dialogBoxName, const CString& valueName,
                                       const AcDbObjectId& parentDictId, const CString& registryPath,
                                       bool alsoToRegistry);
