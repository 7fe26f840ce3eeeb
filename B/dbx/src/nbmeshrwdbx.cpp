// Mesh rows: construction, copying, the placed meshes they own, the field
// they belong to and the check.
#include "KRV_CMeshRow.h"

#include "KRV_CMeshPlaced.h"
#include "krvb_globals.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include <memory>
#include <stdexcept>

namespace {

// Makes a mesh row the sole owner of its placed meshes, which it holds by raw pointer: copying a
// row copies the meshes, and destroying or shrinking it deletes them. Meshes made or copied here
// are pointed back at the row that holds them. The field is only referred to, so a copied row
// belongs to the same field as its source. A slot may be null: copying keeps it, resize fills it
// and index access throws on it.
constexpr const char* kSrcMeshRow = "nbmeshrwdbx";

}  // namespace

KRV_CMeshRow::KRV_CMeshRow() : KRV_CMeshRow(nullptr) {}

KRV_CMeshRow::KRV_CMeshRow(KRV_CAcMeshField* field) : m_pAcMeshField(field) { resize(1); }

KRV_CMeshRow::KRV_CMeshRow(const KRV_CMeshRow& other)
    : m_Displacement(other.m_Displacement),
      m_RwData(other.m_RwData),
      m_TextBlockVecs(other.m_TextBlockVecs),
      m_pAcMeshField(other.m_pAcMeshField)
{
  copyPlacedArray(other.m_MeshPlacedArray);
}

KRV_CMeshRow& KRV_CMeshRow::operator=(const KRV_CMeshRow& other)
{
  // Without this test a row assigned to itself would delete the meshes it is about to copy.
  if (this == &other) return *this;
  m_Displacement = other.m_Displacement;
  deletePlacedArray();
  copyPlacedArray(other.m_MeshPlacedArray);
  m_RwData = other.m_RwData;
  m_TextBlockVecs = other.m_TextBlockVecs;
  m_pAcMeshField = other.m_pAcMeshField;
  return *this;
}

KRV_CMeshRow::~KRV_CMeshRow() { deletePlacedArray(); }

const KRV_CMeshPlaced& KRV_CMeshRow::operator[](int i) const
{
  // A negative index turns into a huge one in the cast, so at() throws std::out_of_range for it
  // too.
  const KRV_CMeshPlaced* const mesh = m_MeshPlacedArray.at(static_cast<std::size_t>(i));
  if (!mesh) throw std::logic_error("mesh row: no placed mesh in this slot");
  return *mesh;
}

void KRV_CMeshRow::copyPlacedArray(const std::vector<KRV_CMeshPlaced*>& src)
{
  // With the room reserved, push_back need not reallocate and so cannot throw once release() has
  // given up the copy.
  m_MeshPlacedArray.reserve(m_MeshPlacedArray.size() + src.size());
  for (const KRV_CMeshPlaced* source : src) {
    if (!source) {
      m_MeshPlacedArray.push_back(nullptr);
      continue;
    }
    std::unique_ptr<KRV_CMeshPlaced> copy(new KRV_CMeshPlaced(*source));
    copy->setMeshRow(this);
    m_MeshPlacedArray.push_back(copy.release());
  }
}

void KRV_CMeshRow::deletePlacedArray()
{
  for (KRV_CMeshPlaced* mesh : m_MeshPlacedArray) delete mesh;
  m_MeshPlacedArray.clear();
}

void KRV_CMeshRow::resize(std::size_t n)
{
  // The surplus is deleted first, because shrinking the vector would only drop the pointers. Going
  // from three meshes to one deletes the last two.
  while (m_MeshPlacedArray.size() > n) {
    delete m_MeshPlacedArray.back();
    m_MeshPlacedArray.pop_back();
  }
  m_MeshPlacedArray.resize(n, nullptr);
  for (KRV_CMeshPlaced*& slot : m_MeshPlacedArray) {
    if (slot) continue;
    slot = new KRV_CMeshPlaced();
    slot->setMeshRow(this);
  }
}

void KRV_CMeshRow::makeEqual(const KRV_CMeshPlaced& ref, const KRV_CMeshPlaced& model)
{
  // ref may be a mesh of this very row; it is passed over, so the later comparisons still see its
  // unchanged values.
  for (KRV_CMeshPlaced* mesh : m_MeshPlacedArray)
    if (mesh && mesh != &ref && *mesh == ref) mesh->makeEqual(model);
}

void KRV_CMeshRow::check() const
{
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  KRV_BASE_CHECK(m_MeshPlacedArray.size(), "m_MeshPlacedArray.size()", kSrcMeshRow, 149);
  for (std::size_t i = 0; i < m_MeshPlacedArray.size(); ++i) {
    KRV_BASE_CHECK(m_MeshPlacedArray[i], "m_MeshPlacedArray[i]", kSrcMeshRow, 153);
    if (m_MeshPlacedArray[i]) m_MeshPlacedArray[i]->check();
  }
  KRV_BASE_CHECK(m_pAcMeshField, "m_pAcMeshField", kSrcMeshRow, 162);
}
