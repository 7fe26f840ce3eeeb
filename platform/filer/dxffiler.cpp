/*
 * Defines AcDbDxfFiler's platform members through a single macro, without a constructor.
 */
#include "filer/dxffiler.h"

ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbDxfFiler)
