#pragma once
// What placed meshes and barmarks have in common for the position manager
// of meshes and barmarks.
#include "win/cstring.h"

class KRV_CMeshBarBase {
public:
  virtual ~KRV_CMeshBarBase() = default;
  // The mesh type the position draws (empty for plain bars).
  virtual CString getMeshType() const = 0;
};
