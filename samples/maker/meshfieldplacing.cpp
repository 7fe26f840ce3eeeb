// Mesh fields of the sample, placed and sized through their own record.
#include "meshfieldplacing.h"

#include "drawingparts.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshRow.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"

#include "filer/itemstream.h"
#include "filer/memorydwgfiler.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace sample {

namespace {

// Records are written and read as a drawing file holds them.
// The field's record starts with its outline polyline and its version,
// then the insertion point, angle, width, length and radius, then the mesh
// record up to its material text; what follows is taken as the new field
// wrote it.
constexpr std::size_t kPlacementItems = 1 + 5;
constexpr std::size_t kMeshItemsToMaterial = 22;

void writeMesh(plat::MemoryDwgFiler& f, const MeshValues& m)
{
  f.writeString(m.type.c_str());
  for (double v : {m.maxLength, m.maxWidth, m.weight, m.area[0], m.area[1], m.lap[0], m.lap[1]}) f.writeDouble(v);
  f.writeBoolean(Adesk::kTrue);  // only laid as full meshes
  f.writeInt16(static_cast<Adesk::Int16>(m.kind));
  f.writeInt16(0);
  f.writeDouble(m.diameter[0]);
  f.writeDouble(m.diameter[1]);
  f.writeBoolean(Adesk::kFalse);  // no double bars
  f.writeDouble(m.distance[0]);
  f.writeDouble(m.distance[1]);
  f.writeInt16(0);
  f.writeInt16(0);
  f.writeDouble(0.0);  // no edge bars
  f.writeDouble(m.overhang[0]);
  f.writeDouble(m.overhang[1]);
  f.writeString(m.material.c_str());
}

// A placed mesh of that label and size, `offset` along its row.
void writePlacedMesh(plat::MemoryDwgFiler& f, const std::wstring& label, double offset, double length, double width)
{
  f.writeVector2d(AcGeVector2d(0.0, offset));
  f.writeDouble(length);
  f.writeDouble(width);
  f.writeString(label.c_str());
  f.writeInt32(1);      // multiplier
  f.writeString(L"");   // text
  f.writeBoolean(Adesk::kFalse);  // bars not drawn
  f.writeDouble(-1.0);  // shown angle, index and length: none
  f.writeInt16(-1);
  f.writeDouble(-1.0);
  f.writeBoolean(Adesk::kFalse);  // no mesh record of its own
  f.writeInt32(0);      // no viewport records yet
  f.writeInt32(0);
  unsigned char reserved = 0;
  f.writeBChunk(ads_binary{1, reinterpret_cast<char*>(&reserved)});
  f.writeInt32(KRV_CMeshPlaced::kEndMarker);
}

// The rows of a field laid with the mesh: a mesh's length runs along the
// field's length (its y axis), rows follow each other across its width,
// overlapping by the laps.
Adesk::Int32 writeRows(plat::MemoryDwgFiler& f, const MeshValues& mesh, const std::wstring& label, double length,
                       double width)
{
  const double rowStep = mesh.maxWidth - mesh.lap[1];
  const double meshStep = mesh.maxLength - mesh.lap[0];
  Adesk::Int32 rows = 0;
  for (double x = 0.0; rows == 0 || x < width - mesh.lap[1]; x += rowStep, ++rows) {
    f.writeVector3d(AcGeVector3d(x, 0.0, 0.0));
    std::vector<std::pair<double, double>> meshes;  // offset, length
    for (double y = 0.0; meshes.empty() || y < length - mesh.lap[0]; y += meshStep)
      meshes.emplace_back(y, std::min(mesh.maxLength, length - y));
    f.writeInt32(static_cast<Adesk::Int32>(meshes.size()));
    for (const auto& [y, l] : meshes) writePlacedMesh(f, label, y, l, std::min(mesh.maxWidth, width - x));
    f.writeInt32(0);  // no viewport records yet
    f.writeInt32(0);
    unsigned char reserved = 0;
    f.writeBChunk(ads_binary{1, reinterpret_cast<char*>(&reserved)});
    f.writeInt32(KRV_CMeshRow::kEndMarker);
  }
  return rows;
}

// The index of the item after the count of rows in a field record whose
// mesh record's tail starts at `at`.
std::size_t rowsStart(const plat::ItemStream& items, std::size_t at)
{
  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  f.stream() = plat::ItemStream(std::vector<std::uint8_t>(items.data(), items.data() + items.size()));
  f.stream().seek(at + 2 + 13);  // the mesh's chunk and end marker; laps to bending roll
  Adesk::Int32 count = 0;
  auto skip = [&](std::size_t n) { f.stream().seek(f.stream().position() + n); };
  f.readInt32(&count);  // arrows of the position view
  skip(2 * static_cast<std::size_t>(count));
  Adesk::Int32 rows = 0;
  f.readInt32(&rows);   // cut marks per row
  for (Adesk::Int32 i = 0; i < rows; ++i) {
    f.readInt32(&count);
    skip(2 * static_cast<std::size_t>(count));
  }
  f.readInt32(&count);  // lap vectors
  skip(static_cast<std::size_t>(count) + 4);  // style, both sides, label, label box
  f.readInt32(&count);  // rows
  if (f.filerStatus() != Acad::eOk) fail("a mesh field's record is not laid out as expected");
  return f.stream().position();
}

}  // namespace

MeshValues standardMesh()
{
  MeshValues m;
  m.type = L"Q188A";
  m.maxLength = 6.0;
  m.maxWidth = 2.3;
  m.weight = 3.41;
  m.area[0] = m.area[1] = 1.88;
  m.lap[0] = m.lap[1] = 0.3;
  m.kind = 0;
  m.diameter[0] = m.diameter[1] = 6.0;
  m.distance[0] = m.distance[1] = 0.15;
  m.overhang[0] = m.overhang[1] = 0.075;
  m.material = L"B500A";
  return m;
}

MeshValues listMesh()
{
  MeshValues m;
  m.type = L"L-S1";
  m.maxLength = 12.0;
  m.maxWidth = 2.45;
  m.weight = 6.12;
  m.area[0] = 3.35;
  m.area[1] = 1.13;
  m.lap[0] = 0.5;
  m.lap[1] = 0.25;
  m.kind = 1;
  m.diameter[0] = 8.0;
  m.diameter[1] = 6.0;
  m.distance[0] = 0.15;
  m.distance[1] = 0.25;
  m.overhang[0] = m.overhang[1] = 0.1;
  m.material = L"B500A";
  return m;
}

AcDbObjectId addMeshField(AcDbDatabase* db, AcDbObjectId styleId, const MeshValues& mesh, const std::wstring& label,
                          const AcGePoint3d& insert, double length, double width, int stage)
{
  KRV_CSoCList* stages = KRV_CRcParam::instanceNc(db)->getSoCListNc();
  const int current = stages->getCurrentSoCId();
  stages->setCurrentSoC(stage);
  auto owned = std::make_unique<KRV_CAcMeshField>();
  KRV_CAcMeshField* field = owned.get();
  stages->setCurrentSoC(current);
  field->setMeshStyle(styleId);

  // The new field's record, and the place where its own values go on.
  plat::MemoryDwgFiler written(AcDb::kFileFiler);
  check(field->dwgOutFields(&written), "writing a mesh field");
  plat::MemoryDwgFiler outlineOnly(AcDb::kFileFiler);
  check(field->AcDbPolyline::dwgOutFields(&outlineOnly), "writing a mesh field's outline");
  const std::size_t rest = outlineOnly.stream().itemCount() + kPlacementItems + kMeshItemsToMaterial;
  const plat::ItemStream& items = written.stream();
  if (rest > items.itemCount()) fail("a mesh field's record is shorter than expected");
  // The new field's rows, to be replaced by the rows of its meshes.
  const std::size_t rowsFrom = rowsStart(items, rest);
  std::size_t rowsTo = rowsFrom;
  for (std::size_t i = 0; i < field->getNrOfRows(); ++i) {
    plat::MemoryDwgFiler row(AcDb::kFileFiler);
    check((*field)[static_cast<int>(i)].dwgOutFields(&row), "writing a mesh row");
    rowsTo += row.stream().itemCount();
  }

  plat::MemoryDwgFiler placed(AcDb::kFileFiler);
  AcDbPolyline outline;
  setVertices(outline, {insert, AcGePoint3d(insert.x, insert.y + length, 0)});
  check(outline.dwgOutFields(&placed), "writing a mesh field's outline");
  placed.writeInt32(1200);
  placed.writePoint3d(insert);
  placed.writeDouble(0.0);     // angle
  placed.writeDouble(width);
  placed.writeDouble(length);
  placed.writeDouble(0.0);     // radius
  writeMesh(placed, mesh);
  std::vector<std::uint8_t> bytes(placed.stream().data(), placed.stream().data() + placed.stream().size());
  bytes.insert(bytes.end(), items.data() + items.byteOffset(rest), items.data() + items.byteOffset(rowsFrom - 1));
  plat::MemoryDwgFiler rows(AcDb::kFileFiler);
  plat::MemoryDwgFiler rowRecords(AcDb::kFileFiler);
  rows.writeInt32(writeRows(rowRecords, mesh, label, length, width));
  for (const plat::MemoryDwgFiler* part : {&rows, &rowRecords})
    bytes.insert(bytes.end(), part->stream().data(), part->stream().data() + part->stream().size());
  bytes.insert(bytes.end(), items.data() + items.byteOffset(rowsTo), items.data() + items.size());

  plat::MemoryDwgFiler reading(AcDb::kFileFiler);
  reading.stream() = plat::ItemStream(std::move(bytes));
  reading.rewind();
  check(field->dwgInFields(&reading), "placing a mesh field");
  const AcDbObjectId id = append(db, owned.release());
  // The linetype a loaded field is redrawn with.
  change<KRV_CAcMeshField>(id, [](KRV_CAcMeshField& f) { check(f.setLinetype(L"Continuous"), "setting a linetype"); });
  return id;
}

}  // namespace sample
