#pragma once
// KRV_CQuilmarRodLoad: what the truss load and the cable load share: a line
// load on a truss or cable element whose record holds only its version and
// the reserved byte behind the common load part, and whose oldest records
// give strains a thousand times too large. Not a runtime class of its own:
// both loads are registered under the load base. They differ only in what
// their Traits give.
#include "KRV_CQuilmarLoad.h"

class QUILMAR_EXPORT KRV_CQuilmarRodLoad : public KRV_CQuilmarLoad {
public:
  static constexpr Adesk::UInt16 kVersion = 3;

  // Once-only flags of the critical-error message, one per filer.
  struct Reported {
    bool dwgIn = false;
    bool dwgOut = false;
    bool dxfIn = false;
    bool dxfOut = false;
  };
  struct Traits {
    const char* src;           // source name of the class's assertions
    const ACHAR* dxfMarker;    // DXF subclass marker
    unsigned int colour;       // display colour of the load
    Reported& reported;
  };

  ~KRV_CQuilmarRodLoad() override;

  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // The class's colour of the system's display settings; yellow without a
  // system.
  krv::ColourRGBA get_vis_color(krv::UseSystem& system) const override;

protected:
  explicit KRV_CQuilmarRodLoad(const Traits& traits);

private:
  // Element kind and strain units of the record read.
  void onPostDwgDfxIn(int version);

  Traits m_traits;
  char m_reservedByte = 0;
  KRV_CBinaryChunk<char> m_reservedChunk{&m_reservedByte};
};
