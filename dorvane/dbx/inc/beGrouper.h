#pragma once
// krv::be::KRV_BEGrouper: the element grouper, an entity whose selectors
// name the structural elements of a group.
#include "KRV_CEntity.h"
#include "krvidorvane_export.h"
#include "krvrxuti_dbx.h"

#include "db/dbentity.h"
#include "ge/gepnt3d.h"
#include "rx/rxboiler.h"
#include "win/guid.h"

#include <boost/shared_ptr.hpp>
#include <boost/smart_ptr/owner_less.hpp>

#include <map>
#include <set>
#include <string>

class AcDbExtents;
class AcGiWorldDraw;

namespace krv {
namespace be {

// Implemented and registered by the companion application.
class KRVIDORVANE_EXPORT BEGrouperPE {
public:
  virtual ~BEGrouperPE();
  virtual Acad::ErrorStatus getClassID(GUID* guid) = 0;
};

class KRVIDORVANE_EXPORT KRV_BEGrouper : public KRV_CEntity<AcDbEntity> {
public:
  ACRX_DECLARE_MEMBERS(KRV_BEGrouper);

  enum : Adesk::Int32 { kVersion = 1 };
  static constexpr Adesk::Int32 kMagic = 0x73a6f7a1;
  static constexpr Adesk::UInt32 kMagicSelEnd = 0xf00df00d;

  // A spatial region of the group.
  class KRVIDORVANE_EXPORT ISelector {
  public:
    virtual ~ISelector();
    // Adds the selector's extents to `ext`.
    virtual void getGeomExtents(AcDbExtents& ext) const = 0;
    virtual void filter(const std::set<AcDbEntity*>& entities) = 0;
    // Draws the outline.
    virtual void worldDraw(AcGiWorldDraw& wd) = 0;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler& filer) = 0;
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler& filer) const = 0;
    // The id its creator is registered under.
    virtual unsigned long uniqueClassId() const = 0;
  };

  // A rectangle through three corners; p1 is the one between p0 and p2.
  class KRVIDORVANE_EXPORT AxisAlignedRectangle : public ISelector {
  public:
    enum : unsigned long { desc = 1 };
    enum : Adesk::UInt32 { kVersion = 1 };

    AxisAlignedRectangle() = default;
    AxisAlignedRectangle(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2);

    const AcGePoint3d& p0() const { return m_p0; }
    const AcGePoint3d& p1() const { return m_p1; }
    const AcGePoint3d& p2() const { return m_p2; }
    // The fourth corner, opposite p1.
    AcGePoint3d p3() const;

    void getGeomExtents(AcDbExtents& ext) const override;
    void filter(const std::set<AcDbEntity*>& entities) override;
    void worldDraw(AcGiWorldDraw& wd) override;
    // The record's status is not the filer's: both directions answer eOk.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler& filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler& filer) const override;
    unsigned long uniqueClassId() const override { return desc; }

  private:
    AcGePoint3d m_p0;
    AcGePoint3d m_p1;
    AcGePoint3d m_p2;
  };

  // A box by two corners; it has no behaviour yet, so none can be made.
  class KRVIDORVANE_EXPORT AxisAlignedBox : public ISelector {
  public:
    enum : unsigned long { desc = 1 };
    enum : Adesk::UInt32 { kVersion = 1 };
    unsigned long uniqueClassId() const override { return desc; }

  protected:
    AcGePoint3d m_min;
    AcGePoint3d m_max;
  };

  // Makes selectors by class id when a record is read.
  class KRVIDORVANE_EXPORT SelectorFactory {
  public:
    using Creator = ISelector* (*)();
    static SelectorFactory& instance();
    // Stores `fn` under `id`, replacing an earlier creator.
    void reg(unsigned long id, Creator fn);
    // A new selector owned by the caller, or null for an unknown id.
    ISelector* create(unsigned long id) const;

  private:
    std::map<unsigned long, Creator> m_creators;
  };

  using Selectors = std::set<boost::shared_ptr<ISelector>, boost::owner_less<boost::shared_ptr<ISelector>>>;

  KRV_BEGrouper();
  ~KRV_BEGrouper() override;

  const std::wstring& getName() const;
  // Left as it is while undo or redo runs.
  void setName(const std::wstring& name);
  // Takes ownership of `sel`.
  void addSelector(ISelector* sel);
  const Selectors& selectors() const { return m_selectors; }

  // Set by the companion application, never deleted here.
  static BEGrouperPE* getProtExt() { return ms_protExt; }
  static void setProtExt(BEGrouperPE* pe) { ms_protExt = pe; }

  // Reading replaces the selectors the grouper holds.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  Acad::ErrorStatus subGetClassID(CLSID* clsid) const override;
  // The selectors' extents added to `ext`, then grown by (1, 1, 1).
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& ext) const override;

private:
  Selectors m_selectors;
  std::wstring m_name;
  // Filed in every record; nothing reads or changes it.
  unsigned char m_reservedByte = 0;
  KRV_CBinaryChunk<unsigned char> m_reservedChunk{&m_reservedByte};

  static BEGrouperPE* ms_protExt;
};

}  // namespace be
}  // namespace krv
