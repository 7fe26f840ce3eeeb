#pragma once
// Layers and linetypes of proxy graphics by their place in the drawing's
// tables: the records in table order, erased ones not counted (as a DXF
// file lists them).
#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace plat::gi::detail {

class SymbolIndex {
public:
  explicit SymbolIndex(AcDbDatabase* db) : mDb(db) {}

  // A record not among those read may have been added since: the table is
  // read again for it.
  std::optional<std::uint32_t> layerIndex(const AcDbObjectId& id) { return placeOf(mLayers, &SymbolIndex::layers, id); }
  std::optional<std::uint32_t> linetypeIndex(const AcDbObjectId& id)
  {
    return placeOf(mLinetypes, &SymbolIndex::linetypes, id);
  }
  AcDbObjectId layerAt(std::uint32_t index) { return at(layers(), index); }
  AcDbObjectId linetypeAt(std::uint32_t index) { return at(linetypes(), index); }

private:
  using Ids = std::optional<std::vector<AcDbObjectId>>;

  const std::vector<AcDbObjectId>& layers() { return load(mLayers, mDb != nullptr ? mDb->layerTableId() : AcDbObjectId()); }
  const std::vector<AcDbObjectId>& linetypes()
  {
    return load(mLinetypes, mDb != nullptr ? mDb->linetypeTableId() : AcDbObjectId());
  }

  static const std::vector<AcDbObjectId>& load(Ids& ids, const AcDbObjectId& tableId)
  {
    if (ids)
      return *ids;
    ids.emplace();
    AcDbSymbolTable* table = nullptr;
    if (!tableId.isNull() && acdbOpenObject(table, tableId, AcDb::kForRead) == Acad::eOk) {
      for (const AcDbObjectId& id : table->recordIds())
        if (!id.isErased())
          ids->push_back(id);
      table->close();
    }
    return *ids;
  }
  std::optional<std::uint32_t> placeOf(Ids& ids, const std::vector<AcDbObjectId>& (SymbolIndex::*table)(),
                                       const AcDbObjectId& id)
  {
    if (id.isNull())
      return std::nullopt;
    const bool wasRead = ids.has_value();
    std::optional<std::uint32_t> place = indexIn((this->*table)(), id);
    if (!place && wasRead) {
      ids.reset();
      place = indexIn((this->*table)(), id);
    }
    return place;
  }
  static std::optional<std::uint32_t> indexIn(const std::vector<AcDbObjectId>& ids, const AcDbObjectId& id)
  {
    if (id.isNull())
      return std::nullopt;
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (ids[i] == id)
        return static_cast<std::uint32_t>(i);
    return std::nullopt;
  }
  static AcDbObjectId at(const std::vector<AcDbObjectId>& ids, std::uint32_t index)
  {
    return index < ids.size() ? ids[index] : AcDbObjectId();
  }

  AcDbDatabase* mDb;
  Ids mLayers;
  Ids mLinetypes;
};

}  // namespace plat::gi::detail
