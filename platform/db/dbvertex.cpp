#include "db/dbvertex.h"

ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbVertex)

AcDbVertex::AcDbVertex() = default;
AcDbVertex::~AcDbVertex() = default;
