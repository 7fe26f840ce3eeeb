/*
 * Expands the macro that defines the platform members of AcGiDrawable.
 */
#include "gi/gidrawable.h"

ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcGiDrawable)
