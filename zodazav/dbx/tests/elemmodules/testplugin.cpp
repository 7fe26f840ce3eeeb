// The test module with the plugin "krv.test.sample": a number and an object
// reference in its frame.
#include "base.h"

#include "DBX_Application.h"

#include "krvserialization.h"

#include "krvexport.h"
#include "rx/rxentry.h"

namespace {

class SamplePlugin : public krv::elem::ElementBase::IPlugin {
public:
  const std::string& pluginId() const override
  {
    static const std::string id("krv.test.sample");
    return id;
  }
  static boost::shared_ptr<IPlugin> create() { return boost::shared_ptr<IPlugin>(new SamplePlugin); }

protected:
  bool onSave(krv::serialization::IOutArchive& ar) const override
  {
    ar & m_value & AcDbSoftPointerId(m_ref);
    return true;
  }
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int) override
  {
    AcDbSoftPointerId id;
    ar & m_value & id;
    m_ref = id;
    return true;
  }

private:
  int m_value = 0;
  AcDbObjectId m_ref;
};

const krv::elem::PluginCreatorRegistration registration("krv.test.sample", &SamplePlugin::create);

}  // namespace

namespace {
krv::DBX_Application theApp(L"krv_elemplugin_x64.dbx");
}

extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  try {
    return theApp.dispatch(msg, appId);
  } catch (...) {
    return AcRx::kRetError;
  }
}
