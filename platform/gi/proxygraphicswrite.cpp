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
  detail::ProxyEncoder encoder(db);
  for (const DisplayEntry& entry : list)
    encoder.add(entry.primitive, entry.traits);
  return encoder.finish();
}

namespace {

// The recorder of proxy graphics: one per thread serves the entities of its
// saves in turn, its abort undone before each. It keeps no display list:
// each primitive goes into the stream as it is drawn. An entity saved while
// another one's graphics are recorded gets one of its own.
class ProxyRecorder {
public:
  ProxyRecorder() : mEncoder(nullptr)
  {
    RecorderOptions options;
    options.regenType = kAcGiSaveWorldDrawForProxy;
    mState = std::make_unique<detail::RecorderState>(options, std::vector<ViewportSpec>());
    mState->encoder = &mEncoder;
  }

  std::vector<std::uint8_t> graphics(AcDbEntity& entity, AcDb::SaveType type)
  {
    if (mBusy) return ProxyRecorder().graphics(entity, type);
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
    mEncoder.restart(entity.database(), sameSave);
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
      return {};
    }
    return mEncoder.finish();
  }

private:
  detail::ProxyEncoder mEncoder;
  std::uint64_t mSave = 0;  // the save of the entity before (0: none)
  AcDbDatabase* mDatabase = nullptr;
  std::unique_ptr<detail::RecorderState> mState;
  bool mBusy = false;
};

}  // namespace

std::vector<std::uint8_t> makeProxyGraphics(AcDbEntity& entity, AcDb::SaveType type)
{
  thread_local ProxyRecorder recorder;
  return recorder.graphics(entity, type);
}

namespace {

// Saves ask the drawing interfaces for the graphics of entities.
const bool kMakerRegistered = (plat::db::setProxyGraphicsMaker(&makeProxyGraphics), true);

}  // namespace

}  // namespace plat::gi
