#pragma once
// The names of the table records a reading took: a record whose name (in
// any letter case) a record of its table read before it took, or that has
// no name, cannot join the table, and is kept as read in no table, as a
// record its reader refused. A drawing has one table of each kind, so a
// record's class names its table. Only live records count and are judged.
// A record read where no table holds it (a DXF record among the objects or
// among another table's records, a binary record read after the tables)
// joins the table of its kind only where that table lists it or its owner
// is that table; else it is kept so too, before its name is taken.
// Both readers read the records their tables list before those kept so
// (which a DXF file holds among the objects, a binary one after the table
// part or, in the older versions, under a class entry of a proxy), so that
// each copy keeps the same records. A block record is judged by its name
// alone. A binary drawing's block record read with its table is left to the
// table: it holds its block's entity list, which no kept record can. A DXF
// one is not: its block, which lists the entities, gets a new record where
// the block's own name is free. A binary record read with the table part
// (but a block record) is its table's only where the table of its kind
// read before it lists it or is its owner; where no table of its kind was
// read before it and its owner was, no table holds it: it is kept so too,
// before any record read after it links to it. But for one whose owner is
// the table of its kind kept as read (its reader refused it): that record
// joins the table the reading makes instead, in both readers.
#include "db/dbid.h"

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

class AcDbDatabase;
class AcDbObject;
class AcRxClass;
class AcDbSymbolTableRecord;

namespace plat::io {

// The drawing's symbol tables, one of each kind.
std::array<AcDbObjectId, 9> symbolTableIds(const AcDbDatabase* db);

// Whether id is an object of the class kept as read, its reader having
// refused it.
bool isKeptAs(AcDbObjectId id, const AcRxClass* cls);

// Whether the owner that the table record names is the table of its kind
// kept as read, its reader having refused it: the record joins the table
// the reading makes instead (plat::tableWhileReading).
bool namesTableKeptAsRead(AcDbObjectId record);

class TableRecordNames {
public:
  // blockRecords: whether block records read where their table holds them
  // are judged. tablePart: whether a record read with a binary drawing's
  // table part is judged by the tables read before it.
  TableRecordNames(bool blockRecords, bool tablePart) : m_blockRecords(blockRecords), m_tablePart(tablePart) {}

  // Whether the record read cannot join its table, why then in reason; a
  // record that can takes its name. held: whether it was read where its
  // table holds it (among its table's records in DXF, in a binary
  // drawing's table part). ownerSeen: whether the object its record names
  // as its owner was read, or its record seen, before it. False for any
  // object that is no table record; a table read with the table part is
  // noted.
  bool refuses(const AcDbObject* record, std::wstring& reason, bool held, bool ownerSeen = false);
  // Whether a record of the class read took the name.
  bool took(const AcRxClass* recordClass, const std::wstring& name) const;

private:
  bool m_blockRecords;
  bool m_tablePart;
  // Why a record read with the table part is no record of a table read
  // before it; empty where it is or may be.
  std::wstring tablePartFault(const AcDbSymbolTableRecord* record, bool ownerSeen) const;
  static std::wstring keyOf(const AcRxClass* recordClass, const std::wstring& name);

  // The class and the folded name of each record taken.
  std::set<std::wstring> m_taken;
  // The first live table of each kind read with the table part, by the
  // class of its records.
  std::vector<std::pair<const AcRxClass*, AcDbObjectId>> m_tables;
};

}  // namespace plat::io
