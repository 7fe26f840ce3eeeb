// Writing proxy graphics (gi/proxygraphics.h): a display list turned into
// the records of the stream, and an entity's saveAs written as it draws.
#include "gi/proxygraphics.h"

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbproxygraphics.h"
#include "db/dbsymtb.h"
#include "gi/girecorder.h"
#include "proxygraphicsencoder.h"
#include "recorderimp.h"
#include "textstylememo.h"

#include <memory>

namespace plat::gi {

std::vector<std::uint8_t> encodeProxyGraphics(const DisplayList& list, AcDbDatabase* db)
{
  plat::db::ProxyGraphicsBuffer bytes;
  detail::ProxyEncoder encoder(db);
  encoder.restart(db, true, bytes);
  for (const DisplayEntry& entry : list)
    encoder.add(entry.primitive, entry.traits);
  encoder.finish();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

namespace {

// The recorder of proxy graphics: one per thread serves the entities of its
// saves in turn, its abort undone before each. It keeps no display list:
// each primitive goes into the stream as it is drawn, at the end of the
// buffer the caller gives. An entity saved while another one's graphics are
// recorded gets one of its own.
class ProxyRecorder {
public:
  ProxyRecorder() : mEncoder(nullptr)
  {
    RecorderOptions options;
    options.regenType = kAcGiSaveWorldDrawForProxy;
    mState = std::make_unique<detail::RecorderState>(options, std::vector<ViewportSpec>());
    mState->encoder = &mEncoder;
  }

  void graphics(AcDbEntity& entity, AcDb::SaveType type, plat::db::ProxyGraphicsBuffer& into)
  {
    if (mBusy) {
      ProxyRecorder().graphics(entity, type, into);
      return;
    }
    struct Busy {
      explicit Busy(bool& flag) : busy(flag) { busy = true; }
      ~Busy() { busy = false; }
      bool& busy;
    } busy(mBusy);
    detail::RecorderState& state = *mState;
    state.aborted = false;
    state.sequence = 0;
    state.options.database = entity.database();
    // The tables read for the entity before serve this one when both are
    // of one drawing in one save.
    const std::uint64_t save = plat::db::ProxyGraphicsSave::current();
    const bool sameSave = save != 0 && save == mSave && entity.database() == mDatabase;
    const std::size_t before = into.size();
    mEncoder.restart(entity.database(), sameSave, into);
    // So are the text styles the entities of one save read.
    if (!sameSave)
      state.textStyles = save != 0 && entity.database() != nullptr
                             ? std::make_unique<detail::TextStyleMemo>(entity.database())
                             : nullptr;
    mSave = save;
    mDatabase = entity.database();
    try {
      state.saveTop(&entity, type);
    } catch (...) {
      into.resize(before);
      return;
    }
    mEncoder.finish();
  }

private:
  detail::ProxyEncoder mEncoder;
  std::uint64_t mSave = 0;  // the save of the entity before (0: none)
  AcDbDatabase* mDatabase = nullptr;
  std::unique_ptr<detail::RecorderState> mState;
  bool mBusy = false;
};

}  // namespace

void appendProxyGraphics(AcDbEntity& entity, AcDb::SaveType type, plat::db::ProxyGraphicsBuffer& into)
{
  thread_local ProxyRecorder recorder;
  recorder.graphics(entity, type, into);
}

std::vector<std::uint8_t> makeProxyGraphics(AcDbEntity& entity, AcDb::SaveType type)
{
  plat::db::ProxyGraphicsBuffer bytes;
  appendProxyGraphics(entity, type, bytes);
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

namespace {

// Saves ask the drawing interfaces for the graphics of entities.
const bool kMakerRegistered = (plat::db::setProxyGraphicsMaker(&appendProxyGraphics), true);

}  // namespace

}  // namespace plat::gi
