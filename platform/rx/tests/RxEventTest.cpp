/*
 * Registers two recording reactors with the global event object, fires notifications through the
 * plat::fire functions, and compares the order in which the handlers wrote to one shared log.
 * Registration behaves as a multiset: a reactor added twice is called twice, and each removal
 * takes away one addition. The single test carries its registrations from step to step, so a
 * changed add or remove shifts the expectations after it.
 */
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Recorder : AcRxEventReactor {
  std::vector<std::string>* log = nullptr;
  std::string name;
  // When set, beginSave takes this reactor off that event object from inside the notification,
  // while the reactors are still being called.
  AcRxEvent* removeOnSave = nullptr;
  void note(const std::string& what) { log->push_back(name + ":" + what); }
  void dwgFileOpened(AcDbDatabase*, ACHAR* file) override { note(file == std::wstring(L"a.dwg") ? "opened" : "?"); }
  void initialDwgFileOpenComplete(AcDbDatabase*) override { note("openComplete"); }
  void dxfInComplete(AcDbDatabase*) override { note("dxfIn"); }
  void databaseToBeDestroyed(AcDbDatabase*) override { note("destroyed"); }
  void beginSave(AcDbDatabase*, const ACHAR*) override
  {
    note("beginSave");
    if (removeOnSave) removeOnSave->removeReactor(this);
  }
  void saveComplete(AcDbDatabase*, const ACHAR*) override { note("saved"); }
  void abortSave(AcDbDatabase*) override { note("abortSave"); }
  void beginDeepClone(AcDbDatabase*, AcDbIdMapping&) override { note("beginClone"); }
  void beginDeepCloneXlation(AcDbIdMapping&, Acad::ErrorStatus* es) override
  {
    note("xlation");
    *es = Acad::eInvalidInput;
  }
  void abortDeepClone(AcDbIdMapping&) override { note("abortClone"); }
  void endDeepClone(AcDbIdMapping&) override { note("endClone"); }
};

TEST(RxEvents, ReactorsAreAMultisetAndEveryNotificationReachesItsHandler)
{
  AcRxEvent* events = acrxEvent;
  ASSERT_NE(events, nullptr);
  std::vector<std::string> log;
  Recorder a, b;
  a.log = b.log = &log;
  a.name = "a";
  b.name = "b";
  events->addReactor(&a);
  events->addReactor(&b);
  events->addReactor(&a);

  // The handlers ignore the database, so any non-null address will do; nothing may dereference it.
  auto* db = reinterpret_cast<AcDbDatabase*>(&log);
  plat::fireDatabaseToBeDestroyed(db);
  EXPECT_EQ(log, (std::vector<std::string>{"a:destroyed", "b:destroyed", "a:destroyed"}));

  // Of a, b, a the later a goes: the expectations below still have a before b.
  events->removeReactor(&a);
  log.clear();
  // Raw bytes behind the reference suffice because the handlers leave the mapping untouched.
  alignas(16) char storage[64] = {};
  AcDbIdMapping& idMap = *reinterpret_cast<AcDbIdMapping*>(storage);
  Acad::ErrorStatus es = Acad::eOk;
  plat::fireDwgFileOpened(db, L"a.dwg");
  plat::fireInitialDwgFileOpenComplete(db);
  plat::fireDxfInComplete(db);
  plat::fireSaveComplete(db, L"a.dwg");
  plat::fireAbortSave(db);
  plat::fireBeginDeepClone(db, idMap);
  plat::fireBeginDeepCloneXlation(idMap, &es);
  plat::fireAbortDeepClone(idMap);
  plat::fireEndDeepClone(idMap);
  const std::vector<std::string> each = {"opened", "openComplete", "dxfIn", "saved", "abortSave",
                                         "beginClone", "xlation", "abortClone", "endClone"};
  std::vector<std::string> expected;
  for (const std::string& e : each) expected.insert(expected.end(), {"a:" + e, "b:" + e});
  EXPECT_EQ(log, expected);
  EXPECT_EQ(es, Acad::eInvalidInput);

  // A reactor removing one of its two additions while it is called takes
  // away its pending turn; the next notification calls it once, after
  // which it is gone.
  events->addReactor(&b);
  // The order is now a, b, b. The first save drops one b and its pending turn, the second drops
  // the last b, and the third reaches a alone.
  b.removeOnSave = events;
  for (const auto& expectedSave : {std::vector<std::string>{"a:beginSave", "b:beginSave"},
                                   std::vector<std::string>{"a:beginSave", "b:beginSave"},
                                   std::vector<std::string>{"a:beginSave"}}) {
    log.clear();
    plat::fireBeginSave(db, L"a.dwg");
    EXPECT_EQ(log, expectedSave);
  }

  events->removeReactor(&a);
  events->removeReactor(&a);  // not there any more: nothing happens
  log.clear();
  plat::fireDatabaseToBeDestroyed(db);
  EXPECT_TRUE(log.empty());
}

}  // namespace
