#pragma once
// The drawing interfaces in one include.
#include "gi/giclipboundary.h"
#include "gi/gicontext.h"
#include "gi/gidata.h"
#include "gi/gidefs.h"
#include "gi/gidraw.h"
#include "gi/gidrawable.h"
#include "gi/gigeometry.h"
#include "gi/giimage.h"
#include "gi/gipolyline.h"
#include "gi/gitextstyle.h"
#include "gi/gitraits.h"
#include "gi/giviewport.h"
