#pragma once
// A stand-in for the companion's module-wide interface, installed while it
// lives: it names a main frame, makes names of numbers and counts the
// notifications.
#include "KRV_YqxProtExt.h"

#include <cstring>
#include <map>
#include <string>

namespace yqxtest {

// Every operation of the interface; the tests set what it answers.
class CompanionDouble : public KRV_YqxDbxArxProtExt {
public:
  CompanionDouble() { KRV_YqxDbxArxProtExt::setProtExt(this); }
  ~CompanionDouble() { KRV_YqxDbxArxProtExt::setProtExt(nullptr); }

  // The name given for a number, at most 8 characters.
  void getNameOfNumber(const Adesk::Int32* number, char* name) override
  {
    const auto it = names.find(*number);
    if (it != names.end()) std::strncpy(name, it->second.c_str(), 8);
  }
  AcDbObjectId getCurrentMainFrameId() override { return mainFrame; }
  double getLengthFactor() override { return lengthFactor; }
  void reserved() override {}
  void postCloneShearCut(KRV_YqxshearCut*) override {}
  void postClonePointRef(KRV_YqxcsecPointRef99*) override {}
  void postCloneLineReinforcement(KRV_YqxlineReinforcement*) override {}
  void postClonePointReinforcement(KRV_YqxpointReinforcement*) override {}
  void postCloneNonEffective(KRV_YqxsectionNonEffective*) override {}
  void postCloneWeld(KRV_YqxsectionWeld*) override {}
  void postClonePanel(KRV_YqxsectionPanel*) override {}
  void postCloneSectionPolygon(KRV_YqxsectionPolygon*) override {}
  void postCloneStressPoint(KRV_YqxstressPoint*) override {}
  void viewportDraw(AcDbEntity*, AcGiViewportDraw*) override { ++viewportDraws; }
  void worldDraw(AcDbEntity*, AcGiWorldDraw*) override { ++worldDraws; }

  AcDbObjectId mainFrame;
  double lengthFactor = 1.0;
  std::map<Adesk::Int32, std::string> names;
  int viewportDraws = 0;
  int worldDraws = 0;
};

}  // namespace yqxtest
