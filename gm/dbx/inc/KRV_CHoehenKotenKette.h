#pragma once
// The level-mark chain: the common height reference (reference point, base
// height, height direction) of a group of level marks, their shared display
// options and the list of its marks; the first mark is the controlling one.
#include "tekoral_export.h"

#include "KRV_CMDIDataManager.h"
#include "krvrxuti_dbx.h"

#include "db/dbentity.h"
#include "ge/gemat3d.h"

#include <list>
#include <unordered_map>

class AcDbAuditInfo;
class KRV_CHoehenKote;
class KRV_VUVTransactionManager;

class TEKORAL_EXPORT KRV_CHoehenKotenKette : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KRV_CHoehenKotenKette);

  static const Adesk::Int32 ms_dUzurOvede;
  static constexpr Adesk::Int32 kCurrentVersion = 2;

  explicit KRV_CHoehenKotenKette(const AcGeVector3d& zeroDirection = AcGeVector3d(1.0, 0.0, 0.0),
                                 const AcGePoint3d& referencePoint = AcGePoint3d::kOrigin,
                                 double koordinatenZuwachs = 1.5707963267948966, double basisHoehe = 0.0);
  KRV_CHoehenKotenKette(const KRV_CHoehenKotenKette& other);
  KRV_CHoehenKotenKette& operator=(const KRV_CHoehenKotenKette& other);
  ~KRV_CHoehenKotenKette() override;

  // Membership.
  void add(const KRV_CHoehenKote& mark);
  void remove(const KRV_CHoehenKote& mark);
  void removeAll();
  // The list itself: a change through it is seen by lists() when made
  // before its next call.
  AcArray<AcDbSoftPointerId>& getMarkIds()
  {
    m_listedKept = false;
    return m_markIds;
  }
  const AcArray<AcDbSoftPointerId>& getMarkIds() const { return m_markIds; }
  // Whether the list holds the id: the entry after the one found last, else
  // a table of the listed ids made once for all the asks while the list
  // stays.
  bool lists(const AcDbObjectId& id) const;
  // Whether the audit `info` erased the chain as its repairs left it
  // without marks: a mark naming it that the same audit meets joins it
  // again.
  bool erasedForWantOfMarks(const AcDbAuditInfo* info) const { return isErased() && m_emptiedBy == info; }
  bool isControllingKote(const KRV_CHoehenKote& mark) const;
  bool allKotenSelected(const AcArray<AcDbObjectId>& ids) const;
  bool allKotenSelected() const;
  std::list<KRV_CHoehenKote*> openAllLevelMarksForReading();
  std::list<KRV_CHoehenKote*> openAllLevelMarksForWriting();

  // Accessors; every setter redraws the marks.
  AcGeVector3d zeroDirection() const;
  void zeroDirection(const AcGeVector3d& direction);
  double koordinatenZuwachs() const;
  void koordinatenZuwachs(double angle);
  double basisHoehe() const;
  void basisHoehe(double height);
  AcGePoint3d referenzPunkt() const;
  void referenzPunkt(const AcGePoint3d& point);
  void moveReferenzPunkt(const AcGeVector3d& offset);
  bool plusPrefix() const;
  void plusPrefix(bool on);
  bool useNormalAsDir() const;
  void useNormalAsDir(bool on);
  bool superscript() const { return m_displayOptions[4] != 0; }

  // Heights and placement.
  double hoehe(const AcGePoint3d& point, double rounding, const AcGeMatrix3d& transform, double& scale,
               double unitFactor, const KRV_CHoehenKote* mark) const;
  double hoehe(const AcGePoint3d& point, double rounding, double& scale, double unitFactor) const;
  void positionMarkAt(KRV_CHoehenKote* mark, KRV_CHoehenKote* reference, double height) const;
  void normalizeReferenzpunkt();
  Acad::ErrorStatus transformBy2(const AcGeMatrix3d& m);

  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& m) override;

private:
  void redrawAll();
  std::list<KRV_CHoehenKote*> openAllLevelMarks(AcDb::OpenMode mode);
  Acad::ErrorStatus dwgInBody(AcDbDwgFiler* filer);
  Acad::ErrorStatus dxfInBody(AcDbDxfFiler* filer);
  // Has the entries read checked once the drawing is read.
  void takeMarkLinks();
  // Sets the display options both writers file: the superscript flag the
  // drawing setup gives (a file's writer lets the editing interface adjust
  // it), the reserved bytes zero.
  void refreshDisplayOptions(AcDb::FilerType filerType) const;
  // The audit's repair of entry `index`, which names no level mark or a
  // mark of another chain: a mark whose own chain is missing is made to
  // name this chain (true), any other entry is to go (false).
  bool adoptEntry(KRV_VUVTransactionManager& tm, const AcDbAuditInfo* info, int index);
  void* operator new[](size_t) noexcept { return nullptr; }
  void operator delete[](void*) {}

  AcArray<AcDbSoftPointerId> m_markIds;
  AcGeVector3d m_zeroDirection;
  double m_koordinatenZuwachs;
  double m_basisHoehe;
  AcGePoint3d m_referenzPunkt;
  bool m_plusPrefix = true;
  bool m_useNormalAsDir = false;
  // Byte 4: the superscript flag; the other bytes are reserved.
  mutable unsigned char m_displayOptions[8] = {0, 0, 0, 0, 1, 0, 0, 0};
  mutable KRV_CBinaryChunk<unsigned char[8]> m_displayChunk;
  mutable AcGeMatrix3d m_cachedBlockTransform;
  // The listed ids (by their old ids) with the place of each in the list,
  // kept while m_listedKept.
  mutable std::unordered_map<Adesk::IntPtr, int> m_listed;
  mutable bool m_listedKept = false;
  // The entry after the one lists() found last: marks mostly ask in the
  // order the list holds them, and that entry is looked at first.
  mutable int m_nextListed = 0;
  const AcDbAuditInfo* m_emptiedBy = nullptr;
};
