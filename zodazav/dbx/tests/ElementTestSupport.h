/*
 * Gives tests an entity and a plugin whose saving, loading and failures are steered through public
 * fields. A test sets the fields, runs an operation of the element, then reads back the values or
 * the list of calls. Both classes file their data in two ways, to an archive, where the order of
 * reading must match that of writing, and to a key-value storage, where names find the values.
 */
#pragma once
// A test entity carrying the element state, and a test plugin that files a
// number and an object reference.
#include "base.h"

#include "krvserialization.h"

#include "db/dbentity.h"

#include <string>
#include <vector>

class TestElement : public AcDbEntity, public krv::elem::ElementBase {
public:
  TestElement() : ElementBase(static_cast<AcDbObject&>(*this)) {}
  void acdb_assertWriteEnabled() override { assertWriteEnabled(true, true); }
  void acdb_assertReadEnabled() const override { assertReadEnabled(); }
  AcRxClass* acdb_isA() const override { return isA(); }
  int acdb_isNewObject() const override { return isNewObject() ? 1 : 0; }
  AcDbObjectId acdb_id() const override { return objectId(); }

  using ElementBase::assertLog;
  using ElementBase::canBeTransformed;
  using ElementBase::getLog;
  using ElementBase::isLogEmpty;

  int payload = 0;
  bool loadOk = true;

protected:
  bool onSave(krv::serialization::IOutArchive& ar) const override
  {
    // A zero payload writes nothing, and the archive gets no mark of that.
    if (payload)
      ar & payload;
    return true;
  }
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override
  {
    // Reads only if the payload is non-zero beforehand, so a test must set it on the receiving
    // element before loading. Versions below 3 are taken to have no payload.
    if (version >= 3 && payload)
      ar & payload;
    return loadOk;
  }
  bool onSave(krv::KeyValueStorage& kv) const override
  {
    kv.put("test/payload", payload);
    return true;
  }
  bool onLoad(const krv::KeyValueStorage& kv) override
  {
    // The default of -1 tells a missing key from a stored 0.
    payload = kv.getValue<int>("test/payload", -1);
    return true;
  }
};

class TestPlugin : public krv::elem::ElementBase::IPlugin {
public:
  explicit TestPlugin(std::string id = "krv.test.plugin") : m_id(std::move(id)) {}
  const std::string& pluginId() const override { return m_id; }

  int value = 0;
  AcDbObjectId ref;
  bool saveOk = true;
  bool answer = true;
  bool throws = false;
  // Not owned; while it is null, calls are not noted. Plugins may share one list to show their
  // order.
  std::vector<std::string>* calls = nullptr;
  std::vector<krv::elem::ElementBase*> detachedFrom;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> create()
  {
    return boost::shared_ptr<krv::elem::ElementBase::IPlugin>(new TestPlugin);
  }

  using IPlugin::load;
  using IPlugin::save;

protected:
  void note(const std::string& what) const
  {
    if (calls)
      calls->push_back(m_id + ":" + what);
  }
  void onDetached(krv::elem::ElementBase* previous) override
  {
    detachedFrom.push_back(previous);
    note("detached");
  }
  void onAttached() override { note("attached"); }
  void onErase(bool) override
  {
    // Noted before the throw, so a failing call is listed too.
    note("erase");
    if (throws)
      throw krv::Exception("plugin failed");
  }
  bool canElementBeTransformed() const override
  {
    note("transform?");
    if (throws)
      throw std::runtime_error("asked");
    return answer;
  }
  // Multiplied from the left, so the scaling acts after the given transform: a move by 1 becomes a
  // move by 2.
  void onPreTransform(AcGeMatrix3d& xform) override { xform = AcGeMatrix3d::scaling(2.0) * xform; }
  bool onSave(krv::serialization::IOutArchive& ar) const override
  {
    // Fails before anything is written, so a refused save adds nothing of its own to the archive.
    if (!saveOk)
      return false;
    ar & value & AcDbSoftPointerId(ref);
    return true;
  }
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int) override
  {
    // Read in the order of saving, value first, and then copied to the plain id.
    AcDbSoftPointerId id;
    ar & value & id;
    ref = id;
    return true;
  }
  bool onSave(krv::KeyValueStorage& kv) const override
  {
    // The plugin id leads the key, so plugins with different ids can share one storage.
    kv.put(m_id + "/value", value);
    return true;
  }
  bool onLoad(const krv::KeyValueStorage& kv) override
  {
    value = kv.getValue<int>(m_id + "/value", -1);
    return true;
  }

private:
  std::string m_id;
};
