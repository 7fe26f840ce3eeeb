#pragma once
// The filer interfaces objects file themselves through.
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
