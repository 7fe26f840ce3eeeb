#pragma once
// Reading one DXF subclass of a standard entity through a table of its
// groups: for each group its code, where its value goes (the target's value
// before reading is the group's default) and whether a record may leave it
// out; a code stands once in a table. The groups of a subclass come in any
// order; a list target takes every group of its code in turn.
//
// With subclass markers the subclass ends at the next marker and groups of
// codes the table does not know are passed over. Files of release 12 have
// no markers and mix the groups of the subclasses: there each subclass
// takes its groups from the rest of the record, which the next subclass
// then reads again (a filer that cannot go back ends the subclass at the
// first group its table does not know).
#include "db/dbid.h"
#include "dxfhelp.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace plat::db::dxf {

using Target = std::variant<double*, int*, bool*, AcGePoint3d*, AcGeVector3d*, std::wstring*, AcDbObjectId*,
                            std::vector<double>*, std::vector<AcGePoint3d>*, std::vector<std::wstring>*>;

enum class Presence { kRequired, kOptional };
constexpr Presence kRequired = Presence::kRequired;
constexpr Presence kOptional = Presence::kOptional;

struct Group {
  int code;
  Target target;
  Presence presence = kOptional;
  bool* seen = nullptr;  // set when the record holds the group
};

// Reads the subclass `marker` (null: the groups that follow, without a
// marker of their own). A missing marker (where the file has them) answers
// eBadDxfSequence, a missing required group eInvalidDxfCode with the text
// "expected group code N"; the targets keep what was read.
Acad::ErrorStatus readSubclass(AcDbDxfFiler* filer, const ACHAR* marker, std::initializer_list<Group> groups);

}  // namespace plat::db::dxf
