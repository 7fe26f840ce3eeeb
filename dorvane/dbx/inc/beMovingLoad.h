#pragma once
// Moving loads: krv::BEPlugin_MovingLoad on a structural line copies the
// free loads of its source elements to stations along the line, each copy
// moved and turned with the line and given its own load cases; each source
// element carries krv::BEPlugin_MovingLoadSource, which lists the lines that
// move it and marks them as moved whenever the source changes.
#include "krvidorvane_export.h"

#include "plugin_connected_elements.h"

#include "db/dbreactor.h"
#include "ge/gepnt3d.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <deque>
#include <set>
#include <string>
#include <utility>

namespace krv {
namespace be {
class BEBase;
}

class KRVIDORVANE_EXPORT BEPlugin_MovingLoad : public krv::elem::Plugin_ConnectedElements, public AcDbEntityReactor {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0x5fe7ab81u;
  // Above this the segment-length generator places no further station, and
  // neither does the segment-count generator (a count read from a damaged
  // record could ask for billions of copies). A capped run is reported and
  // leaves a warning in the line's element log until a run places all the
  // stations it asks for.
  static constexpr std::size_t kMaxStations = 10000;
  // The warning: the stations asked for (double) and those placed.
  static constexpr unsigned long long kMsgStationsCapped = 110;

  // Stations by segment length; every other value places them by count.
  enum Generator : unsigned int { GEN_SEGMENT_COUNT = 1, GEN_SEGMENT_LENGTH = 2 };

  using CaseMap = boost::function<void(int, int)>;
  using Loads = std::deque<boost::shared_ptr<krv::be::BEBase>>;
  using Position = std::pair<AcGePoint3d, std::set<unsigned int>>;
  using Positions = std::deque<Position>;

  BEPlugin_MovingLoad();
  ~BEPlugin_MovingLoad() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  Generator getGenerator() const;
  void setGenerator(Generator generator);
  std::size_t getSegmentCount() const;
  void setSegmentCount(std::size_t count);
  double getSegmentLength() const;
  void setSegmentLength(double length);
  int getLoadCaseDelta() const;
  void setLoadCaseDelta(int delta);

  // Replaces the plugin's own loads and positions with a fresh run.
  void calculateLoads(CaseMap caseMap);
  // A run into the caller's deque; the plugin stays as it is.
  void calculateLoads(Loads& loads, CaseMap caseMap) const;
  const Loads& getCalculatedLoads() const;
  // The station points with the load cases made there.
  const Positions& getLoadPositions() const;

  // Relative positions in [0, 1] of the stations along a line of `length`
  // database units; at most kMaxStations, reported when capped.
  std::set<double> stations(double length) const;

  using krv::elem::Plugin_ConnectedElements::onLoad;
  using krv::elem::Plugin_ConnectedElements::onSave;

protected:
  void onPostTransform(const AcGeMatrix3d& xform) override;
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  void onErase(bool erasing) override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  void onConnectedElementAdded(const AcDbObjectId&) override {}
  void onConnectedElementRemoved(const AcDbObjectId&) override {}
  void onOwnerChanged(krv::elem::ElementBase& owner, unsigned int flags) override;

private:
  // The number of stations the generator asks for on a line of `length`.
  double requestedStations(double length) const;
  // The generator; answers the number of stations it asked for (0 when it
  // stopped before placing any).
  double calculateLoads(Loads& loads, Positions& positions, CaseMap& caseMap) const;
  // The owner line's log warning follows the last run.
  void logStations(double requested);
  void clearLoads();
  void createReferenceForEachLoadLayer();
  void _linkLoadsToSelf() {}
  void _unlinkLoadsFromSelf() {}

  Generator m_generator = GEN_SEGMENT_COUNT;
  std::size_t m_segmentCount = 10;
  double m_segmentLength = 1.0;
  int m_loadCaseDelta = 1;
  Loads m_loads;
  Positions m_positions;
};

class KRVIDORVANE_EXPORT BEPlugin_MovingLoadSource : public krv::elem::Plugin_ConnectedElements,
                                                     public AcDbEntityReactor {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0x5fe7ab81u;

  BEPlugin_MovingLoadSource();
  ~BEPlugin_MovingLoadSource() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  // Every change of the source entity marks its moving-load lines as moved.
  void modified(const AcDbObject* object) override;

  using krv::elem::Plugin_ConnectedElements::onLoad;
  using krv::elem::Plugin_ConnectedElements::onSave;

protected:
  void onDetached(krv::elem::ElementBase* formerOwner) override;
  void onAttached() override;
  void onErase(bool erasing) override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  void onOwnerChanged(krv::elem::ElementBase&, unsigned int) override {}

private:
  void _triggerUpdateOfMovingLoads();
};

}  // namespace krv
