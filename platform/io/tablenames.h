#pragma once
// The names of the table records a reading took: a record whose name (in
// any letter case) a record of its table read before it took, or that has
// no name, cannot join the table, and is kept as read in no table, as a
// record its reader refused. A drawing has one table of each kind, so a
// record's class names its table. Only live records count and are judged.
// Both readers read the records their tables list before those kept so
// (which a DXF file holds among the objects, a binary one after the table
// part or, in the older versions, under a class entry of a proxy), so that
// each copy keeps the same records. A block record is left to the table:
// it holds its block's name and entity list, which no kept record can.
#include <set>
#include <string>

class AcDbObject;

namespace plat::io {

class TableRecordNames {
public:
  // Whether the record read cannot join its table, why then in reason; a
  // record that can takes its name. False for any object that is no table
  // record.
  bool refuses(const AcDbObject* record, std::wstring& reason);

private:
  // The class and the folded name of each record taken.
  std::set<std::wstring> m_taken;
};

}  // namespace plat::io
