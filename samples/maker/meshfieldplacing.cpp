// Mesh fields of the sample, placed and sized through their own record.
#include "meshfieldplacing.h"

#include "drawingparts.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"

#include "filer/itemstream.h"
#include "filer/memorydwgfiler.h"

#include <vector>

namespace sample {

namespace {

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

AcDbObjectId addMeshField(AcDbDatabase* db, AcDbObjectId styleId, const MeshValues& mesh, const AcGePoint3d& insert,
                          double length, double width, int stage)
{
  KRV_CSoCList* stages = KRV_CRcParam::instanceNc(db)->getSoCListNc();
  const int current = stages->getCurrentSoCId();
  stages->setCurrentSoC(stage);
  auto* field = new KRV_CAcMeshField();
  stages->setCurrentSoC(current);
  field->setMeshStyle(styleId);

  // The new field's record, and the place where its own values go on.
  plat::MemoryDwgFiler written;
  check(field->dwgOutFields(&written), "writing a mesh field");
  plat::MemoryDwgFiler outlineOnly;
  check(field->AcDbPolyline::dwgOutFields(&outlineOnly), "writing a mesh field's outline");
  const std::size_t rest = outlineOnly.stream().itemCount() + kPlacementItems + kMeshItemsToMaterial;
  const plat::ItemStream& items = written.stream();
  if (rest > items.itemCount()) fail("a mesh field's record is shorter than expected");

  plat::MemoryDwgFiler placed;
  AcDbPolyline outline;
  setVertices(outline, {insert, AcGePoint3d(insert.x + length, insert.y, 0)});
  check(outline.dwgOutFields(&placed), "writing a mesh field's outline");
  placed.writeInt32(1200);
  placed.writePoint3d(insert);
  placed.writeDouble(0.0);     // angle
  placed.writeDouble(width);
  placed.writeDouble(length);
  placed.writeDouble(0.0);     // radius
  writeMesh(placed, mesh);
  std::vector<std::uint8_t> bytes(placed.stream().data(), placed.stream().data() + placed.stream().size());
  bytes.insert(bytes.end(), items.data() + items.byteOffset(rest), items.data() + items.size());

  plat::MemoryDwgFiler reading;
  reading.stream() = plat::ItemStream(std::move(bytes));
  reading.rewind();
  check(field->dwgInFields(&reading), "placing a mesh field");
  const AcDbObjectId id = append(db, field);
  // The linetype a loaded field is redrawn with.
  change<KRV_CAcMeshField>(id, [](KRV_CAcMeshField& f) { check(f.setLinetype(L"Continuous"), "setting a linetype"); });
  return id;
}

}  // namespace sample
