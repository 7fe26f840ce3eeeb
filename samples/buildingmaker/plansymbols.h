#pragma once
// The parts of the plan-symbols family (plansymbols.cpp): the level marks
// and position symbols of the plan's panel row between axes C and D, and
// the side region's alignment section, macro objects and base-module
// objects; with the small helpers they share.
#include "building.h"
#include "../alignmentmaker/alignment.h"

#include "db/dbid.h"

class AcDbEntity;

namespace building {
namespace plansymbols {

// The layers of the family's objects, made for bay 0.
extern const wchar_t* const kLevelLayer;
extern const wchar_t* const kPositionLayer;
extern const wchar_t* const kSideLayer;

// Appends the entity to the block (model space when null) on the layer and
// closes it; on failure deletes it and answers a null id.
AcDbObjectId append(AcDbDatabase* db, AcDbEntity* entity, const wchar_t* layer,
                    AcDbObjectId block = AcDbObjectId::kNull);
// The entry of a dictionary, made when missing (the alignment maker's).
using alignment::subDictionary;
// A block of that name, empty, made when missing.
AcDbObjectId blockNamed(AcDbDatabase* db, const wchar_t* name);
// Says what failed on stderr and answers false.
bool failed(const Bay& bay, const char* what);

bool addLevelMarks(Drawing& drawing, const Bay& bay);
bool addPositions(Drawing& drawing, const Bay& bay);
bool addAlignmentSection(Drawing& drawing, const Bay& bay);
bool addMacros(Drawing& drawing, const Bay& bay);
bool addBaseObjects(Drawing& drawing, const Bay& bay);

}  // namespace plansymbols
}  // namespace building
