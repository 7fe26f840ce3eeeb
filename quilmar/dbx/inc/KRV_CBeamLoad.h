#pragma once
// KRV_CBeamLoad: the load on one finite-element beam, a line load along its
// loaded stretch or a single load at its start parameter, with an
// eccentricity at either end of the stretch that is kept and filed as it
// stands. Its record reads every older version and converts their units;
// loads read from the oldest records, which name their beam only by its
// number, are queued per drawing as (element number, load id) pairs for the
// companion module.
#include "KRV_CQuilmarLoad.h"

#include "KRV_CMDIDataManager.h"

#include "db/dbid.h"
#include "ge/gevec2d.h"

#include <deque>
#include <utility>

class QUILMAR_EXPORT KRV_CBeamLoad : public KRV_CQuilmarLoad {
public:
  ACRX_DECLARE_MEMBERS(KRV_CBeamLoad);

  static constexpr Adesk::UInt16 kVersion = 6;

  using PreVer2Loads = std::deque<std::pair<int, AcDbObjectId>>;

  KRV_CBeamLoad();
  ~KRV_CBeamLoad() override;

  const AcGeVector2d& getStartExcentricity() const;
  const AcGeVector2d& getEndExcentricity() const;
  // Change nothing while undo or redo runs.
  void setStartExcentricity(const AcGeVector2d& excentricity);
  void setEndExcentricity(const AcGeVector2d& excentricity);

  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // The extension's class id; eOk and the id untouched without one.
  Acad::ErrorStatus subGetClassID(CLSID* classId) const override;

  krv::ColourRGBA get_vis_color(krv::UseSystem& system) const override;
  KRV_CQuilmarLoadARX* getProtocolExtension() const override;
  // The common properties, and the eccentricities of another beam load.
  void copyPropertiesFrom(const KRV_CWzqLoadBase& source) override;

  static KRV_CQuilmarLoadARX* getProtExt();
  static void setProtExt(KRV_CQuilmarLoadARX* protExt);

  // The queue of the working drawing, empty at first.
  static PreVer2Loads& internal_getPreVer2Loads();

  static KRV_CQuilmarLoadARX* ms_pProtocolExtension;
  static KRV_CDocData<PreVer2Loads> ms_preVer2Loads;

private:
  // Reads the items of a version 1 or 2 record behind its version.
  void readOldDwgLayout(AcDbDwgFiler* filer, Adesk::UInt16 version);
  void readOldDxfLayout(AcDbDxfFiler* filer, Adesk::Int32 version);
  // Category, element kind and units of records older than the current.
  void onPostDwgDfxIn(int version);

  AcGeVector2d m_startExcentricity{0.0, 0.0};
  AcGeVector2d m_endExcentricity{0.0, 0.0};
  char m_reservedByte = 0;
  KRV_CBinaryChunk<char> m_reservedChunk{&m_reservedByte};
};
